#include "game/garden/slide_camera.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "game/social/facebook_tracking.h"

namespace purrlox {

void SlideCamera::OnDisable() { slide.Kill(); }

void SlideCamera::GotoRoom() {
  FacebookTracking::SendEvent(engine(), FacebookTracking::ROOM_BTN_TAP);
  Slide(room.x, GameArea::Room);
}

void SlideCamera::GotoYard() { Slide(yard.x, GameArea::Yard); }

void SlideCamera::Slide(float toX, GameArea area) {
  // A new move replaces one still running, so a second press never fights the first.
  slide.Kill();
  if (engine::Camera* camera = engine().mainCamera) {
    engine::Transform* t = &camera->transform();
    slide = engine().tweens.To(
        &camera->gameObject(), [t] { return t->Position().x; },
        [t](float x) { t->SetPosition({x, t->Position().y}); }, toX, slideSeconds);
  }
  Raise(SlideCameraEvent(area));
}

}  // namespace purrlox
