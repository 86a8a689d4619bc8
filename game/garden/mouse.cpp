/*
 * Plays one visit of the mouse at a time. ShowMouse opens it, Update measures it, and either the
 * timeout or a catch closes it through HideMouse, which also puts the controller back to its empty
 * state with a new waiting time. isShow marks the visit as running and gates both the clock and
 * the catch.
 */
#include "game/garden/mouse.h"

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/parts.h"
#include "game/garden/mouse_controller.h"
#include "game/social/facebook_tracking.h"
#include "game/core/sound_controller.h"

namespace purrlox {

namespace {
constexpr const char* kPopSound = "Mouse_Squeak";
constexpr const char* kCatchSound = "Cat_Hand";
}  // namespace

void Mouse::Awake() {
  if (!engine::CheckParts(*this, "Mouse",
                          {{"skeletonAnimation", parts.skeletonAnimation},
                           {"boxCollider", parts.boxCollider},
                           {"particle", parts.particle},
                           {"catchPopup", parts.catchPopup}}))
    return;
  // A mouse brought out before it woke keeps its tap target.
  if (!isShow) parts.boxCollider->SetEnabled(false);
}

void Mouse::ShowMouse(float x, float y, float) {
  // A shrink still running from the last visit would otherwise keep pulling the new mouse's scale
  // to zero.
  shrink.Kill();
  parts.skeletonAnimation->SetVisible(true);
  parts.boxCollider->SetEnabled(true);
  transform().SetPosition({x, y});
  transform().localScale = {kShownScale, kShownScale};
  StartAnimation();
  isShow = true;
  showTime = 0;
  // Switched off first so that a burst still active starts over.
  parts.particle->SetActive(false);
  parts.particle->SetActive(true);
  if (auto* sound = SoundController::instance(engine())) sound->PlaySFX(kPopSound);
  FacebookTracking::SendEvent(engine(), "OFFER_CAT_MAINSCREEN_Tapped");
}

void Mouse::StartAnimation() {
  parts.skeletonAnimation->SetAnimation(0, "xuathien", false);
  parts.skeletonAnimation->AddAnimation(0, "lap", true, 0);
}

void Mouse::Update() {
  if (!isShow) return;
  showTime += engine().time.deltaTime;
  if (showTime > kShowTime) HideMouse();
}

void Mouse::HideMouse() {
  isShow = false;
  parts.skeletonAnimation->SetVisible(false);
  // Gone at once: nothing left to tap while it shrinks, or to cover a bag laid in its place.
  parts.boxCollider->SetEnabled(false);
  shrink.Kill();
  shrink = engine().tweens.Scale(gameObject(), {0, 0}, kHideTime).SetEase(engine::Ease::OutBack);
  parts.particle->SetActive(false);
  // This also hides the gold bag and clears the doubling, so a bag may be laid only after the
  // mouse has hidden.
  if (MouseController* controller = MouseController::instance(engine())) controller->ChangeToNoneType();
}

void Mouse::OnPointerDown(const engine::PointerEvent&) {
  if (engine().input.IsPointerOverUI(engine().input.PointerScreen())) return;
  ClickMouse();
}

void Mouse::ClickMouse() {
  // A mouse already on its way down is gone: it can no longer be caught.
  if (!isShow) return;
  // Hiding comes first: it resets the controller, and the open popup then keeps the next mouse
  // from coming out.
  HideMouse();
  if (auto* sound = SoundController::instance(engine())) sound->PlaySFX(kCatchSound);
  parts.catchPopup->SetActive(true);
  FacebookTracking::SendEvent(engine(), "CATCHMOUSE_TAPPED");
}

}  // namespace purrlox
