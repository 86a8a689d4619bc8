/*
 * Builds the shop canvas: the shop window with its row template, the gem-goal bar, the level-up
 * popup and the objects that carry the level and reward systems. Layouts come from JSON screens;
 * the code then finds their objects by name, stores them in each component's parts and connects
 * the buttons. A name that is not found leaves its part null, so names here and in the layouts
 * must change together. The booster and fusion popups are searched for in the scene and must
 * therefore be built earlier.
 */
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
#include "game/economy/booster_popup.h"
#include "game/economy/economy_texts.h"
#include "game/economy/gem_progressbar.h"
#include "game/economy/level_system.h"
#include "game/economy/reward_popup.h"
#include "game/economy/reward_system.h"
#include "game/economy/shop_item.h"
#include "game/economy/shop_ui.h"
#include "game/core/garden_parts.h"
#include "game/core/ui_kit.h"
#include "game/economy/fusion_popup.h"
#include "game/core/popup_marker.h"
#include "game/core/screen_builder.h"

namespace purrlox {

namespace {
using namespace ui_kit;
using engine::GameObject;
using engine::Vec2;

// The shop draws above the economy's canvas (10), so its window covers the badges.
constexpr int kShopCanvasOrder = 20;
// The gem-goal bar's fill.
const engine::Color kGem = engine::Color::Hex(0x7E57C2);

engine::Text* TextIn(GameObject* root, const std::string& name) { return FindComponentIn<engine::Text>(root, name); }
engine::Image* ImageIn(GameObject* root, const std::string& name) { return FindComponentIn<engine::Image>(root, name); }
engine::Button* ButtonIn(GameObject* root, const std::string& name) {
  return FindComponentIn<engine::Button>(root, name);
}

// One row of the list (content/ui/shop_row.json): picture, level, name and gold
// rate, the discount badge and the four purchase buttons of which one shows at a time.
void WireShopRow(GameObject& row) {
  // Runs on the row that ScreenTemplate builds. The listeners hold the row's own ShopItem, and
  // both pay buttons lead to GenerateCat, which differs only by the currency passed.
  auto* item = row.AddComponent<ShopItem>();
  ShopItem::Parts& p = item->parts;
  p.itemImage = ImageIn(&row, "itemImage");
  p.levelText = TextIn(&row, "levelText");
  p.nameText = TextIn(&row, "nameText");
  p.goldSpeedText = TextIn(&row, "goldSpeedText");
  p.discountText = TextIn(&row, "discountText");
  p.priceText = TextIn(&row, "priceText");
  p.infomation = ButtonIn(&row, "infomation");
  p.buyButton = ButtonIn(&row, "buyButton");
  p.gemButton = ButtonIn(&row, "gemButton");
  p.lockButton = ButtonIn(&row, "lockButton");
  p.adsButton = ButtonIn(&row, "adsButton");
  // The entry checks its parts before its first use; until then a missing button gets no press.
  if (p.infomation) p.infomation->onClick.AddListener([item] { item->OpenCatInfomation(); });
  if (p.buyButton) p.buyButton->onClick.AddListener([item] { item->GenerateCat(PayWith::Gold); });
  if (p.gemButton) p.gemButton->onClick.AddListener([item] { item->GenerateCat(PayWith::Gems); });
  if (p.adsButton) p.adsButton->onClick.AddListener([item] { item->WatchAd(); });
}

// The purchase burst: a star that swells and fades, then hides itself.
std::shared_ptr<const engine::AnimatorController> BurstController() {
  auto c = std::make_shared<engine::AnimatorController>();
  engine::AnimState play;
  play.name = "Play";
  play.duration = 0.5f;
  // The star grows from 0.6 to 1.4 of its size while its alpha falls from 1 to 0. The last keys of
  // all three tracks lie at 0.5 seconds, equal to the state's duration; a longer or shorter burst
  // needs both changed.
  play.tracks.push_back({"", engine::AnimProperty::Scale, {{0, 0.6f}, {0.5f, 1.4f}}});
  play.tracks.push_back({"", engine::AnimProperty::Alpha, {{0, 1}, {0.5f, 0}}});
  // The last key switches the object off, so whoever plays the burst again must activate it first,
  // as ShopItem::PlayEffectBuy does.
  play.tracks.push_back({"", engine::AnimProperty::Active, {{0, 1}, {0.5f, 0}}});
  c->states.push_back(std::move(play));
  // ShopItem::PlayEffectBuy starts the state by this same name, so a rename has to be made there
  // too.
  c->defaultState = "Play";
  return c;
}

// The shop window, the main screen's two shop buttons and the full-board notice,
// laid out by content/ui/shop_window.json under `canvas`.
ShopUI* BuildShopWindow(engine::Engine& e, GameObject* canvas) {
  auto& s = e.scene;
  // Without the screen or its "ShopUI" object no shop component is added, and the rest of the
  // canvas is still built.
  if (!BuildScreen(e, "shop_window.json", canvas)) return nullptr;
  GameObject* holder = FindIn(canvas, "ShopUI");
  if (!holder) return nullptr;
  auto* shop = holder->AddComponent<ShopUI>();
  // The text table is loaded once and held as a shared read-only object.
  shop->texts = std::make_shared<const EconomyTexts>(EconomyTexts::LoadTable(e.resources));
  ShopUI::Parts& p = shop->parts;
  p.ShopView = FindIn(holder, "ShopView");
  p.shopContainer = FindIn(holder, "shopContainer");
  // The row is kept as a template, not placed in the list here; WireShopRow gives it its ShopItem
  // and listeners.
  p.shopItem = ScreenTemplate(e, "shop_row.json", WireShopRow);

  // The second tab opens the booster window; it stays locked until a cat above level 5.
  p.otherButton = ButtonIn(holder, "otherButton");
  if (p.otherButton) {
    p.otherButton->interactable = false;
    if (auto* boosters = FindAnyOfType<BoosterPopup>(s)) {
      // The listener keeps a weak reference beside the raw component pointer: lock fails once the
      // booster window is gone, and only after it succeeds is the pointer used. HasParts keeps an
      // incomplete window from being opened.
      std::weak_ptr<GameObject> ref = boosters->gameObject().Ref();
      p.otherButton->onClick.AddListener([ref, boosters] {
        if (auto o = ref.lock(); o && boosters->HasParts()) o->SetActive(true);
      });
    }
  }
  if (auto* close = ButtonIn(holder, "closeShopBtn")) close->onClick.AddListener([shop] { shop->CloseShopPopup(); });
  if (GameObject* burst = FindIn(holder, "buildEffect")) {
    burst->AddComponent<engine::Animator>()->SetController(BurstController());
    p.buildEffect = burst;
  }

  // The main screen's controls are searched from the canvas, not from the shop's holder, so they
  // stay usable when they lie outside the window.
  if (auto* quick = ButtonIn(canvas, "quickBuyButton")) {
    quick->onClick.AddListener([shop] { shop->QuickBuy(); });
    p.quickBuyButton = quick;
  }
  p.quickBuyIcon = ImageIn(canvas, "quickBuyIcon");
  p.quickBuyPrice = TextIn(canvas, "quickBuyPrice");
  if (auto* open = ButtonIn(canvas, "shopBtn")) open->onClick.AddListener([shop] { shop->OpenShopView(); });

  if (GameObject* full = FindIn(canvas, "fullSlotPopup")) {
    // Closing the notice only hides it, so the shop can show the same object again when the board
    // is full.
    if (auto* close = ButtonIn(full, "closeFullSlotBtn")) close->onClick.AddListener([full] { full->SetActive(false); });
    p.fullSlotPopup = full;
  }
  return shop;
}

// The level-up popup (content/ui/reward_popup.json).
RewardPopup* BuildRewardPopup(engine::Engine& e, GameObject* canvas) {
  // BuildScreen returns the popup's own object here, and the component goes on it, so hiding the
  // component's object hides the whole popup.
  GameObject* o = BuildScreen(e, "reward_popup.json", canvas);
  if (!o) return nullptr;
  auto* popup = o->AddComponent<RewardPopup>();
  RewardPopup::Parts& p = popup->parts;
  p.levelText = TextIn(o, "levelText");
  p.gemReward = FindIn(o, "gemReward");
  p.goldReward = FindIn(o, "goldReward");
  p.normalSpotReward = FindIn(o, "normalSpotReward");
  p.fishingSpotReward = FindIn(o, "fishingSpotReward");
  if (auto* close = ButtonIn(o, "closeRewardBtn")) close->onClick.AddListener([popup] { popup->Close(); });
  // When no fusion popup is found the pointer stays null and the level-up sound plays each time
  // the popup opens.
  popup->fusionPopup = FindAnyOfType<FusionPopup>(e.scene);
  return popup;
}

void BuildGemProgressbar(engine::Scene& s, GameObject* canvas) {
  GameObject* bar = UiObject(s, "GemProgressbar", canvas, {600, 36}, {0, -230}, {0.5f, 1});
  AddPanel(*bar, engine::Color(0, 0, 0, 0.35f), 18, false);
  GameObject* fillObject = UiObject(s, "processBarCustom", bar, {600, 36}, {0, 0});
  // The fill is stretched over the whole bar and drawn as a horizontal fill: its visible share is
  // fillAmount, which starts at 0 for an empty bar, while the rectangle keeps its size.
  engine::RectTransform::Of(*fillObject)->Stretch();
  engine::Image* fill = AddPanel(*fillObject, kGem, 18, false);
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Horizontal;
  fill->fillAmount = 0;
  auto* progress = bar->AddComponent<GemProgressbar>();
  progress->parts.processBarCustom = fill;
  // The number of markers comes from the component itself. With totalGoalShow at 3 they are goal1,
  // goal2 and goal3, stored in progress->goal in that order. All are created at the same point of
  // the bar, each with its text 50 units below its centre.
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
  // The popup is built before the reward system, which takes its pointer. If the popup's screen
  // could not be built the pointer is null, and levels are paid without a popup.
  RewardPopup* popup = BuildRewardPopup(e, canvasObject);
  UiObject(s, "LevelSystem", canvasObject, {0, 0}, {0, 0})->AddComponent<LevelSystem>();
  UiObject(s, "RewardSystem", canvasObject, {0, 0}, {0, 0})->AddComponent<RewardSystem>()->rewardPopup = popup;
}

}  // namespace purrlox
