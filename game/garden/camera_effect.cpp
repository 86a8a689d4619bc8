/*
 * Fades the camera's brightness with one named coroutine. Enabling subscribes to the four cat
 * events and disabling drops them. A move starts the fade; the other three end it through Restore.
 */
#include "game/garden/camera_effect.h"

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/parts.h"
#include "game/persistence/settings_keys.h"

namespace purrlox {

namespace {
constexpr const char* kDimRoutine = "Dim";
}

void CameraEffect::Awake() {
  engine::CheckParts(*this, "CameraEffect", {{"cameraEffect", parts.cameraEffect}});
}

void CameraEffect::OnEnable() {
  SubscribeEvents<MMFinishMoveCatEvent, MMMergeCatEvent, MMMoveCatEvent, MMAssignCatToSpotEvent>();
}

void CameraEffect::OnDisable() { UnsubscribeAllEvents(); }

void CameraEffect::OnMMEvent(const MMMoveCatEvent&) {
  // The player asked for no screen-wide dimming.
  if (engine().settings.GetInt(PrefKey::ReduceMotion, 0) == 1) return;
  // Ends a fade still running, so that two never subtract from the same brightness.
  StopCoroutine(kDimRoutine);
  StartCoroutine(kDimRoutine, Dim());
}

void CameraEffect::Restore() {
  parts.cameraEffect->brightness = 1;
  StopCoroutine(kDimRoutine);
}

// Takes one step a frame: ten steps leave 0.40, the eleventh gives 0.34, which is under the limit,
// and the value is then set to exactly 0.35.
engine::Routine CameraEffect::Dim() {
  engine::Camera& camera = *parts.cameraEffect;
  camera.brightness = 1;
  while (true) {
    co_await engine::EndOfFrame();
    camera.brightness -= kDimStep;
    if (camera.brightness <= kDimmed) break;
  }
  camera.brightness = kDimmed;
}

}  // namespace purrlox
