// The camera and the two areas: the crop on every window shape (and on a resize),
// the interface bound to it, the slide between the yard and the room with its
// events, the dimming while a cat is dragged, the backgrounds covering the view,
// and the smooth follow.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/board/move_to_spot_system.h"
#include "game/garden/background.h"
#include "game/garden/camera_follow.h"
#include "game/garden/crop_camera.h"
#include "game/garden/slide_camera.h"
#include "game/social/facebook_tracking.h"
#include "game/ui/main_game_ui.h"
#include "garden_view_fixture.h"

using namespace purrlox;
using garden_test::GardenView;

namespace {
// In world units. The background test also widens each tile by this much, so a point lying exactly
// on an edge or a seam still counts as covered.
constexpr float kEps = 1e-3f;

// Keeps the areas in the order they were raised, repeats included. It is subscribed by hand, so a
// test must unsubscribe it before it goes out of scope.
struct AreaEvents : engine::EventListener<SlideCameraEvent> {
  std::vector<GameArea> seen;
  void OnMMEvent(const SlideCameraEvent& e) override { seen.push_back(e.area); }
};

// Reads the area from the board's system and not from the camera position, so it can already name
// the new area while the camera is still on its way.
GameArea ShownArea(GardenView& g) { return g.e().scene.FindObjectOfType<MoveToSpotSystem>()->gameArea; }

// Find returns null for a button that is not shown, which is how a press on a hidden button fails
// here. The ASSERT macros leave only this helper: the calling test goes on after a failure.
void Press(GardenView& g, const std::string& name) {
  engine::GameObject* o = g.e().scene.Find(name);
  ASSERT_NE(o, nullptr) << name << " is not shown";
  ASSERT_TRUE(o->GetComponent<engine::Button>()->Click()) << name;
}

struct WindowCase {
  engine::Vec2 screen;
  // True when width / height is above 1080 / 1920 = 0.5625. It is written out by hand for each
  // window and decides which of the two fitting rules the crop test expects.
  bool wide;  // wider than the design shape
};
std::string Label(engine::Vec2 screen) {
  return std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y));
}

const WindowCase kWindows[] = {
    {{540, 960}, false}, {{1080, 1920}, false}, {{1080, 2400}, false}, {{1000, 1000}, true}, {{1920, 1080}, true}};
}  // namespace

TEST(CropCamera, KeepsTheDesignWidthAndNeverCutsTheDesignHeight) {
  for (const WindowCase& w : kWindows) {
    // A fresh garden for each window, so no case starts from a size fitted for the one before.
    GardenView g(w.screen);
    const engine::Rect view = g.camera().ViewRect();
    const std::string label = Label(w.screen);
    if (w.wide) {
      // Wide windows keep the height and gain width: 1920 x 1080 shows 19.2 * 1920 / 1080, about
      // 34.1 units across.
      EXPECT_NEAR(view.h, 19.2f, kEps) << label << ": the whole design height";
      EXPECT_GT(view.w, 10.8f) << label << ": more lawn at the sides";
    } else {
      EXPECT_NEAR(view.w, 10.8f, kEps) << label << ": exactly the design width";
      // Tall windows keep the width and gain height: 1080 x 2400 shows 10.8 * 2400 / 1080 = 24
      // units. At the design shape the height is 19.2 itself, so the tolerance absorbs rounding.
      EXPECT_GE(view.h, 19.2f - kEps) << label;
    }
    // The interface follows the camera: one reference unit is one hundredth of a world unit.
    auto* hud = g.Any("HudCanvas")->GetComponent<engine::Canvas>();
    // The tolerance is larger than kEps because these sizes are a hundred times those of the world
    // view.
    EXPECT_NEAR(hud->Size().x, view.w * 100, 0.5f) << label;
    EXPECT_NEAR(hud->Size().y, view.h * 100, 0.5f) << label;
  }
}

TEST(CropCamera, FollowsEveryResizeWithoutDrifting) {
  GardenView g;
  // Wide, then tall, then the design shape again. If each fit started from the previous result
  // instead of the scene's own size, the last one would not come back to 9.6.
  for (engine::Vec2 size : {engine::Vec2{1920, 1080}, engine::Vec2{700, 1600}, engine::Vec2{540, 960}}) {
    g.e().screenSize = size;
    g.Frames(1);
  }
  // The orthographic size is half the view's height, so 9.6 stands for the 19.2 units of the
  // design.
  EXPECT_NEAR(g.camera().orthographicSize, 9.6f, kEps) << "back at the design shape, back at the design size";
  EXPECT_FLOAT_EQ(CropCamera::FittedSize(9.6f, 1080, 1920, {0, 0}), 9.6f) << "a window of no size changes nothing";
  // The plain formula with the default 1024 x 768 shape: a 1024 x 768 screen keeps the scene's size.
  EXPECT_FLOAT_EQ(CropCamera::FittedSize(5, 1024, 768, {1024, 768}), 5);
  // On a narrower screen the width is what stays. The half width is 5 * 1024 / 768 = 6.67, and
  // showing it on a 768 x 1024 screen takes a half height of 6.67 * 1024 / 768 = 8.89.
  EXPECT_FLOAT_EQ(CropCamera::FittedSize(5, 1024, 768, {768, 1024}), 5 * (1024.0f / 768) * (1024.0f / 768));
}

TEST(SlideCamera, RoomButtonAnnouncesTheRoomAtOnceAndTheCameraGetsThereInASecond) {
  GardenView g;
  // The room button shows once the third tutorial stage is done.
  g.e().settings.SetInt("Tutorial_3", 1);
  // Press needs the button to be shown, so the feature buttons are brought up to date by hand
  // after the setting is written.
  g.Any("HudCanvas")->GetComponent<MainGameUI>()->UpdateFeatureButtons();
  AreaEvents events;
  g.e().events.Subscribe<SlideCameraEvent>(&events);
  std::vector<std::string> reports;
  // The sink is shared by the whole program and this one holds a reference to the local list, so
  // the previous sink has to be put back before the test ends.
  auto previous =
      FacebookTracking::SetSink([&](const std::string& name, std::optional<float>) { reports.push_back(name); });

  Press(g, "roomBtn");
  EXPECT_EQ(events.seen, std::vector<GameArea>{GameArea::Room}) << "raised as the move starts";
  EXPECT_EQ(ShownArea(g), GameArea::Room);
  // No time has been run since the press: the area and the event change at once, while the camera
  // has not left the yard.
  EXPECT_NEAR(g.camera().transform().Position().x, 0, kEps);
  EXPECT_EQ(reports, std::vector<std::string>{"ROOM_BTN_TAP"});
  g.Run(0.5);
  const float halfway = g.camera().transform().Position().x;
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, 10.8f);
  // Makes 1.05 s in all, just past the one-second slide.
  g.Run(0.55);
  EXPECT_NEAR(g.camera().transform().Position().x, 10.8f, kEps);
  EXPECT_EQ(g.e().scene.Find("roomBtn"), nullptr) << "in the room the room button gives way to the yard button";

  // Pressed twice: two room events, and the camera stays at the room.
  auto* slide = g.camera().gameObject().GetComponent<SlideCamera>();
  // Called directly, since the room button is hidden by now.
  slide->GotoRoom();
  g.Run(1.1);
  EXPECT_EQ(events.seen, (std::vector<GameArea>{GameArea::Room, GameArea::Room}));
  EXPECT_NEAR(g.camera().transform().Position().x, 10.8f, kEps);

  Press(g, "yardBtn");
  EXPECT_EQ(ShownArea(g), GameArea::Yard);
  g.Run(0.3);
  slide->GotoRoom();  // a change of mind mid-way turns the camera round
  // The new slide gets a full second of its own from the turning point, however short the way back
  // is.
  g.Run(1.05);
  EXPECT_NEAR(g.camera().transform().Position().x, 10.8f, kEps);
  EXPECT_EQ(events.seen, (std::vector<GameArea>{GameArea::Room, GameArea::Room, GameArea::Yard, GameArea::Room}));
  EXPECT_NE(g.e().scene.Find("yardBtn"), nullptr);
  // One report from the button and two from the direct GotoRoom calls, so the report belongs to
  // the move and not to the button. The yard press adds none.
  EXPECT_EQ(reports.size(), 3u) << "only the room moves are reported";

  FacebookTracking::SetSink(previous);
  g.e().events.Unsubscribe<SlideCameraEvent>(&events);
}

namespace {
// Presses the cat on spot 0, drags it past the dead zone, and returns the brightness of each frame after.
struct DragProbe {
  GardenView& g;
  engine::Vec2 from;
  // Seats the cat before asking for its screen position, because the drag has to start on the cat
  // itself.
  explicit DragProbe(GardenView& g_) : g(g_) {
    g.e().settings.SetInt("Tutorial_2", 1);
    from = g.ScreenOf(g.Seat(0, 1).gameObject());
    g.Frames(2);
  }
  // Each pointer step also advances the garden by a frame, so the list holds one reading per move.
  // The pointer is still down on return: the caller ends the drag with Release.
  std::vector<float> DragFor(int frames) {
    g.Pointer(engine::PointerPhase::Down, from);
    std::vector<float> seen;
    for (int i = 1; i <= frames; ++i) {
      g.Pointer(engine::PointerPhase::Move, {from.x + 4.0f * i, from.y + 20.0f * i});
      seen.push_back(g.camera().brightness);
    }
    return seen;
  }
  void Release() { g.Pointer(engine::PointerPhase::Up, {from.x + 10, from.y + 400}); }
};
}  // namespace

TEST(CameraEffect, DimsInElevenFramesWhileDraggingAndBrightensOnRelease) {
  GardenView g;
  DragProbe drag(g);
  std::vector<float> seen = drag.DragFor(16);
  // The drag starts on the first move past the dead zone; from then on 0.06 a frame down to 0.35.
  size_t start = 0;
  while (start < seen.size() && seen[start] == 1.0f) ++start;
  // With the start at index 3 at the latest, sixteen moves leave at least thirteen readings,
  // enough for the whole fade and a stretch at its floor.
  ASSERT_LT(start, 4u) << "the dimming began";
  for (size_t k = 0; k + start < seen.size(); ++k) {
    // Ten full steps reach 1 - 0.6 = 0.4. The eleventh would give 0.34 and is held at 0.35
    // instead.
    const float expected = k < 10 ? 1 - 0.06f * static_cast<float>(k + 1) : 0.35f;
    EXPECT_NEAR(seen[start + k], expected, kEps) << "frame " << k;
  }
  EXPECT_EQ(seen.back(), 0.35f) << "held at exactly 0.35";
  drag.Release();
  EXPECT_EQ(g.camera().brightness, 1.0f);
  g.Frames(3);
  EXPECT_EQ(g.camera().brightness, 1.0f) << "the dimming does not pick up again";
}

TEST(CameraEffect, ADragEndingBeforeTheDimmingFinishesRestoresAtOnce) {
  GardenView g;
  DragProbe drag(g);
  // Four moves can dim by four steps at most, to 0.76, so the release falls in the middle of the
  // fade.
  std::vector<float> seen = drag.DragFor(4);
  ASSERT_LT(seen.back(), 1.0f);
  ASSERT_GT(seen.back(), 0.35f);
  drag.Release();
  EXPECT_EQ(g.camera().brightness, 1.0f);
  // One frame more than a whole fade takes, so a fade left running would show here.
  g.Frames(12);
  EXPECT_EQ(g.camera().brightness, 1.0f);
}

TEST(CameraEffect, ReduceMotionKeepsTheScreenBrightWhileDragging) {
  GardenView g;
  // The settings' own toggle, as a player reaches it.
  g.Any("settingPopup")->SetActive(true);
  for (const char* button : {"settingsDisplayTab", "reduceMotionBtn", "closeSettingBtn"})
    ASSERT_TRUE(g.Any(button)->GetComponent<engine::Button>()->Click()) << button;
  g.Frames(20);
  ASSERT_EQ(g.e().settings.GetInt("ReduceMotion"), 1);
  DragProbe drag(g);
  // As many moves as the full dimming test uses, which would reach 0.35 without the setting.
  for (float b : drag.DragFor(16)) EXPECT_EQ(b, 1.0f);
  drag.Release();
}

TEST(Background, CoversTheViewAtBothAreasOnEveryWindowShape) {
  for (const WindowCase& w : kWindows) {
    GardenView g(w.screen);
    std::vector<engine::Rect> tiles;
    // Picks the large visible sprites of the background layer. The width limit of 10 units leaves
    // out small decorations, which would otherwise upset the tile count below.
    for (auto& o : g.e().scene.Objects())
      if (auto* s = o->GetComponent<engine::SpriteRenderer>();
          s && o->activeInHierarchy() && s->sortingLayer == engine::SortingLayer::Background && s->size.x > 10) {
        const engine::Vec2 p = o->transform.Position();
        tiles.push_back({p.x - s->size.x / 2 - kEps, p.y - s->size.y / 2 - kEps, s->size.x + 2 * kEps,
                         s->size.y + 2 * kEps});
      }
    const std::string label = Label(w.screen);
    // The yard, the middle of the slide and the room. The seam between the two areas matters most
    // half way.
    for (float cameraX : {0.0f, 5.4f, 10.8f}) {
      g.camera().transform().SetPosition({cameraX, 0});
      const engine::Rect view = g.camera().ViewRect();
      // A 9 x 9 grid that includes the view's edges and corners, where a gap would appear first.
      for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 8; ++j) {
          const engine::Vec2 p{view.x + view.w * i / 8, view.y + view.h * j / 8};
          bool covered = false;
          for (const engine::Rect& t : tiles) covered = covered || t.Contains(p);
          EXPECT_TRUE(covered) << label << " camera at " << cameraX << ": (" << p.x << ", " << p.y << ")";
        }
    }
    // Height / width is about 1.78 for the two design-shaped windows and 2.22 for 1080 x 2400, so
    // 1.8 lets only the former in.
    if (!w.wide && w.screen.y / w.screen.x < 1.8f) {
      EXPECT_EQ(tiles.size(), 2u) << label << ": the design shape needs only the two areas";
    }
  }
}

TEST(Background, PinsItsPieceJustPastTheRightScreenEdge) {
  GardenView g({1920, 1080});
  engine::GameObject* rock = g.e().scene.CreateObject("rock");
  rock->transform.SetPosition({0, -3});
  engine::GameObject* holder = g.e().scene.CreateObject("rockHolder");
  auto* background = holder->AddComponent<Background>();
  // Wired before the first frame. The rock is an object apart from the component's own, so only
  // the rock is expected to move.
  background->rock = rock;
  g.Frames(1);
  const float rightEdge = g.camera().ViewRect().x + g.camera().ViewRect().w;
  EXPECT_NEAR(rock->transform.Position().x, rightEdge + 0.7f, kEps);
  EXPECT_NEAR(rock->transform.Position().y, -3, kEps);
}

TEST(CameraFollow, TrailsTheTargetWithItsOffsetAndHoldsAFixedAxis) {
  GardenView g;
  engine::GameObject* target = g.e().scene.CreateObject("target");
  engine::GameObject* follower = g.e().scene.CreateObject("follower");
  follower->transform.SetPosition({0, 0});
  auto* follow = follower->AddComponent<CameraFollow>();
  follow->SetTarget(target);
  follow->fixY = true;
  // Both objects still stand at the origin here, so the offset is zero and the follower is
  // expected to end at the target's own x.
  g.Frames(1);
  target->transform.SetPosition({3, 5});
  g.Frames(2);
  const float early = follower->transform.Position().x;
  EXPECT_GT(early, 0);
  EXPECT_LT(early, 3) << "eased, not jumped";
  // Long enough for the easing to settle to within a hundredth of a unit.
  g.Run(2);
  EXPECT_NEAR(follower->transform.Position().x, 3, 0.01f);
  EXPECT_NEAR(follower->transform.Position().y, 0, kEps) << "y is held";
  float speed = 0;
  EXPECT_LE(CameraFollow::SmoothDamp(2.9f, 3, speed, 0.15f, 1), 3.0f) << "never overshoots";
}
