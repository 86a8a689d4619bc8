#include "game/garden/camera_effect.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "game/persistence/settings_keys.h"

namespace purrlox {

namespace {
constexpr const char* kDimRoutine = "Dim";
}

void CameraEffect::Awake() {
  if (!cameraEffect) cameraEffect = gameObject().GetComponent<engine::Camera>();
}

void CameraEffect::OnEnable() {
  SubscribeEvents<MMFinishMoveCatEvent, MMMergeCatEvent, MMMoveCatEvent, MMAssignCatToSpotEvent>();
}

void CameraEffect::OnDisable() { UnsubscribeAllEvents(); }

void CameraEffect::OnMMEvent(const MMMoveCatEvent&) {
  // The player asked for no screen-wide dimming.
  if (engine().settings.GetInt(PrefKey::ReduceMotion, 0) == 1) return;
  StopCoroutine(kDimRoutine);
  StartCoroutine(kDimRoutine, Dim());
}

void CameraEffect::Restore() {
  if (cameraEffect) cameraEffect->brightness = 1;
  StopCoroutine(kDimRoutine);
}

engine::Routine CameraEffect::Dim() {
  if (!cameraEffect) co_return;
  cameraEffect->brightness = 1;
  while (true) {
    co_await engine::EndOfFrame();
    cameraEffect->brightness -= kDimStep;
    if (cameraEffect->brightness <= kDimmed) break;
  }
  cameraEffect->brightness = kDimmed;
}

}  // namespace purrlox
