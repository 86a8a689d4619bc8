#include "game/core/popup_animation.h"

#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"

namespace purrlox {

void PopupAnimation::OnEnable() {
  if (!_animator) _animator = gameObject().GetComponent<engine::Animator>();
  closing = false;
  if (!_animator) return;
  if (!listening) {
    listening = true;
    _animator->onEvent.AddListener([this](const std::string& name) {
      if (name == "FinishEnable") FinishEnable();
      if (name == "DisableObject") DisableObject();
    });
  }
  _animator->CrossFade(EnableAnimation, 0);
}

void PopupAnimation::OnDisable() {
  if (closing || coversScreen) SetWorldCamera(true);
  closing = false;
}

void PopupAnimation::FinishEnable() {
  if (coversScreen) SetWorldCamera(false);
}

void PopupAnimation::AnimationDisable() {
  if (closing) return;
  SetWorldCamera(true);
  if (!_animator || !gameObject().activeInHierarchy()) {
    DisableObject();
    return;
  }
  closing = true;
  _animator->CrossFade(DisableAniamtion, 0);
}

void PopupAnimation::DisableObject() {
  closing = false;
  gameObject().SetActive(false);
}

void PopupAnimation::SetWorldCamera(bool on) {
  if (engine::Camera* cam = engine().mainCamera) cam->SetEnabled(on);
}

void ClosePopup(engine::GameObject& object) {
  for (engine::GameObject* o = &object; o; o = o->Parent())
    if (auto* anim = o->GetComponent<PopupAnimation>()) {
      anim->AnimationDisable();
      return;
    }
  object.SetActive(false);
}

}  // namespace purrlox
