#include "game/core/ui_kit.h"
#include "game/economy/economy_builder.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"
#include "game/board/room_setup.h"
#include "game/board/spot.h"
#include "game/board/spot_manager.h"
#include "game/config/tables.h"
#include "game/core/pooling_system.h"
#include "game/economy/basket.h"
#include "game/economy/booster_infor_popup.h"
#include "game/economy/booster_item.h"
#include "game/economy/booster_object.h"
#include "game/economy/booster_popup.h"
#include "game/economy/economy_texts.h"
#include "game/economy/fish.h"
#include "game/economy/fusion_popup.h"
#include "game/economy/fishing_spot_economy.h"
#include "game/economy/gold_controller.h"
#include "game/core/garden_parts.h"
#include "game/core/popup_marker.h"

namespace purrlox {

namespace {
using namespace ui_kit;
using engine::GameObject;
using engine::Vec2;

// Where a basket sits beside its spot, and the pond the fish swim in (world units).
constexpr Vec2 kBasketOffset{0.85f, -0.35f};
constexpr float kDesignHalfWidth = 5.4f;
constexpr Vec2 kPondCentre{0, -8.25f};
constexpr Vec2 kPondRadius{4.3f, 0.85f};
constexpr int kFishCount = 3;

engine::Button* AddButton(engine::Scene& s, const std::string& name, GameObject* parent, Vec2 size, Vec2 at,
                          const std::string& sprite, Vec2 anchor = {0.5f, 0.5f}) {
  GameObject* o = UiObject(s, name, parent, size, at, anchor);
  auto* image = o->AddComponent<engine::Image>();
  image->sprite = sprite;
  image->color = sprite.empty() ? engine::Color::Hex(0x4CAF50) : engine::Color{};
  image->cornerRadius = sprite.empty() ? 24 : 0;
  return o->AddComponent<engine::Button>();
}

void BuildWallet(engine::Scene& s, GameObject* canvas) {
  auto* wallet = s.CreateObject("GoldController")->AddComponent<GoldController>();
  GameObject* effect = UiObject(s, "goldEffect", canvas, {260, 260}, {250, -340}, {0, 1});
  AddPicture(*effect, "art/ui/sparkle");
  GameObject* x2 = UiObject(s, "x2Icon", canvas, {120, 120}, {250, -340}, {0, 1});
  AddPicture(*x2, "art/ui/icon_x2");
  GameObject* x5 = UiObject(s, "x5Icon", canvas, {120, 120}, {250, -340}, {0, 1});
  AddPicture(*x5, "art/ui/icon_x2");
  AddText(*UiObject(s, "x5Label", x5, {120, 60}, {0, -70}), 40, "x5", engine::TextAnchor::MiddleCenter, Palette::Cocoa);
  GameObject* holder = UiObject(s, "trackTimeObject", canvas, {200, 70}, {420, -340}, {0, 1});
  auto* back = holder->AddComponent<engine::Image>();
  back->color = engine::Color(0, 0, 0, 0.45f);
  back->cornerRadius = 20;
  back->raycastTarget = false;
  GameObject* countdown = UiObject(s, "boostCooldownText", holder, {200, 70}, {0, 0});
  AddText(*countdown, 44, "00:00", engine::TextAnchor::MiddleCenter, Palette::Light);
  for (GameObject* o : {effect, x2, x5, holder, countdown}) o->SetActive(false);
  wallet->goldEffect = effect;
  wallet->x2Icon = x2;
  wallet->x5Icon = x5;
  wallet->trackTimeObject = holder;
  wallet->boostCooldownText = countdown->GetComponent<engine::Text>();
}

void BuildBasket(engine::Scene& s, Spot& spot) {
  GameObject& spotObject = spot.gameObject();
  auto* economy = spotObject.AddComponent<FishingSpotEconomy>();
  GameObject* o = s.CreateObject("Basket" + std::to_string(spot.ID), &spotObject);
  // Baskets sit on the outer side, so the ones at the right edge stay on screen.
  const bool rightEdge = spotObject.transform.Position().x > kDesignHalfWidth - 1.5f;
  o->transform.localPosition = rightEdge ? Vec2{-kBasketOffset.x, kBasketOffset.y} : kBasketOffset;
  AddSprite(*o, "art/board/basket_0", {0.8f, 0.8f}, engine::SortingLayer::Cats, 20);
  o->AddComponent<engine::CircleCollider2D>()->radius = 0.4f;
  auto* basket = o->AddComponent<Basket>();
  for (size_t i = 0; i < basket->basketImagesLevel.size(); ++i)
    basket->basketImagesLevel[i] = "art/board/basket_" + std::to_string(i);
  GameObject* glow = s.CreateObject("fullEffect", o);
  AddSprite(*glow, "art/board/basket_full_glow", {1.2f, 1.2f}, engine::SortingLayer::Cats, 19);
  // The glow picture carries the "FULL" tag, so this marker draws nothing of its own.
  GameObject* full = s.CreateObject("fullText", o);
  full->transform.localPosition = {0, 0.6f};
  glow->SetActive(false);
  full->SetActive(false);
  basket->fullEffect = glow;
  basket->fullText = full;
  basket->fishingSpotEconomy = economy;
  economy->basket = basket;
}

void BuildFish(engine::Engine& e) {
  std::vector<Vec2> pond;
  constexpr int kPoints = 8;
  for (int i = 0; i < kPoints; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / kPoints;
    pond.push_back({kPondCentre.x + kPondRadius.x * std::cos(a), kPondCentre.y + kPondRadius.y * std::sin(a)});
  }
  for (int i = 1; i <= kFishCount; ++i) {
    GameObject* o = e.scene.CreateObject("Fish" + std::to_string(i));
    o->transform.SetPosition(pond.front());
    AddSprite(*o, "art/garden/pond_fish", {0.5f, 0.8f}, engine::SortingLayer::Background, 5);
    o->AddComponent<Fish>()->BGCurve = pond;
  }
}

void AddCoinPool(PoolingSystem& pools) {
  for (const PoolObject& p : pools.poolObjects)
    if (p.ID == PoolID::CollectCoin) return;
  PoolObject pool;
  pool.ID = PoolID::CollectCoin;
  pool.prefab = std::make_shared<engine::Prefab>(engine::Prefab{"CollectCoin", [](GameObject& o) {
    AddSprite(o, "art/ui/coin", {0.7f, 0.7f}, engine::SortingLayer::Effects);
    auto* timer = o.AddComponent<AutoDestroy>();
    timer->timeToDestroy = 0.6f;
    timer->isDeactive = true;
  }});
  pool.startValue = 8;
  pools.poolObjects.push_back(std::move(pool));
}

// One row of the booster window: icon, name and description, price on the buy
// button, and the owned / locked marks.
void BuildBoosterRow(GameObject& row) {
  auto& s = row.scene();
  row.AddComponent<engine::RectTransform>()->sizeDelta = {900, 190};
  auto* back = row.AddComponent<engine::Image>();
  back->color = engine::Color::Hex(0xFFF4DD);
  back->cornerRadius = 24;
  back->raycastTarget = false;
  auto* item = row.AddComponent<BoosterItem>();
  GameObject* icon = UiObject(s, "boosterIcon", &row, {150, 150}, {90, 0}, {0, 0.5f});
  item->boosterIcon = AddPicture(*icon, "");
  item->boosterName = AddText(*UiObject(s, "boosterName", &row, {460, 60}, {410, 40}, {0, 0.5f}), 40, "", engine::TextAnchor::MiddleLeft);
  item->boosterDescription = AddText(*UiObject(s, "boosterDescription", &row, {460, 80}, {410, -35}, {0, 0.5f}), 30, "", engine::TextAnchor::MiddleLeft);
  item->buyButton = AddButton(s, "buyButton", &row, {200, 100}, {-120, 0}, "", {1, 0.5f});
  item->priceText = AddText(*UiObject(s, "priceText", &item->buyButton->gameObject(), {190, 90}, {0, 0}), 36, "",
                            engine::TextAnchor::MiddleCenter, Palette::Light);
  GameObject* owned = UiObject(s, "ownedIcon", &row, {120, 120}, {-120, 0}, {1, 0.5f});
  AddPicture(*owned, "art/ui/star");
  GameObject* locked = UiObject(s, "lockedIcon", &row, {100, 100}, {-120, 0}, {1, 0.5f});
  AddPicture(*locked, "art/ui/icon_lock");
  owned->SetActive(false);
  locked->SetActive(false);
  item->ownedIcon = owned;
  item->lockedIcon = locked;
}

BoosterPopup* BuildBoosterPopup(engine::Engine& e, GameObject* canvas, std::shared_ptr<const EconomyTexts> texts) {
  auto& s = e.scene;
  GameObject* popup = UiObject(s, "BoosterPopup", canvas, {1000, 1500}, {0, 0});
  auto* back = popup->AddComponent<engine::Image>();
  back->color = engine::Color::Hex(0xFFE6B3);
  back->cornerRadius = 40;
  auto* window = popup->AddComponent<BoosterPopup>();
  window->texts = std::move(texts);
  window->fishingEarningText = AddText(*UiObject(s, "fishingEarningText", popup, {900, 60}, {0, 680}), 36);
  window->discountText = AddText(*UiObject(s, "discountText", popup, {900, 60}, {0, 615}), 36);
  GameObject* viewport = UiObject(s, "boosterList", popup, {940, 1300}, {0, -70});
  auto* list = viewport->AddComponent<engine::ScrollList>();
  list->spacing = 16;
  GameObject* content = UiObject(s, "container", viewport, {940, 0}, {0, 0});
  list->content = engine::RectTransform::Of(*content);
  window->container = content;
  window->boosterItemPrefab = engine::Prefab{"boosterRow", BuildBoosterRow};
  engine::Button* close = AddButton(s, "closeBoosterBtn", popup, {110, 110}, {-45, -45}, "art/ui/icon_close", {1, 1});
  close->onClick.AddListener([popup] { popup->SetActive(false); });
  popup->AddComponent<PopupMarker>()->closeButton = close;
  popup->SetActive(false);

  // The window's button on the main screen, with the badge of a fresh purchase.
  engine::Button* open = AddButton(s, "boosterBtn", canvas, {140, 140}, {100, -340}, "art/ui/icon_booster", {0, 1});
  GameObject* badge = UiObject(s, "notify", &open->gameObject(), {44, 44}, {55, 55});
  AddPicture(*badge, "art/ui/star");
  badge->SetActive(false);
  window->notify = badge;
  open->onClick.AddListener([popup, badge] {
    badge->SetActive(false);
    popup->SetActive(true);
  });
  return window;
}

BoosterInforPopup* BuildInforPopup(engine::Scene& s, GameObject* canvas) {
  GameObject* o = UiObject(s, "boosterInforPopup", canvas, {800, 900}, {0, 0});
  auto* back = o->AddComponent<engine::Image>();
  back->color = engine::Color::Hex(0xFFF4DD);
  back->cornerRadius = 40;
  auto* info = o->AddComponent<BoosterInforPopup>();
  info->boosterImage = AddPicture(*UiObject(s, "boosterImage", o, {300, 300}, {0, 170}), "");
  info->boosterName = AddText(*UiObject(s, "boosterName", o, {700, 70}, {0, -40}), 46);
  info->boosterID = AddText(*UiObject(s, "boosterID", o, {700, 50}, {0, -110}), 28);
  info->boosterDescription = AddText(*UiObject(s, "boosterDescription", o, {700, 180}, {0, -240}), 34);
  engine::Button* close = AddButton(s, "closeInforBtn", o, {110, 110}, {-45, -45}, "art/ui/icon_close", {1, 1});
  close->onClick.AddListener([o] { o->SetActive(false); });
  o->AddComponent<PopupMarker>()->closeButton = close;
  o->SetActive(false);
  return info;
}

// The bought boosters stand in the room: rods on the upper shelf, coupons below.
void BuildRoomBoosters(engine::Engine& e, const BoosterCollection& table, BoosterInforPopup* info) {
  RoomSetup* room = nullptr;
  for (auto& o : e.scene.Objects())
    if ((room = o->GetComponent<RoomSetup>())) break;
  if (!room) return;
  GameObject& roomObject = room->gameObject();
  int fishing = 0, discount = 0;
  for (const Booster& b : table.list) {
    const bool rod = b.boosterType == BoosterType::FishingEarning;
    const int slot = rod ? fishing++ : discount++;
    GameObject* o = e.scene.CreateObject(b.ID, &roomObject);
    o->transform.localPosition = {-3.6f + 1.2f * static_cast<float>(slot % 7), rod ? 0.9f : -0.5f};
    AddSprite(*o, b.image, {1.0f, 1.0f}, engine::SortingLayer::Default, 5);
    o->AddComponent<engine::BoxCollider2D>()->size = {1.0f, 1.0f};
    o->AddComponent<BoosterObject>()->boosterInforPopup = info;
    GameObject* marker = e.scene.CreateObject("newMarker", o);
    marker->transform.localPosition = {0.4f, 0.45f};
    AddSprite(*marker, "art/ui/sparkle", {0.4f, 0.4f}, engine::SortingLayer::Default, 6);
    marker->SetActive(false);
    o->SetActive(false);
    room->boosters.push_back(o);
  }
}
}  // namespace

void BuildEconomy(engine::Engine& e, GardenParts& parts) {
  auto& s = e.scene;
  GameObject* canvasObject = s.CreateObject("EconomyCanvas");
  canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 10;

  BuildWallet(s, canvasObject);

  GameObject* popup = s.CreateObject("fusionPopup");
  auto* fusion = popup->AddComponent<FusionPopup>();
  popup->SetActive(false);
  s.CreateObject("FusionPopupOpener")->AddComponent<FusionPopupOpener>()->popup = fusion;

  SpotManager* manager = nullptr;
  for (auto& o : s.Objects())
    if ((manager = o->GetComponent<SpotManager>())) break;
  if (manager)
    for (Spot* spot : manager->fishingSpots)
      if (spot) BuildBasket(s, *spot);
  BuildFish(e);
  if (parts.pools) AddCoinPool(*parts.pools);

  auto texts = std::make_shared<const EconomyTexts>(EconomyTexts::LoadTable(e.resources));
  BuildBoosterPopup(e, canvasObject, texts);
  BoosterInforPopup* info = BuildInforPopup(s, canvasObject);
  if (auto table = LoadBoosterCollection(e.resources)) BuildRoomBoosters(e, *table, info);
}

}  // namespace purrlox
