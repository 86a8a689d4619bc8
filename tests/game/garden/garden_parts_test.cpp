// The garden's figures and cameras check their wired parts once when they wake: a
// missing one is an error naming the object, the component and the part, and the
// component stays disabled, so the drags that drive the camera pass it by.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "game/core/game_events.h"
#include "game/garden/camera_effect.h"
#include "game/garden/crop_camera.h"
#include "game/garden/girl.h"
#include "game/garden/mouse.h"
#include "game/garden/mouse_controller.h"
#include "game/board/spine_play_in_frame.h"
#include "game/garden/gold_bag.h"
#include "game/garden/mouse_catch_popup.h"
#include "../garden_scene_fixture.h"
#include "../wired_parts_table.h"

using namespace purrlox;
using engine::GameObject;
using testing_support::Wire;

namespace {
// Builds the controller, the mouse, the popup and the bag as the garden wires them, and leaves
// unset the one part whose label equals `missing`. The controller is returned as the component
// under test.
engine::Component* BuildVisitors(engine::Scene& s, const std::string& missing) {
  auto* controller = s.CreateObject("MouseController")->AddComponent<MouseController>();
  GameObject* popup = s.CreateObject("MouseCatchPopup");
  popup->SetActive(false);
  GameObject* m = s.CreateObject("Mouse");
  auto* mouse = m->AddComponent<Mouse>();
  mouse->parts.skeletonAnimation = m->AddComponent<engine::SkeletonAnimation>();
  mouse->parts.boxCollider = m->AddComponent<engine::BoxCollider2D>();
  mouse->parts.particle = s.CreateObject("mouseSparkle", m);
  // The label carries a prefix because the controller below has a catchPopup of its own. With the
  // same label, one table row would leave out both.
  Wire(mouse->parts.catchPopup, popup, "mouse.catchPopup", missing);
  GameObject* bag = s.CreateObject("GoldBag");
  GameObject* shine = s.CreateObject("goldBagEffect", bag);
  // Hidden only after its effect is attached, so the controller gets a bag that starts out
  // inactive.
  bag->SetActive(false);
  Wire(controller->parts.mouse, mouse, "mouse", missing);
  Wire(controller->parts.goldBag, bag, "goldBag", missing);
  Wire(controller->parts.goldBagEffect, shine, "goldBagEffect", missing);
  Wire(controller->parts.catchPopup, popup, "catchPopup", missing);
  return controller;
}

// The visitors again, looked at from the mouse's side.
engine::Component* TheMouse(engine::Scene& s, const std::string& missing) {
  // The returned controller is not needed: the mouse is looked up by name, so that its own error
  // and its own state are checked.
  BuildVisitors(s, missing);
  return s.Find("Mouse")->GetComponent<Mouse>();
}

engine::Component* BuildGirl(engine::Scene& s, const std::string& missing) {
  GameObject* o = s.CreateObject("Girl");
  auto* girl = o->AddComponent<Girl>();
  Wire(girl->parts.characterTranform, o, "characterTranform", missing);
  // The component is added to the object whether or not it gets wired, since the argument is
  // evaluated before the call. A missing part here means an unset reference, not an absent
  // component.
  Wire(girl->parts.skeletonAnimation, o->AddComponent<engine::SkeletonAnimation>(), "skeletonAnimation", missing);
  Wire(girl->parts.boxCollider, o->AddComponent<engine::BoxCollider2D>(), "boxCollider", missing);
  Wire(girl->parts.girlInRoom, s.CreateObject("girlInRoom"), "girlInRoom", missing);
  return girl;
}

engine::Component* BuildDimming(engine::Scene& s, const std::string& missing) {
  GameObject* o = s.CreateObject("Main Camera");
  auto* camera = o->AddComponent<engine::Camera>();
  auto* effect = o->AddComponent<CameraEffect>();
  // The camera sits on the same object even when it is left unwired, so the effect must report the
  // missing part and not quietly find the camera itself.
  Wire(effect->parts.cameraEffect, camera, "cameraEffect", missing);
  return effect;
}

engine::Component* BuildCrop(engine::Scene& s, const std::string& missing) {
  GameObject* o = s.CreateObject("Main Camera");
  auto* crop = o->AddComponent<CropCamera>();
  Wire(crop->parts.camera, o->AddComponent<engine::Camera>(), "camera", missing);
  return crop;
}
}  // namespace

TEST(GardenParts, AMissingPartIsReportedByNameAndTheComponentStaysOut) {
  // Each row gives the expected message, the label of the part to leave out and the builder to
  // use. The message names the object first, then the component, then the part.
  testing_support::CheckPartsTable(
      {
          {"", "", BuildVisitors},
          {"MouseController: MouseController is missing its part goldBag", "goldBag", BuildVisitors},
          {"Mouse: Mouse is missing its part catchPopup", "mouse.catchPopup", TheMouse},
          {"", "", BuildGirl},
          {"Girl: Girl is missing its part boxCollider", "boxCollider", BuildGirl},
          {"Girl: Girl is missing its part girlInRoom", "girlInRoom", BuildGirl},
          {"", "", BuildDimming},
          {"Main Camera: CameraEffect is missing its part cameraEffect", "cameraEffect", BuildDimming},
          {"", "", BuildCrop},
          {"Main Camera: CropCamera is missing its part camera", "camera", BuildCrop},
      },
      [](testing_support::TestEngine& t) {
        // A drag starts and ends: the dimming listens to it, and one left out must not.
        t->events.Raise(MMMoveCatEvent(nullptr));
        // Several frames pass between the two events, so a dimming that had wrongly started would
        // have time to touch its camera.
        t.Run(0.2);
        t->events.Raise(MMFinishMoveCatEvent());
        t->Frame(1.0f / 60);
      });
}

TEST(GardenParts, AWiredDimmingDrivesItsCamera) {
  testing_support::TestEngine t;
  // Inside a batch the components do not wake until EndBatch, by which time the part is wired.
  // Without it the check at waking would come too early.
  t->scene.BeginBatch();
  // The builder returns the base type; the cast holds because BuildDimming creates exactly this
  // component.
  auto* effect = static_cast<CameraEffect*>(BuildDimming(t->scene, ""));
  t->scene.EndBatch();
  t->Frame(1.0f / 60);
  t->events.Raise(MMMoveCatEvent(nullptr));
  t.Run(0.2);
  EXPECT_LT(effect->parts.cameraEffect->brightness, 1) << "the picture dims while a cat is dragged";
  t->events.Raise(MMFinishMoveCatEvent());
  // No frame runs between the event and this check, so the brightness must come back in the
  // handler itself and not through a fade.
  EXPECT_FLOAT_EQ(effect->parts.cameraEffect->brightness, 1);
}

// What the garden keeps hidden at first wakes only when it is first shown: every
// spot, a fishing cat's display, the catch popup and the gold bag, shown in the
// real garden, wake with every part.
TEST(GardenParts, TheRealGardensHiddenObjectsWakeWithEveryPart) {
  // Starts before the garden is built, so messages logged while the scene wakes are caught too.
  engine::LogCapture log;
  testing_support::GardenScene g(1.0f / 30, {540, 960});
  g.Run(1);
  // Also finds hidden objects, which is the point here: the popup and the bag are still inactive
  // when they are asked for.
  auto any = [&](const std::string& name) -> GameObject& {
    for (auto& o : g.e().scene.Objects())
      if (o->name == name && !o->IsDestroyed()) return *o;
    throw std::runtime_error("no object " + name);
  };
  for (Spot* s : g.spots().spots) s->gameObject().SetActive(true);
  // A cat on a fishing spot is what brings its fishing display to life, so one is seated there.
  Cat& fisher = g.SeatOn(*g.spots().fishingSpots.front(), 3);
  any("MouseCatchPopup").SetActive(true);
  any("GoldBag").SetActive(true);
  // Gives the newly shown objects time to wake before their state is read.
  g.Frames(2);

  for (Spot* s : g.spots().spots) EXPECT_TRUE(s->isActiveAndEnabled()) << s->gameObject().name;
  ASSERT_TRUE(fisher.isFishing);
  EXPECT_TRUE(fisher.gameObject().GetComponentInChildren<SpinePlayInFrame>()->isActiveAndEnabled());
  EXPECT_TRUE(any("MouseCatchPopup").GetComponent<MouseCatchPopup>()->isActiveAndEnabled());
  EXPECT_TRUE(any("GoldBag").GetComponent<GoldBag>()->isActiveAndEnabled());
  // Reads the whole log, so it also covers components that are not checked one by one above.
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("is missing its part"), std::string::npos) << line;
}
