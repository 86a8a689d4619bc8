#include "engine/input/input_system.h"

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

void InputSystem::QueuePointer(PointerPhase phase, Vec2 screen, int pointerId) {
  queue.push_back({phase, screen, pointerId});
}

Vec2 InputSystem::PointerWorld() const {
  return eng.mainCamera ? eng.mainCamera->ScreenToWorld(pointer) : pointer;
}

// The raycast fills a buffer kept between calls (drag handlers ask on every move);
// a call made from inside a raycast gets a fresh one.
bool InputSystem::IsPointerOverUI(Vec2 screen) const {
  if (!uiRaycaster) return false;
  std::vector<GameObject*> hits;
  hits.swap(hitScratch);
  uiRaycaster(screen, hits);
  const bool over = !hits.empty();
  hits.clear();
  hitScratch.swap(hits);
  return over;
}

GameObject* InputSystem::UiHandlerUnder(Vec2 screen) const {
  if (!uiRaycaster) return nullptr;
  std::vector<GameObject*> hits;
  hits.swap(hitScratch);
  uiRaycaster(screen, hits);
  GameObject* handler = TopHandler(hits);
  hits.clear();
  hitScratch.swap(hits);
  return handler;
}

GameObject* InputSystem::TopHandler(const std::vector<GameObject*>& hits) {
  // The topmost element takes the press; it goes to the nearest object up its
  // hierarchy that handles pointers (a button's label passes it to the button).
  if (hits.empty()) return nullptr;
  for (GameObject* o = hits.front(); o; o = o->Parent())
    for (auto& c : o->Components())
      if (c->isActiveAndEnabled() && c->HandlesPointer()) return o;
  return nullptr;
}

GameObject* InputSystem::WorldRaycast(Vec2 world) const {
  GameObject* best = nullptr;
  long long bestKey = 0;
  for (auto* col : eng.scene.FindObjectsOfType<Collider2D>()) {
    if (!col->isActiveAndEnabled() || !col->OverlapPoint(world)) continue;
    GameObject& o = col->gameObject();
    auto* sr = o.GetComponentInChildren<SpriteRenderer>();
    long long key = sr ? sr->SortKey() : 0;
    if (!best || key >= bestKey) {  // later objects draw on top at equal keys
      best = &o;
      bestKey = key;
    }
  }
  return best;
}

void InputSystem::Deliver(const std::weak_ptr<GameObject>& target, const PointerEvent& e, int which) {
  auto o = target.lock();
  if (!o || o->IsDestroyed()) return;
  std::vector<Component*> comps;
  comps.swap(deliverScratch);
  for (auto& c : o->Components())
    if (c->isActiveAndEnabled()) comps.push_back(c.get());
  for (Component* c : comps) {
    if (!c->isActiveAndEnabled()) continue;
    switch (which) {
      case 0: c->OnPointerDown(e); break;
      case 1: c->OnDrag(e); break;
      case 2: c->OnPointerUp(e); break;
      case 3: c->OnPointerClick(e); break;
    }
  }
  comps.clear();
  deliverScratch.swap(comps);
}

void InputSystem::Dispatch() {
  if (queue.empty()) return;
  std::vector<Queued> q;
  q.swap(dispatchScratch);
  q.swap(queue);
  for (const Queued& in : q) {
    pointer = in.screen;
    PointerEvent e{in.phase, in.screen, PointerWorld(), in.id};
    switch (in.phase) {
      case PointerPhase::Down: {
        pressed = true;
        GameObject* ui = UiHandlerUnder(in.screen);
        pressedUi = ui ? ui->Ref() : std::weak_ptr<GameObject>{};
        GameObject* world = WorldRaycast(e.worldPosition);
        pressedWorld = world ? world->Ref() : std::weak_ptr<GameObject>{};
        Deliver(pressedUi, e, 0);
        Deliver(pressedWorld, e, 0);
        break;
      }
      case PointerPhase::Move:
        if (!pressed) break;
        Deliver(pressedUi, e, 1);
        Deliver(pressedWorld, e, 1);
        break;
      case PointerPhase::Up: {
        if (!pressed) break;
        pressed = false;
        auto ui = pressedUi, world = pressedWorld;
        pressedUi.reset();
        pressedWorld.reset();
        Deliver(ui, e, 2);
        Deliver(world, e, 2);
        if (auto u = ui.lock(); u && UiHandlerUnder(in.screen) == u.get()) Deliver(ui, e, 3);
        if (auto w = world.lock(); w && WorldRaycast(e.worldPosition) == w.get()) Deliver(world, e, 3);
        break;
      }
    }
  }
  q.clear();
  dispatchScratch.swap(q);
}

}  // namespace engine
