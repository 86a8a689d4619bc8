/*
 * Creates the economy's objects in code and wires them by pointer: each step makes a GameObject,
 * adds its component and fills that component's parts, so the components find their pictures and
 * texts ready. The booster window and its info popup come from a JSON layout instead, and their
 * parts are looked up there by object name. BuildEconomy runs the steps in order and hangs baskets
 * and room boosters on the spots and the RoomSetup it finds in the scene, so those must exist
 * before it is called. A missing manager, room, pool or layout skips its own step and leaves the
 * rest to be built.
 */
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
#include "game/core/ui_kit.h"
#include "game/core/screen_builder.h"

namespace purrlox {

namespace {
using namespace ui_kit;
using engine::GameObject;
using engine::Vec2;

// Where a basket sits beside its spot, and the pond the fish swim in (world units).
constexpr Vec2 kBasketOffset{0.85f, -0.35f};
// BuildBasket subtracts 1.5 from this, so spots with x above 3.9 count as the right edge.
constexpr float kDesignHalfWidth = 5.4f;
constexpr Vec2 kPondCentre{0, -8.25f};
constexpr Vec2 kPondRadius{4.3f, 0.85f};
constexpr int kFishCount = 3;

void BuildWallet(engine::Scene& s, GameObject* canvas) {
  auto* wallet = s.CreateObject("GoldController")->AddComponent<GoldController>();
  GameObject* effect = UiObject(s, "goldEffect", canvas, {260, 260}, {250, -340}, {0, 1});
  AddPicture(*effect, "art/ui/sparkle");
  GameObject* x2 = UiObject(s, "x2Icon", canvas, {120, 120}, {250, -340}, {0, 1});
  AddPicture(*x2, "art/ui/icon_x2");
  GameObject* x5 = UiObject(s, "x5Icon", canvas, {120, 120}, {250, -340}, {0, 1});
  // The x5 badge uses the same picture as the x2 one; only the label below it tells them apart.
  AddPicture(*x5, "art/ui/icon_x2");
  AddText(*UiObject(s, "x5Label", x5, {120, 60}, {0, -70}), 40, "x5", engine::TextAnchor::MiddleCenter, Palette::Cocoa);
  GameObject* holder = UiObject(s, "trackTimeObject", canvas, {200, 70}, {420, -340}, {0, 1});
  auto* back = holder->AddComponent<engine::Image>();
  back->color = engine::Color(0, 0, 0, 0.45f);
  back->cornerRadius = 20;
  // The dark backing is decoration, so it must not catch taps meant for what lies beneath it.
  back->raycastTarget = false;
  GameObject* countdown = UiObject(s, "boostCooldownText", holder, {200, 70}, {0, 0});
  AddText(*countdown, 44, "00:00", engine::TextAnchor::MiddleCenter, Palette::Light);
  // The countdown is switched off itself as well as its holder, so both have to be switched on
  // before the time shows. The x5 label is left active and simply follows its parent badge.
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
  // Only the sideways offset is mirrored: a spot at x 4.2 gets its basket 0.85 to the left, one at
  // x 2 gets it 0.85 to the right, both 0.35 below the spot.
  o->transform.localPosition = rightEdge ? Vec2{-kBasketOffset.x, kBasketOffset.y} : kBasketOffset;
  AddSprite(*o, "art/board/basket_0", {0.8f, 0.8f}, engine::SortingLayer::Cats, 20);
  // The radius is half of the 0.8 given to the sprite, so resizing the basket means changing both.
  o->AddComponent<engine::CircleCollider2D>()->radius = 0.4f;
  auto* basket = o->AddComponent<Basket>();
  // One picture is named for each slot of the component's list, counting from basket_0, so a
  // longer list needs more numbered pictures in the content folder.
  for (size_t i = 0; i < basket->basketImagesLevel.size(); ++i)
    basket->basketImagesLevel[i] = "art/board/basket_" + std::to_string(i);
  GameObject* glow = s.CreateObject("fullEffect", o);
  // Order 19 in the same layer puts the glow just behind the basket, which is drawn at 20.
  AddSprite(*glow, "art/board/basket_full_glow", {1.2f, 1.2f}, engine::SortingLayer::Cats, 19);
  // The glow picture carries the "FULL" tag, so this marker draws nothing of its own.
  GameObject* full = s.CreateObject("fullText", o);
  full->transform.localPosition = {0, 0.6f};
  glow->SetActive(false);
  full->SetActive(false);
  basket->parts.fullEffect = glow;
  basket->parts.fullText = full;
  // The link goes both ways: the basket reaches the earnings of its spot, and the spot shows,
  // hides and resets its basket. Both are plain pointers, so neither side keeps the other alive.
  basket->parts.fishingSpotEconomy = economy;
  economy->basket = basket;
}

// Samples an ellipse around the pond's centre at eight even angles: point 0 lies at (4.3, -8.25)
// and point 2 at (0, -7.4). The first point is not repeated at the end, because Fish::Start closes
// the path itself. Every fish gets its own copy of the same points; the random lap time and
// starting moment drawn there keep them apart.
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

// Looks for an existing CollectCoin pool first, so a pool that is already set up keeps its
// settings and is not entered twice.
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

engine::Text* TextIn(GameObject* root, const std::string& name) { return FindComponentIn<engine::Text>(root, name); }
engine::Image* ImageIn(GameObject* root, const std::string& name) { return FindComponentIn<engine::Image>(root, name); }

// One row of the booster window (content/ui/booster_row.json): icon, name and
// description, price on the buy button, and the owned / locked marks.
void WireBoosterRow(GameObject& row) {
  // The names searched for here must match the object names in the row's layout; renaming one
  // there leaves the pointer here unfilled. ScreenTemplate receives this function as the wiring
  // step for the row template.
  BoosterItem::Parts& p = row.AddComponent<BoosterItem>()->parts;
  p.boosterIcon = ImageIn(&row, "boosterIcon");
  p.boosterName = TextIn(&row, "boosterName");
  p.boosterDescription = TextIn(&row, "boosterDescription");
  p.buyButton = FindComponentIn<engine::Button>(&row, "buyButton");
  p.priceText = TextIn(&row, "priceText");
  p.ownedIcon = FindIn(&row, "ownedIcon");
  p.lockedIcon = FindIn(&row, "lockedIcon");
}

// The booster window, its button on the main screen (with the badge of a fresh
// purchase) and the booster information popup, laid out by content/ui/booster_popup.json.
BoosterPopup* BuildBoosterPopup(engine::Engine& e, GameObject* canvas, std::shared_ptr<const EconomyTexts> texts) {
  if (!BuildScreen(e, "booster_popup.json", canvas)) return nullptr;
  GameObject* popup = FindIn(canvas, "BoosterPopup");
  if (!popup) return nullptr;
  auto* window = popup->AddComponent<BoosterPopup>();
  window->texts = std::move(texts);
  window->parts.fishingEarningText = TextIn(popup, "fishingEarningText");
  window->parts.discountText = TextIn(popup, "discountText");
  window->parts.container = FindIn(popup, "container");
  // The window holds a template for its rows, not the rows themselves; WireBoosterRow gives the
  // template its BoosterItem.
  window->parts.boosterItemPrefab = ScreenTemplate(e, "booster_row.json", WireBoosterRow);
  if (auto* close = FindComponentIn<engine::Button>(popup, "closeBoosterBtn"))
    close->onClick.AddListener([popup] { popup->SetActive(false); });

  // The badge and the open button are searched from the canvas, not from the popup, because they
  // sit on the main screen and have to stay visible while the window is shut.
  GameObject* badge = FindIn(canvas, "notify");
  window->parts.notify = badge;
  if (auto* open = FindComponentIn<engine::Button>(canvas, "boosterBtn"))
    open->onClick.AddListener([window, badge] {
      if (!window->HasParts()) return;  // a window that is not whole stays shut
      // Opening the window is what clears the badge.
      badge->SetActive(false);
      window->gameObject().SetActive(true);
    });
  return window;
}

// Finds its popup on the canvas by name, so it has to run after BuildBoosterPopup has laid out the
// screen. Without that object it returns null, and the room boosters are then given a null popup.
BoosterInforPopup* BuildInforPopup(GameObject* canvas, std::shared_ptr<const EconomyTexts> texts) {
  GameObject* o = FindIn(canvas, "boosterInforPopup");
  if (!o) return nullptr;
  auto* info = o->AddComponent<BoosterInforPopup>();
  info->texts = std::move(texts);
  info->parts.boosterImage = ImageIn(o, "boosterImage");
  info->parts.boosterName = TextIn(o, "boosterName");
  info->parts.boosterID = TextIn(o, "boosterID");
  info->parts.boosterDescription = TextIn(o, "boosterDescription");
  if (auto* close = FindComponentIn<engine::Button>(o, "closeInforBtn"))
    close->onClick.AddListener([o] { o->SetActive(false); });
  return info;
}

// The bought boosters stand in the room: rods on the upper shelf, coupons below.
void BuildRoomBoosters(engine::Engine& e, const BoosterCollection& table, BoosterInforPopup* info) {
  // Both kinds of booster hang on the room's object, so their positions are relative to the room.
  RoomSetup* room = FindAnyOfType<RoomSetup>(e.scene);
  if (!room) return;
  GameObject& roomObject = room->gameObject();
  int fishing = 0, discount = 0;
  for (const Booster& b : table.list) {
    const bool rod = b.boosterType == BoosterType::FishingEarning;
    // Each shelf counts its own slots, so the order within a shelf follows the table even when
    // rods and coupons are mixed in it.
    const int slot = rod ? fishing++ : discount++;
    // The object's name carries the booster's ID. BoosterObject is handed only the popup, so the
    // name is the one place here that records which booster this is.
    GameObject* o = e.scene.CreateObject(b.ID, &roomObject);
    // Slots are 1.2 apart: slot 0 stands at -3.6, slot 2 at -1.2 and slot 6 at 3.6. The modulo
    // keeps x within that range.
    o->transform.localPosition = {-3.6f + 1.2f * static_cast<float>(slot % 7), rod ? 0.9f : -0.5f};
    AddSprite(*o, b.image, {1.0f, 1.0f}, engine::SortingLayer::Default, 5);
    o->AddComponent<engine::BoxCollider2D>()->size = {1.0f, 1.0f};
    o->AddComponent<BoosterObject>()->parts.boosterInforPopup = info;
    GameObject* marker = e.scene.CreateObject("newMarker", o);
    marker->transform.localPosition = {0.4f, 0.45f};
    AddSprite(*marker, "art/ui/sparkle", {0.4f, 0.4f}, engine::SortingLayer::Default, 6);
    // The marker is hidden separately from its booster, so showing a booster does not by itself
    // mark it as new.
    marker->SetActive(false);
    o->SetActive(false);
    // Added in table order, and hidden until something else shows it.
    room->boosters.push_back(o);
  }
}
}  // namespace

// Nothing is returned: the finished pieces are reached through the scene, the RoomSetup and the
// pool list.
void BuildEconomy(engine::Engine& e, GardenParts& parts) {
  auto& s = e.scene;
  GameObject* canvasObject = s.CreateObject("EconomyCanvas");
  canvasObject->AddComponent<engine::Canvas>()->sortingOrder = 10;

  BuildWallet(s, canvasObject);

  GameObject* popup = s.CreateObject("fusionPopup");
  auto* fusion = popup->AddComponent<FusionPopup>();
  popup->SetActive(false);
  // The opener lives on an object of its own, which stays active while the popup it points to is
  // switched off.
  s.CreateObject("FusionPopupOpener")->AddComponent<FusionPopupOpener>()->parts.popup = fusion;

  if (auto* manager = FindAnyOfType<SpotManager>(s))
    for (Spot* spot : manager->fishingSpots)
      if (spot) BuildBasket(s, *spot);
  BuildFish(e);
  if (parts.pools) AddCoinPool(*parts.pools);

  // One loaded table is shared by the window and the info popup, and lives as long as either still
  // holds it.
  auto texts = std::make_shared<const EconomyTexts>(EconomyTexts::LoadTable(e.resources));
  BuildBoosterPopup(e, canvasObject, texts);
  BoosterInforPopup* info = BuildInforPopup(canvasObject, texts);
  if (auto table = LoadBoosterCollection(e.resources)) BuildRoomBoosters(e, *table, info);
}

}  // namespace purrlox
