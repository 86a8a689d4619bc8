#include "engine/input/input_system.h"

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

void InputSystem::QueuePointer(PointerPhase phase, Vec2 screen, int pointerId) {
  queue.push_back({phase, screen, pointerId});
}

void InputSystem::QueueKey(Key key) {
  Queued q{PointerPhase::Down, pointer, 0};
  q.key = key;
  q.isKey = true;
  queue.push_back(q);
}

void InputSystem::QueueScroll(Vec2 screen, float notches) { queue.push_back({PointerPhase::Scroll, screen, 0, notches}); }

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

InputSystem::UiProbe InputSystem::ProbeUi(Vec2 screen) const {
  if (!uiRaycaster) return {};
  std::vector<GameObject*> hits;
  hits.swap(hitScratch);
  uiRaycaster(screen, hits);
  UiProbe probe{TopHandler(hits), !hits.empty() && hits.back() == nullptr};
  hits.clear();
  hitScratch.swap(hits);
  return probe;
}

GameObject* InputSystem::TopHandler(const std::vector<GameObject*>& hits) {
  // The topmost element takes the press; it goes to the nearest object up its
  // hierarchy that handles pointers (a button's label passes it to the button).
  // A popup's backdrop takes it and hands it to nobody.
  if (hits.empty()) return nullptr;
  for (GameObject* o = hits.front(); o; o = o->Parent())
    for (auto& c : o->Components())
      if (c->isActiveAndEnabled() && c->HandlesPointer()) return o;
  return nullptr;
}

GameObject* InputSystem::UiScrollerUnder(Vec2 screen) const {
  if (!uiRaycaster) return nullptr;
  std::vector<GameObject*> hits;
  hits.swap(hitScratch);
  uiRaycaster(screen, hits);
  GameObject* found = nullptr;
  for (GameObject* hit : hits) {
    for (GameObject* o = hit; o && !found; o = o->Parent())
      for (auto& c : o->Components())
        if (c->isActiveAndEnabled() && c->HandlesScroll()) {
          found = o;
          break;
        }
    if (found) break;
  }
  hits.clear();
  hitScratch.swap(hits);
  return found;
}

GameObject* InputSystem::WorldRaycast(Vec2 world) const {
  GameObject* best = nullptr;
  long long bestKey = 0;
  // The enabled colliders only; the topmost sprite wins, and at equal keys the object
  // made later (it draws on top).
  for (const Collider2D* c : Collider2D::Enabled(eng)) {
    GameObject& o = c->gameObject();
    if (!c->isActiveAndEnabled() || o.IsDestroyed() || !c->OverlapPoint(world)) continue;
    auto* sr = o.GetComponentInChildren<SpriteRenderer>();
    long long key = sr ? sr->SortKey() : 0;
    if (!best || key > bestKey || (key == bestKey && o.Id() >= best->Id())) {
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
      case 4: if (c->HandlesScroll()) c->OnScroll(e); break;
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
    if (in.isKey) {
      eng.events.Raise(KeyPressEvent{in.key});
      continue;
    }
    pointer = in.screen;
    PointerEvent e{in.phase, in.screen, PointerWorld(), in.id, in.scroll};
    switch (in.phase) {
      case PointerPhase::Scroll: {
        GameObject* list = UiScrollerUnder(in.screen);
        Deliver(list ? list->Ref() : std::weak_ptr<GameObject>{}, e, 4);
        break;
      }
      case PointerPhase::Down: {
        pressed = true;
        const UiProbe under = ProbeUi(in.screen);
        pressedUi = under.handler ? under.handler->Ref() : std::weak_ptr<GameObject>{};
        GameObject* world = under.worldBlocked ? nullptr : WorldRaycast(e.worldPosition);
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
        // A click where the press began; the handlers of the release may have changed the UI.
        if (ui.expired() && world.expired()) break;
        const UiProbe under = ProbeUi(in.screen);
        if (auto u = ui.lock(); u && under.handler == u.get()) Deliver(ui, e, 3);
        // A popup open at the release keeps it from the world, and so does one the UI click just opened.
        const bool blocked = under.worldBlocked || (!ui.expired() && ProbeUi(in.screen).worldBlocked);
        if (auto w = world.lock(); w && !blocked && WorldRaycast(e.worldPosition) == w.get()) Deliver(world, e, 3);
        break;
      }
    }
  }
  q.clear();
  dispatchScratch.swap(q);
}

}  // namespace engine
