/*
 * Opens and closes a popup through animations whose events drive the next step. The FinishEnable
 * event turns the world camera off when the popup covers the screen; AnimationDisable turns it on
 * again before the closing animation plays, and the DisableObject event then hides the object.
 */
#include "game/core/popup_animation.h"

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/parts.h"

namespace purrlox {

void PopupAnimation::Awake() {
  if (!engine::CheckParts(*this, "PopupAnimation", {{"animator", parts.animator}})) return;
  parts.animator->onEvent.AddListener([this](const std::string& name) {
    if (name == "FinishEnable") FinishEnable();
    if (name == "DisableObject") DisableObject();
  });
}

void PopupAnimation::OnEnable() {
  closing = false;
  parts.animator->CrossFade(EnableAnimation, 0);
}

void PopupAnimation::OnDisable() {
  // A popup can also be hidden directly, without AnimationDisable, and the camera must still come
  // back on.
  if (closing || coversScreen) SetWorldCamera(true);
  closing = false;
}

void PopupAnimation::FinishEnable() {
  if (coversScreen) SetWorldCamera(false);
}

void PopupAnimation::AnimationDisable() {
  if (closing) return;
  SetWorldCamera(true);
  // Hidden, or half-wired with no animator to play: the popup goes at once.
  if (!isActiveAndEnabled()) {
    DisableObject();
    return;
  }
  closing = true;
  parts.animator->CrossFade(DisableAniamtion, 0);
}

void PopupAnimation::DisableObject() {
  closing = false;
  gameObject().SetActive(false);
}

void PopupAnimation::SetWorldCamera(bool on) {
  if (engine::Camera* cam = engine().mainCamera) cam->SetEnabled(on);
}

void ClosePopup(engine::GameObject& object) {
  // The nearest popup going upwards wins, so one nested inside another closes alone.
  for (engine::GameObject* o = &object; o; o = o->Parent())
    if (auto* anim = o->GetComponent<PopupAnimation>()) {
      anim->AnimationDisable();
      return;
    }
  object.SetActive(false);
}

}  // namespace purrlox
