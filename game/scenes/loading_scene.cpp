/*
 * Builds the screen shown while the garden loads, as one canvas object that holds the background,
 * the picture, the bar, the fade animation and the two components that drive them. Loading is
 * handed the bar's fill and the Opening component, and Opening is handed the animator whose "End"
 * state fades the screen.
 */
#include "game/scenes/loading_scene.h"

#include <memory>

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/onboarding/loading.h"
#include "game/onboarding/opening.h"
#include "game/core/ui_kit.h"

namespace purrlox {

namespace {
using engine::GameObject;
using namespace ui_kit;

// Over every canvas of the garden, so the opening closes over it.
constexpr int kOpeningOrder = 200;

// "End": the screen fades out in 0.6 s; its last frame removes the opening.
std::shared_ptr<const engine::AnimatorController> OpeningController() {
  auto c = std::make_shared<engine::AnimatorController>();
  engine::AnimState idle;
  // As the looping default state, it holds the screen unchanged until another state is played.
  idle.name = "Idle";
  idle.duration = 1;
  idle.loop = true;
  engine::AnimState end;
  end.name = "End";
  end.duration = 0.6f;
  end.tracks.push_back({"", engine::AnimProperty::Alpha, {{0, 1}, {0.6f, 0}}});
  // Its time equals the state's duration, so the removal comes when alpha has reached 0; change
  // both together with the last key of the track.
  end.events.push_back({0.6f, "RemoveOpening"});
  c->states.push_back(std::move(idle));
  c->states.push_back(std::move(end));
  c->defaultState = "Idle";
  return c;
}
}  // namespace

void BuildLoadingScene(engine::Engine& e) {
  auto& s = e.scene;
  GameObject* camera = s.CreateObject("Main Camera");
  camera->AddComponent<engine::Camera>()->backgroundColor = engine::Color::Hex(0xFFF6E6);

  GameObject* opening = s.CreateObject("Opening");
  opening->AddComponent<engine::Canvas>()->sortingOrder = kOpeningOrder;
  // Gives the whole opening a single alpha, so the fade need not touch each picture.
  opening->AddComponent<engine::CanvasGroup>();
  GameObject* back = engine::CreateUiObject(s, "openingBackground", opening);
  engine::RectTransform::Of(*back)->Stretch();
  AddPanel(*back, Palette::Cream, 0, true);
  AddPicture(*UiObject(s, "openingPicture", opening, {1080, 1500}, {0, 120}), "art/story/opening")->preserveAspect =
      true;

  GameObject* bar = UiObject(s, "loadingBar", opening, {760, 56}, {0, 260}, {0.5f, 0});
  AddPanel(*bar, Palette::Border, 28, false);
  GameObject* fill = UiObject(s, "progressBar", bar, {740, 40}, {10, 0}, {0, 0.5f});
  // With the pivot on the left edge, scaling x grows the fill to the right: 0.5 shows 370 of its
  // 740 pixels. The 10 pixel offset centres it in the 760 pixel bar.
  engine::RectTransform::Of(*fill)->pivot = {0, 0.5f};
  AddPanel(*fill, Palette::Green, 20, false);
  // Starts empty in width but at full height.
  fill->transform.localScale = {0, 1};

  auto* animator = opening->AddComponent<engine::Animator>();
  animator->SetController(OpeningController());
  // The closing fade keeps running even when the time scale is 0.
  animator->updateMode = engine::AnimatorUpdateMode::Unscaled;
  auto* op = opening->AddComponent<Opening>();
  op->parts.animator = animator;
  auto* loading = opening->AddComponent<Loading>();
  loading->parts.openManager = op;
  loading->parts.progressBar = fill;
}

}  // namespace purrlox
