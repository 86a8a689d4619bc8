#include "game/core/ui_kit.h"
#include "game/core/language_text.h"
#include "game/economy/shop_builder.h"

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"
#include "game/economy/economy_texts.h"
#include "game/economy/gem_progressbar.h"
#include "game/economy/level_system.h"
#include "game/economy/reward_popup.h"
#include "game/economy/reward_system.h"
#include "game/economy/shop_item.h"
#include "game/economy/shop_ui.h"
#include "game/core/garden_parts.h"
#include "game/economy/fusion_popup.h"
#include "game/core/popup_marker.h"

namespace purrlox {

namespace {
using namespace ui_kit;
using engine::GameObject;
using engine::Vec2;

// The shop draws above the economy's canvas (10), so its window covers the badges.
constexpr int kShopCanvasOrder = 20;
// Cat pictures are 256 units; these scales fit them into a list row and the quick-buy button.
constexpr float kRowIconScale = 0.6f;
constexpr float kQuickBuyIconScale = 0.45f;

engine::Button* AddButton(engine::Scene& s, const std::string& name, GameObject* parent, Vec2 size, Vec2 at,
                          engine::Color color, Vec2 anchor = {0.5f, 0.5f}) {
  GameObject* o = UiObject(s, name, parent, size, at, anchor);
  AddPanel(*o, color);
  return o->AddComponent<engine::Button>();
}

// A button with a caption inside it.
engine::Button* AddCaptionButton(engine::Scene& s, const std::string& name, GameObject* parent, Vec2 size, Vec2 at,
                                 engine::Color color, const std::string& caption, Vec2 anchor = {0.5f, 0.5f}) {
  engine::Button* b = AddButton(s, name, parent, size, at, color, anchor);
  AddText(*UiObject(s, name + "Text", &b->gameObject(), size, {0, 0}), 34, caption, engine::TextAnchor::MiddleCenter,
          Palette::Light);
  return b;
}

const engine::Color kGold = engine::Color::Hex(0x4CAF50);
const engine::Color kGem = engine::Color::Hex(0x7E57C2);
const engine::Color kLocked = engine::Color::Hex(0x9E9E9E);
const engine::Color kVideo = engine::Color::Hex(0xFF9800);
const engine::Color kCream = engine::Color::Hex(0xFFF4DD);
const engine::Color kWindow = engine::Color::Hex(0xFFE6B3);

// One row of the list: picture, level, name and gold rate, the discount badge and
// the four purchase buttons of which one shows at a time.
void BuildShopRow(GameObject& row) {
  auto& s = row.scene();
  row.AddComponent<engine::RectTransform>()->sizeDelta = {940, 210};
  AddPanel(row, kCream, 24, false);
  auto* item = row.AddComponent<ShopItem>();

  GameObject* icon = UiObject(s, "itemImage", &row, {150, 150}, {110, 0}, {0, 0.5f});
  icon->transform.localScale = {kRowIconScale, kRowIconScale};
  item->itemImage = AddPicture(*icon, "");
  item->levelText = AddText(*UiObject(s, "levelText", &row, {70, 60}, {40, 65}, {0, 0.5f}), 34);
  item->nameText = AddText(*UiObject(s, "nameText", &row, {360, 60}, {390, 40}, {0, 0.5f}), 40, "",
                           engine::TextAnchor::MiddleLeft);
  item->goldSpeedText = AddText(*UiObject(s, "goldSpeedText", &row, {360, 50}, {390, -30}, {0, 0.5f}), 30, "",
                                engine::TextAnchor::MiddleLeft);
  GameObject* badge = UiObject(s, "discount", &row, {100, 56}, {-330, 60}, {1, 0.5f});
  AddPanel(*badge, engine::Color::Hex(0xE53935), 20, false);
  item->discountText = AddText(*UiObject(s, "discountText", badge, {100, 56}, {0, 0}), 30);
  badge->SetActive(false);

  item->infomation = AddCaptionButton(s, "infomation", &row, {70, 70}, {-300, -50}, kCream, "i", {1, 0.5f});
  item->infomation->onClick.AddListener([item] { item->OpenCatInfomation(); });

  const Vec2 buttonSize{220, 110};
  const Vec2 buttonAt{-135, 0};
  item->buyButton = AddButton(s, "buyButton", &row, buttonSize, buttonAt, kGold, {1, 0.5f});
  item->priceText = AddText(*UiObject(s, "priceText", &item->buyButton->gameObject(), buttonSize, {0, 0}), 38, "",
                            engine::TextAnchor::MiddleCenter, Palette::Light);
  item->buyButton->onClick.AddListener([item] { item->GenerateCat(PayWith::Gold); });
  item->gemButton = AddButton(s, "gemButton", &row, buttonSize, buttonAt, kGem, {1, 0.5f});
  AddText(*UiObject(s, "gemPriceText", &item->gemButton->gameObject(), buttonSize, {0, 0}), 38, "",
          engine::TextAnchor::MiddleCenter, Palette::Light);
  item->gemButton->onClick.AddListener([item] { item->GenerateCat(PayWith::Gems); });
  item->lockButton = AddButton(s, "lockButton", &row, buttonSize, buttonAt, kLocked, {1, 0.5f});
  AddPicture(*UiObject(s, "lockIcon", &item->lockButton->gameObject(), {80, 80}, {0, 0}), "art/ui/icon_lock");
  item->adsButton = AddButton(s, "adsButton", &row, buttonSize, buttonAt, kVideo, {1, 0.5f});
  AddPicture(*UiObject(s, "videoIcon", &item->adsButton->gameObject(), {80, 80}, {0, 0}), "art/ui/icon_video");
  item->adsButton->onClick.AddListener([item] { item->WatchAd(); });
  item->gemButton->gameObject().SetActive(false);
  item->adsButton->gameObject().SetActive(false);
}

// The purchase burst: a star that swells and fades, then hides itself.
std::shared_ptr<const engine::AnimatorController> BurstController() {
  auto c = std::make_shared<engine::AnimatorController>();
  engine::AnimState play;
  play.name = "Play";
  play.duration = 0.5f;
  play.tracks.push_back({"", engine::AnimProperty::Scale, {{0, 0.6f}, {0.5f, 1.4f}}});
  play.tracks.push_back({"", engine::AnimProperty::Alpha, {{0, 1}, {0.5f, 0}}});
  play.tracks.push_back({"", engine::AnimProperty::Active, {{0, 1}, {0.5f, 0}}});
  c->states.push_back(std::move(play));
  c->defaultState = "Play";
  return c;
}

GameObject* FindAny(engine::Scene& s, const std::string& name) {
  for (auto& o : s.Objects())
    if (o->name == name && !o->IsDestroyed()) return o.get();
  return nullptr;
}

template <typename T>
T* FindAnyOfType(engine::Scene& s) {
  for (auto& o : s.Objects())
    if (auto* t = o->GetComponent<T>()) return t;
  return nullptr;
}

ShopUI* BuildShopWindow(engine::Engine& e, GameObject* canvas) {
  auto& s = e.scene;
  GameObject* holder = UiObject(s, "ShopUI", canvas, {1080, 1920}, {0, 0});
  engine::RectTransform::Of(*holder)->Stretch();
  auto* shop = holder->AddComponent<ShopUI>();
  shop->texts = std::make_shared<const EconomyTexts>(EconomyTexts::LoadTable(e.resources));

  GameObject* view = UiObject(s, "ShopView", holder, {1000, 1560}, {0, -40});
  auto* viewMarker = view->AddComponent<PopupMarker>();
  // The open window covers the buttons and bars of this canvas.
  auto* windowLayer = view->AddComponent<engine::Canvas>();
  windowLayer->overrideSorting = true;
  windowLayer->sortingOrder = kShopCanvasOrder + 5;
  AddPanel(*view, kWindow, 40);
  GameObject* title = UiObject(s, "shopTitle", view, {600, 80}, {0, 720});
  AddText(*title, 54, "Shop");
  title->AddComponent<LanguageText>()->textName = TextName::shop;
  GameObject* viewport = UiObject(s, "shopList", view, {960, 1300}, {0, -50});
  auto* list = viewport->AddComponent<engine::ScrollList>();
  list->spacing = 14;
  GameObject* content = UiObject(s, "shopContainer", viewport, {960, 0}, {0, 0});
  list->content = engine::RectTransform::Of(*content);
  shop->ShopView = view;
  shop->shopContainer = content;
  shop->shopItem = engine::Prefab{"ShopItem", BuildShopRow};

  // The second tab opens the booster window; it stays locked until a cat above level 5.
  shop->otherButton = AddButton(s, "otherButton", view, {260, 90}, {-330, 720}, kGem);
  AddPicture(*UiObject(s, "otherLock", &shop->otherButton->gameObject(), {70, 70}, {110, 25}), "art/ui/icon_lock");
  AddText(*UiObject(s, "otherButtonText", &shop->otherButton->gameObject(), {260, 90}, {0, 0}), 34, "Boosters",
          engine::TextAnchor::MiddleCenter, Palette::Light);
  shop->otherButton->interactable = false;
  if (GameObject* boosters = FindAny(s, "BoosterPopup")) {
    std::weak_ptr<GameObject> ref = boosters->Ref();
    shop->otherButton->onClick.AddListener([ref] {
      if (auto o = ref.lock()) o->SetActive(true);
    });
  }
  GameObject* closeObject = UiObject(s, "closeShopBtn", view, {110, 110}, {-45, -45}, {1, 1});
  AddPicture(*closeObject, "art/ui/icon_close")->raycastTarget = true;
  engine::Button* closeShop = closeObject->AddComponent<engine::Button>();
  closeShop->onClick.AddListener([shop] { shop->CloseShopPopup(); });
  viewMarker->closeButton = closeShop;

  GameObject* burstHolder = UiObject(s, "buildEffectHolder", view, {10, 10}, {0, 0});
  GameObject* burst = UiObject(s, "buildEffect", burstHolder, {220, 220}, {0, 0});
  AddPicture(*burst, "art/ui/star");
  burst->AddComponent<engine::Animator>()->SetController(BurstController());
  burst->SetActive(false);
  shop->buildEffect = burst;
  view->SetActive(false);

  // The main screen's two shop buttons.
  engine::Button* quick = AddButton(s, "quickBuyButton", canvas, {280, 200}, {0, 120}, kGold, {0.5f, 0});
  GameObject* quickIcon = UiObject(s, "quickBuyIcon", &quick->gameObject(), {150, 150}, {0, 25});
  quickIcon->transform.localScale = {kQuickBuyIconScale, kQuickBuyIconScale};
  shop->quickBuyIcon = AddPicture(*quickIcon, "");
  shop->quickBuyPrice = AddText(*UiObject(s, "quickBuyPrice", &quick->gameObject(), {260, 60}, {0, -65}), 40, "",
                                engine::TextAnchor::MiddleCenter, Palette::Light);
  quick->onClick.AddListener([shop] { shop->QuickBuy(); });
  shop->quickBuyButton = quick;

  engine::Button* open = AddButton(s, "shopBtn", canvas, {160, 160}, {140, 120}, kCream, {0, 0});
  AddPicture(*UiObject(s, "shopIcon", &open->gameObject(), {120, 120}, {0, 0}), "art/ui/icon_shop");
  open->onClick.AddListener([shop] { shop->OpenShopView(); });

  GameObject* full = UiObject(s, "fullSlotPopup", canvas, {800, 420}, {0, 0});
  auto* fullMarker = full->AddComponent<PopupMarker>();
  AddPanel(*full, kCream, 40);
  AddText(*UiObject(s, "fullSlotText", full, {720, 200}, {0, 60}), 44, "No free spot! Merge or recycle a cat first.");
  engine::Button* closeFull = AddCaptionButton(s, "closeFullSlotBtn", full, {240, 100}, {0, -130}, kGold, "OK");
  closeFull->onClick.AddListener([full] { full->SetActive(false); });
  fullMarker->closeButton = closeFull;
  fullMarker->confirmButton = closeFull;
  full->SetActive(false);
  shop->fullSlotPopup = full;
  return shop;
}

// A reward line: its icon first, its "+ value" text second.
GameObject* BuildRewardLine(engine::Scene& s, const std::string& name, GameObject* popup, float y,
                            const std::string& icon) {
  GameObject* line = UiObject(s, name, popup, {600, 110}, {0, y});
  AddPicture(*UiObject(s, "icon", line, {90, 90}, {-200, 0}), icon);
  AddText(*UiObject(s, "value", line, {380, 90}, {80, 0}), 46, "", engine::TextAnchor::MiddleLeft);
  line->SetActive(false);
  return line;
}

RewardPopup* BuildRewardPopup(engine::Engine& e, GameObject* canvas) {
  auto& s = e.scene;
  GameObject* o = UiObject(s, "RewardPopup", canvas, {820, 980}, {0, 0});
  auto* marker = o->AddComponent<PopupMarker>();
  AddPanel(*o, kWindow, 40);
  auto* popup = o->AddComponent<RewardPopup>();
  GameObject* rewardTitle = UiObject(s, "rewardTitle", o, {700, 80}, {0, 400});
  AddText(*rewardTitle, 50, "Congratulations!");
  rewardTitle->AddComponent<LanguageText>()->textName = TextName::congratulation;
  popup->levelText = AddText(*UiObject(s, "levelText", o, {300, 140}, {0, 270}), 110);
  popup->gemReward = BuildRewardLine(s, "gemReward", o, 120, "art/ui/gem");
  popup->goldReward = BuildRewardLine(s, "goldReward", o, 0, "art/ui/coin");
  popup->normalSpotReward = BuildRewardLine(s, "normalSpotReward", o, -120, "art/board/spot");
  popup->fishingSpotReward = BuildRewardLine(s, "fishingSpotReward", o, -240, "art/board/fishing_spot");
  engine::Button* close = AddCaptionButton(s, "closeRewardBtn", o, {280, 110}, {0, -390}, kGold, "OK");
  close->onClick.AddListener([popup] { popup->Close(); });
  marker->closeButton = close;
  marker->confirmButton = close;
  popup->fusionPopup = FindAnyOfType<FusionPopup>(s);
  o->SetActive(false);
  return popup;
}

void BuildGemProgressbar(engine::Scene& s, GameObject* canvas) {
  GameObject* bar = UiObject(s, "GemProgressbar", canvas, {600, 36}, {0, -230}, {0.5f, 1});
  AddPanel(*bar, engine::Color(0, 0, 0, 0.35f), 18, false);
  GameObject* fillObject = UiObject(s, "processBarCustom", bar, {600, 36}, {0, 0});
  engine::RectTransform::Of(*fillObject)->Stretch();
  engine::Image* fill = AddPanel(*fillObject, kGem, 18, false);
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Horizontal;
  fill->fillAmount = 0;
  auto* progress = bar->AddComponent<GemProgressbar>();
  progress->processBarCustom = fill;
  for (int k = 0; k < progress->totalGoalShow; ++k) {
    GameObject* marker = UiObject(s, "goal" + std::to_string(k + 1), bar, {60, 60}, {0, 0}, {0, 0.5f});
    AddPicture(*marker, "art/ui/gem");
    AddText(*UiObject(s, "goalText", marker, {140, 40}, {0, -50}), 26);
    progress->goal.push_back(engine::RectTransform::Of(*marker));
  }
}
}  // namespace

void BuildShop(engine::Engine& e, GardenParts&) {
  auto& s = e.scene;
  GameObject* canvasObject = s.CreateObject("ShopCanvas");
  canvasObject->AddComponent<engine::Canvas>()->sortingOrder = kShopCanvasOrder;

  BuildShopWindow(e, canvasObject);
  BuildGemProgressbar(s, canvasObject);
  RewardPopup* popup = BuildRewardPopup(e, canvasObject);
  UiObject(s, "LevelSystem", canvasObject, {0, 0}, {0, 0})->AddComponent<LevelSystem>();
  UiObject(s, "RewardSystem", canvasObject, {0, 0}, {0, 0})->AddComponent<RewardSystem>()->rewardPopup = popup;
}

}  // namespace purrlox
