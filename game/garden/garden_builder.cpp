/*
 * Puts the camera's components and the backgrounds into the scene. The layout, loaded once, gives
 * the same yard and room positions to the slide and to the background, so the two agree on where
 * the areas lie. Without a camera object only the background is made.
 */
#include "game/garden/garden_builder.h"

#include <vector>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/component_ref.h"
#include "game/board/garden_layout.h"
#include "game/garden/background.h"
#include "game/garden/camera_effect.h"
#include "game/garden/camera_setting_for_canvas.h"
#include "game/garden/crop_camera.h"
#include "game/garden/slide_camera.h"
#include "game/core/garden_parts.h"

namespace purrlox {

namespace {
// The design screen: 1080 x 1920 pixels, 10.8 x 19.2 world units.
constexpr float kDesignWidth = 1080;
constexpr float kDesignHeight = 1920;
constexpr engine::Vec2 kAreaSize{10.8f, 19.2f};

}  // namespace

// Takes only parentless overlay canvases that are not bound yet, so it can run again after more
// are built. The camera must be in the scene by then, as each binding looks for it just once, when
// it wakes.
void BindCanvases(engine::Scene& s) {
  std::vector<engine::GameObject*> roots;
  for (auto& o : s.Objects())
    if (auto* canvas = o->GetComponent<engine::Canvas>();
        canvas && !o->Parent() && canvas->renderMode == engine::CanvasRenderMode::Overlay &&
        !o->GetComponent<CameraSettingForCanvas>())
      roots.push_back(o.get());
  for (engine::GameObject* o : roots) o->AddComponent<CameraSettingForCanvas>();
}

void BuildGarden(engine::Engine& e, GardenParts& parts) {
  auto& s = e.scene;
  const GardenLayout layout = LoadGardenLayout(e.resources);
  SlideCamera* slide = nullptr;
  if (engine::GameObject* camera = parts.camera) {
    auto* crop = camera->AddComponent<CropCamera>();
    crop->standardWidth = kDesignWidth;
    crop->standardHeigh = kDesignHeight;
    crop->parts.camera = camera->GetComponent<engine::Camera>();
    camera->AddComponent<CameraEffect>()->parts.cameraEffect = crop->parts.camera;
    slide = camera->AddComponent<SlideCamera>();
    slide->yard = layout.yard;
    slide->room = layout.room;
  }

  // The yard and the room touch, so there is no background piece to pin at the screen's edge.
  auto* background = s.CreateObject("Background")->AddComponent<Background>();
  background->yard = layout.yard;
  background->room = layout.room;
  background->tileSize = kAreaSize;
  // Needs the positions and the tile size set above. Background covers again in its Start, where
  // tiles already laid are skipped.
  background->Cover();
}

// Looks the slider up now, not when the returned function runs, so BuildGarden must come first;
// with no slider the function does nothing.
std::function<void()> GotoArea(GardenParts& parts, GameArea area) {
  engine::ComponentRef<SlideCamera> slider = parts.camera ? parts.camera->GetComponent<SlideCamera>() : nullptr;
  return [slider, area] {
    if (SlideCamera* c = slider.get()) area == GameArea::Room ? c->GotoRoom() : c->GotoYard();
  };
}

}  // namespace purrlox
