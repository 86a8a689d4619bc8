// The board's components check their wired parts once when they wake: a missing
// one is an error naming the object, the component and the part, the component
// stays disabled, and the board's events and touches then pass it by.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/board/cat.h"
#include "game/board/egg_button.h"
#include "game/board/move_system.h"
#include "game/board/recycle.h"
#include "game/board/room_setup.h"
#include "game/board/spine_play_in_frame.h"
#include "game/board/spot.h"
#include "game/core/game_events.h"
#include "../wired_parts_table.h"

using namespace purrlox;
using engine::GameObject;
using testing_support::Wire;

namespace {
// Builds a room for one row of the table. The part whose name equals `missing` is the one the row
// leaves out, and an empty name gives a fully wired room. The names passed to Wire must match
// those in the expected errors.
engine::Component* BuildRoom(engine::Scene& s, const std::string& missing) {
  GameObject* room = s.CreateObject("Room");
  auto* setup = room->AddComponent<RoomSetup>();
  RoomSetup::Parts& p = setup->parts;
  GameObject* panel = s.CreateObject("panelInfo", room);
  Wire(p.panelInfo, panel, "panelInfo", missing);
  Wire(p.bonusEarningText, s.CreateObject("bonusEarningText", panel)->AddComponent<engine::Text>(), "bonusEarningText",
       missing);
  Wire(p.discountText, s.CreateObject("discountText", panel)->AddComponent<engine::Text>(), "discountText", missing);
  Wire(p.room, room, "room", missing);
  Wire(p.leftWall, s.CreateObject("leftWall", room), "leftWall", missing);
  Wire(p.skeletonAnimation, s.CreateObject("skeletonAnimation", room), "skeletonAnimation", missing);
  Wire(p.textSaveMom, s.CreateObject("textSaveMom", room), "textSaveMom", missing);
  // The panel starts hidden, so finding it shown later proves that the room answered the camera
  // event.
  panel->SetActive(false);
  return setup;
}

// The label object and the text on it are separate parts, so a row can leave out either while the
// other is still there.
engine::Component* BuildSpot(engine::Scene& s, const std::string& missing) {
  GameObject* o = s.CreateObject("Spot4");
  auto* spot = o->AddComponent<Spot>();
  GameObject* label = s.CreateObject("catNumber", o);
  Wire(spot->parts.catNumber, label, "catNumber", missing);
  Wire(spot->parts.numberText, label->AddComponent<engine::Text>(), "numberText", missing);
  label->SetActive(false);
  return spot;
}

// The spots' callers (a drop, a swap, a merge) seat and lift cats whether the spot
// runs or not: it holds its cat either way, and only a running spot shows the label.
void SeatAndLift(engine::Component& c, testing_support::TestEngine& t) {
  // The cast holds because the table pairs this step only with BuildSpot rows.
  auto& spot = static_cast<Spot&>(c);
  Cat* cat = t->scene.CreateObject("SeatedCat")->AddComponent<Cat>();
  spot.AddCat(cat);
  // Upgrading a seated cat leads the spot to rewrite its label, so with a part missing this is the
  // call that must not touch it.
  cat->UpgradeLevel();
  EXPECT_EQ(spot.cat, cat) << "the spot holds its cat, wired or not";
  // Lifting has to empty the spot even when there is no label to hide.
  spot.ClearSpot();
  EXPECT_TRUE(spot.isEmpty());
}

// The split and the skeleton display it drives sit on the same object, as the wiring below shows.
engine::Component* BuildSplit(engine::Scene& s, const std::string& missing) {
  GameObject* o = s.CreateObject("animationFishing");
  auto* split = o->AddComponent<SpinePlayInFrame>();
  Wire(split->parts.skeletonAnimation, o->AddComponent<engine::SkeletonAnimation>(), "skeletonAnimation", missing);
  return split;
}

// A cat's fishing display stays hidden until the cat fishes, while the cat's look
// already calls into its split.
engine::Component* BuildHiddenSplit(engine::Scene& s, const std::string& missing) {
  engine::Component* split = BuildSplit(s, missing);
  // Hidden only after it is built, so the calls in FishAndCatch reach a split whose object is
  // inactive. The table expects the same error as for a visible one.
  split->gameObject().SetActive(false);
  return split;
}

// The cat's look plays its fishing loop and catches through the split.
void FishAndCatch(engine::Component& c, testing_support::TestEngine&) {
  auto& split = static_cast<SpinePlayInFrame&>(c);
  // These calls follow one another without a frame between them, so each must cope with an unwired
  // display on its own.
  split.SetPivotTime(0.4f);
  split.RefreshAnimationData();
  split.PlayCatchFish();
  split.PlayIdleFishing();
  // Going back to the waiting loop ends the catch at once, so the flag is down without waiting for
  // the animation.
  EXPECT_FALSE(split.isCatching);
}

engine::Component* BuildDraggedCat(engine::Scene& s, const std::string& missing) {
  GameObject* crate = s.CreateObject("Recycle");
  // The crate stands away from the origin.
  crate->transform.SetPosition({5, 5});
  GameObject* o = s.CreateObject("Cat");
  auto* cat = o->AddComponent<Cat>();
  auto* move = o->AddComponent<MoveSystem>();
  Wire(move->parts.movingCat, cat, "movingCat", missing);
  Wire(move->parts.recycle, crate->AddComponent<Recycle>(), "recycle", missing);
  return move;
}

// The button is a child of the cat with its own collider, so it can be touched apart from the cat.
// The cat is an egg, the state in which the button matters.
engine::Component* BuildEggButton(engine::Scene& s, const std::string& missing) {
  GameObject* o = s.CreateObject("Cat");
  auto* cat = o->AddComponent<Cat>();
  cat->isEgg = true;
  GameObject* unlock = s.CreateObject("unlockButton", o);
  unlock->AddComponent<engine::CircleCollider2D>()->radius = 0.6f;
  auto* button = unlock->AddComponent<EggButton>();
  Wire(button->parts.cat, cat, "cat", missing);
  return button;
}
}  // namespace

TEST(BoardParts, AMissingPartIsReportedByNameAndTheComponentStaysOut) {
  // A row gives the expected error, the part to leave out, the builder and, for some, a step that
  // uses the component. An empty error means a complete build, which guards against checks that
  // complain about wired parts.
  testing_support::CheckPartsTable(
      {
          {"", "", BuildRoom},
          {"Room: RoomSetup is missing its part leftWall", "leftWall", BuildRoom},
          {"Room: RoomSetup is missing its part discountText", "discountText", BuildRoom},
          {"", "", BuildSpot, SeatAndLift},
          {"Spot4: Spot is missing its part numberText", "numberText", BuildSpot, SeatAndLift},
          {"Spot4: Spot is missing its part catNumber", "catNumber", BuildSpot, SeatAndLift},
          {"", "", BuildSplit, FishAndCatch},
          {"animationFishing: SpinePlayInFrame is missing its part skeletonAnimation", "skeletonAnimation", BuildSplit,
           FishAndCatch},
          {"animationFishing: SpinePlayInFrame is missing its part skeletonAnimation", "skeletonAnimation",
           BuildHiddenSplit, FishAndCatch},
          {"", "", BuildDraggedCat},
          {"Cat: MoveSystem is missing its part recycle", "recycle", BuildDraggedCat},
          {"", "", BuildEggButton},
          {"unlockButton: EggButton is missing its part cat", "cat", BuildEggButton},
      },
      [](testing_support::TestEngine& t) {
        // The room listens to the camera's moves; a room left out must not answer them.
        t->events.Raise(SlideCameraEvent(GameArea::Room));
        // A frame follows the event so that the components' updates run too, not only their event
        // handlers.
        t->Frame(1.0f / 60);
      });
}

TEST(BoardParts, AWiredRoomAndSpotUseTheirParts) {
  testing_support::TestEngine t;
  // Parts are assigned after AddComponent, while the check for them happens on waking. The batch
  // keeps the objects together until all are wired; without it a component could wake with its
  // parts still empty.
  t->scene.BeginBatch();
  auto* room = static_cast<RoomSetup*>(BuildRoom(t->scene, ""));
  auto* spot = static_cast<Spot*>(BuildSpot(t->scene, ""));
  GameObject* catObject = t->scene.CreateObject("Cat");
  Cat* cat = catObject->AddComponent<Cat>();
  t->scene.EndBatch();
  t->Frame(1.0f / 60);

  t->events.Raise(SlideCameraEvent(GameArea::Room));
  EXPECT_TRUE(room->parts.panelInfo->activeSelf()) << "the room shows its bonus panel";
  t->events.Raise(SlideCameraEvent(GameArea::Yard));
  EXPECT_FALSE(room->parts.panelInfo->activeSelf());

  // The level is set before seating, so the first label, "6", comes from AddCat itself. The "7"
  // below comes from the upgrade reaching the spot while the cat sits there.
  cat->level = 6;
  spot->AddCat(cat);
  EXPECT_TRUE(spot->parts.catNumber->activeSelf());
  EXPECT_EQ(spot->parts.numberText->text, "6");
  cat->UpgradeLevel();
  EXPECT_EQ(spot->parts.numberText->text, "7");
  // Lifting the cat must hide the label, or an empty spot would keep showing the last level.
  spot->ClearSpot();
  EXPECT_FALSE(spot->parts.catNumber->activeSelf());
}
