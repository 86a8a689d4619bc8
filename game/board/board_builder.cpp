/*
 * Creates the garden's objects in code and connects their components through plain pointers.
 * BuildBoard reads the layout, makes the spots and hands them to the spot manager, then adds the
 * room, the board systems, the recycle crate, the object pools and the waiting cat. Cats are not
 * placed here: the pool receives a recipe that assembles one, with every cat tied to the same
 * crate. Many pieces start inactive and are only wired up, leaving their display to the components
 * that hold them.
 */
#include "game/core/ui_kit.h"
#include "game/board/board_builder.h"

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/board/cat.h"
#include "game/board/cat_dummy.h"
#include "game/board/cat_graphic.h"
#include "game/board/effects.h"
#include "game/board/egg_button.h"
#include "game/board/game_setup.h"
#include "game/board/garden_layout.h"
#include "game/board/merge_system.h"
#include "game/board/move_system.h"
#include "game/board/move_to_spot_system.h"
#include "game/board/recycle.h"
#include "game/board/room_setup.h"
#include "game/board/spine_play_in_frame.h"
#include "game/board/spot.h"
#include "game/board/spot_manager.h"
#include "game/board/swap_cat_system.h"
#include "game/core/pooling_system.h"
#include "game/core/garden_parts.h"
#include "game/core/language_define.h"

namespace purrlox {

namespace {
using namespace ui_kit;
using engine::GameObject;
using engine::Vec2;

// The level badge: where it sits from its spot's centre, and its width (world units).
// On a fishing spot it sits centred under the cat, clear of the basket at either side.
constexpr Vec2 kLevelBadgeAt{0.52f, -0.38f};
constexpr Vec2 kFishingBadgeAt{0, -0.55f};
constexpr float kLevelBadgeSize = 0.52f;

// A text that draws in the world and never takes touches.
engine::Text* AddLabel(GameObject& o, float fontSize) {
  auto* text = o.AddComponent<engine::Text>();
  text->raycastTarget = false;
  text->fontSize = fontSize;
  text->color = Palette::Cocoa;
  return text;
}

// One skeletal display of a cat (sitting or fishing), hidden until the cat's look needs it.
engine::SkeletonAnimation* AddDisplay(GameObject& cat, const std::string& name) {
  GameObject* o = cat.scene().CreateObject(name, &cat);
  auto* display = o->AddComponent<engine::SkeletonAnimation>();
  display->sortingLayer = CatGraphic::DefaultLayer;
  display->sortingOrder = CatGraphic::kRestOrder;
  o->SetActive(false);
  return display;
}

// The name label over a cat: a small world canvas that follows it, faded by its animator.
GameObject* AddNameLabel(GameObject& cat, engine::Text*& text) {
  // Returns the label's object and hands its text back through the reference, since the cat's
  // graphic needs both the animator on the object and the text itself.
  GameObject* name = cat.scene().CreateObject("textName", &cat);
  name->transform.localPosition = {0, 0.95f};
  name->AddComponent<engine::RectTransform>()->sizeDelta = {320, 60};
  auto* canvas = name->AddComponent<engine::Canvas>();
  canvas->renderMode = engine::CanvasRenderMode::World;
  canvas->takesTouches = false;  // it only shows: a press goes to the cat below
  // Canvas units are hundredths of a world unit: the 320 x 60 label covers 3.2 x 0.6 in the world.
  canvas->worldUnitsPerUnit = 0.01f;
  canvas->sortingOrder = 1;
  text = AddLabel(*name, 34);
  // Replaces the colour AddLabel has just set, so it has to come after that call.
  text->color = engine::Color::Hex(0x5A3E2B);
  text->wrap = false;
  name->AddComponent<engine::Animator>()->controllerName = "anim/cat_name_label";
  name->SetActive(false);
  return name;
}

// One cat of the pool; `recycle` is the garden's crate its drags can end in.
void BuildCat(GameObject& o, Recycle* recycle) {
  auto& s = o.scene();
  auto* cat = o.AddComponent<Cat>();
  // A drag needs both the cat it moves and the crate it may end in, so the two are wired before
  // anything else is built.
  auto* move = o.AddComponent<MoveSystem>();
  move->parts.movingCat = cat;
  move->parts.recycle = recycle;
  o.AddComponent<engine::CircleCollider2D>()->radius = 0.6f;
  // The egg picture, the free ribbon and the tap target share one sorting layer with orders 1, 3
  // and 10, so the ribbon draws over the egg.
  auto* picture = AddSprite(o, "art/eggs/egg_1", {1.3f, 1.3f}, engine::SortingLayer::Cats, 1);

  // The highlight glows under the cat, so it is made before the displays.
  GameObject* highlight = s.CreateObject("highlight", &o);
  highlight->transform.localPosition = {0, -0.45f};
  AddSprite(*highlight, "art/board/highlight", {1.9f, 1.19f}, CatGraphic::DefaultLayer, 0);
  highlight->SetActive(false);

  engine::SkeletonAnimation* onSpot = AddDisplay(o, "animationOnSpot");
  engine::SkeletonAnimation* fishing = AddDisplay(o, "animationFishing");
  // Sits on the fishing display's own object, so it is inactive whenever that display is.
  auto* split = fishing->gameObject().AddComponent<SpinePlayInFrame>();
  split->parts.skeletonAnimation = fishing;

  GameObject* free = s.CreateObject("freeIcon", &o);
  free->transform.localPosition = {0, -0.45f};
  AddSprite(*free, "art/eggs/free_ribbon", {1.1f, 0.55f}, engine::SortingLayer::Cats, 3);
  free->SetActive(false);

  // The egg's tap target sits above the cat so a tap on an egg opens it.
  GameObject* unlock = s.CreateObject("unlockButton", &o);
  // Same radius as the cat's own collider, so the target covers the whole area where the cat
  // itself can be pressed.
  unlock->AddComponent<engine::CircleCollider2D>()->radius = 0.6f;
  AddSprite(*unlock, "", {1.3f, 1.3f}, engine::SortingLayer::Cats, 10);
  unlock->AddComponent<EggButton>()->parts.cat = cat;

  engine::Text* nameText = nullptr;
  GameObject* name = AddNameLabel(o, nameText);

  // Added last because its parts refer to nearly everything made above. A new child that changes
  // with the cat's look must be wired here too, or the graphic cannot reach it.
  auto* graphic = o.AddComponent<CatGraphic>();
  graphic->parts.eggIcon = picture;
  graphic->parts.unlockButton = unlock;
  graphic->parts.freeIcon = free;
  graphic->parts.highlight = highlight;
  graphic->parts.animationOnSpot = onSpot;
  graphic->parts.animationFishing = fishing;
  // The mesh entries are the very objects that carry the two animations, so switching a mesh off
  // also stops its display from showing.
  graphic->parts.meshOnSpot = &onSpot->gameObject();
  graphic->parts.meshFishing = &fishing->gameObject();
  graphic->parts.fishingSplit = split;
  graphic->parts.textNameAnimation = name->GetComponent<engine::Animator>();
  graphic->parts.textName = nameText;
}

// The waiting cat: one translucent cat for the whole garden, hidden until it offers itself.
void BuildCatDummy(engine::Scene& s) {
  GameObject* o = s.CreateObject("CatDummy");
  auto* tap = o->AddComponent<engine::CircleCollider2D>();
  tap->radius = 0.6f;
  // The collider is on the parent, which stays active, so it is switched off separately; otherwise
  // the hidden cat could still be tapped.
  tap->SetEnabled(false);
  GameObject* look = s.CreateObject("animation", o);
  auto* display = look->AddComponent<engine::SkeletonAnimation>();
  display->sortingLayer = CatGraphic::DefaultLayer;
  display->sortingOrder = CatGraphic::kRestOrder;
  // Besides being inactive, the look starts at zero scale, so activating it alone shows nothing
  // until something enlarges it.
  look->transform.localScale = {0, 0};
  look->SetActive(false);
  auto* dummy = o->AddComponent<CatDummy>();
  dummy->parts.animation = display;
  dummy->parts.tapArea = tap;
}

// Registers one kind of pooled object. The prefab is shared, so the pool keeps the recipe alive
// after the builder has returned.
void AddPool(PoolingSystem& pools, PoolID id, std::shared_ptr<engine::Prefab> prefab, int startValue) {
  PoolObject p;
  p.ID = id;
  p.prefab = std::move(prefab);
  p.startValue = startValue;
  pools.poolObjects.push_back(std::move(p));
}

// Makes one spot from its layout entry. The given order serves both as the sprite's drawing order
// and as the order the spot remembers, so the two agree.
Spot* BuildSpot(engine::Scene& s, const SpotLayout& layout, int order) {
  GameObject* o = s.CreateObject("Spot" + std::to_string(layout.id));
  o->transform.SetPosition(layout.position);
  AddSprite(*o, layout.fishing ? "art/board/fishing_spot" : "art/board/spot", {1.6f, 1.0f}, engine::SortingLayer::Board,
             order);
  o->AddComponent<engine::CircleCollider2D>()->radius = 0.7f;
  auto* spot = o->AddComponent<Spot>();
  spot->ID = layout.id;
  spot->isFishingSpot = layout.fishing;
  spot->layerOrder = order;
  // The cat's level on a dark disc at the spot's front rim, light on dark so it
  // reads on every fur; the number draws over the disc.
  GameObject* label = s.CreateObject("catNumber", o);
  // The offset is relative to the spot: for one at (2, 1) the badge lands at (2.52, 0.62), or at
  // (2, 0.45) when it is a fishing spot.
  label->transform.localPosition = layout.fishing ? kFishingBadgeAt : kLevelBadgeAt;
  AddSprite(*label, "art/board/level_badge", {kLevelBadgeSize, kLevelBadgeSize}, engine::SortingLayer::Effects);
  engine::Text* number = AddLabel(*label, 28);
  number->color = Palette::Light;
  number->wrap = false;
  label->SetActive(false);
  spot->parts.catNumber = label;
  spot->parts.numberText = number;
  // A spot that is not shown yet is still built in full and returned, so the manager can find it
  // by ID and it only needs activating later.
  o->SetActive(layout.shown);
  return spot;
}

void BuildRoom(engine::Engine& e, const GardenLayout& layout) {
  auto& s = e.scene;
  GameObject* room = s.CreateObject("Room");
  room->transform.SetPosition(layout.room);
  auto* setup = room->AddComponent<RoomSetup>();
  // Must be a reference: the assignments below go straight into the component, and a copy would
  // lose them.
  RoomSetup::Parts& p = setup->parts;
  p.room = room;
  p.leftWall = s.CreateObject("leftWall", room);
  p.skeletonAnimation = s.CreateObject("skeletonAnimation", room);
  p.skeletonAnimation->transform.localPosition = {0, -2.5f};
  AddSprite(*p.skeletonAnimation, "", {3, 3}, engine::SortingLayer::Cats);
  p.panelInfo = s.CreateObject("panelInfo", room);
  p.panelInfo->transform.localPosition = {0, 4.5f};
  GameObject* earning = s.CreateObject("bonusEarningText", p.panelInfo);
  p.bonusEarningText = AddLabel(*earning, 36);
  GameObject* discount = s.CreateObject("discountText", p.panelInfo);
  // Relative to the panel, which is itself 4.5 above the room's centre, so the discount line
  // stands at 3.7, just below the earning line.
  discount->transform.localPosition = {0, -0.8f};
  p.discountText = AddLabel(*discount, 36);
  p.panelInfo->SetActive(false);
  p.textSaveMom = s.CreateObject("textSaveMom", room);
  p.textSaveMom->transform.localPosition = {0, 2.5f};
  // Only the object is kept in the parts; code that wants to change the wording has to get the
  // text component from it.
  AddLabel(*p.textSaveMom, 32);
  p.textSaveMom->SetActive(false);
  setup->languageTable = purrlox::LanguageDefine::Shared(e.resources.Root().string());
}
}  // namespace

// The order matters in two places: the spots must exist before the fishing lists look them up by
// ID, and the crate before the cat recipe that captures it.
void BuildBoard(engine::Engine& e, GardenParts& parts) {
  auto& s = e.scene;
  GardenLayout layout = LoadGardenLayout(e.resources);

  auto* manager = s.CreateObject("SpotManager")->AddComponent<SpotManager>();
  int order = 0;
  for (const SpotLayout& l : layout.spots) {
    // Spots take orders 0, 1, 2 and so on as the layout lists them, so rearranging the layout also
    // changes which spot overlaps which.
    Spot* spot = BuildSpot(s, l, order++);
    manager->spots.push_back(spot);
    if (l.fishing) manager->fishingSpots.push_back(spot);
  }
  // These lists keep the layout's sequence, and an ID that matches no spot is left out, so they
  // hold no null entries.
  for (int id : layout.preDefineFishingSpot)
    if (Spot* spot = manager->FindSpotByID(id)) manager->preDefineFishingSpot.push_back(spot);
  for (int id : layout.orderUnlockFishing)
    if (Spot* spot = manager->FindSpotByID(id)) manager->orderUnlockFishing.push_back(spot);

  s.CreateObject("GameSetup")->AddComponent<GameSetup>()->parts.spotManager = manager;
  BuildRoom(e, layout);

  s.CreateObject("MergeSystem")->AddComponent<MergeSystem>();
  s.CreateObject("SwapCatSystem")->AddComponent<SwapCatSystem>();
  s.CreateObject("MoveToSpotSystem")->AddComponent<MoveToSpotSystem>();

  GameObject* recycle = s.CreateObject("Recycle");
  recycle->transform.SetPosition(layout.recycle);
  AddSprite(*recycle, "art/board/recycle", {1.4f, 1.4f}, engine::SortingLayer::Board);
  auto* crate = recycle->AddComponent<Recycle>();

  // Without a pooling system the rest of the board is still built, but no cat or effect recipe is
  // registered.
  if (parts.pools) {
    // The crate pointer is captured by value because the recipe outlives this function; the crate
    // itself must last as long as cats are built from it.
    auto buildCat = [crate](GameObject& o) { BuildCat(o, crate); };
    // The start value is the number of spots in the layout, counting those still hidden: one cat
    // for each place that could hold one.
    AddPool(*parts.pools, PoolID::Cat, std::make_shared<engine::Prefab>(engine::Prefab{"Cat", buildCat}),
            static_cast<int>(layout.spots.size()));
    AddPool(*parts.pools, PoolID::DropCat, EffectPrefab(DropEffect()), 4);
    AddPool(*parts.pools, PoolID::MergeCat, EffectPrefab(MergeEffect()), 3);
    AddPool(*parts.pools, PoolID::UnlockCat, EffectPrefab(UnlockEffect()), 3);
    AddPool(*parts.pools, PoolID::CollectCoin, EffectPrefab(CoinEffect()), 8);
  }
  BuildCatDummy(s);
}

}  // namespace purrlox
