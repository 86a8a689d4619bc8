/*
 * Keeps the object tree and the cached inHierarchy flags in step. A new flag or parent is stored
 * first, RefreshHierarchy carries the result down, and the scene's Activate or Deactivate runs the
 * hooks last, only when the object's effective visibility changed. Parent and child links are raw
 * pointers that must be edited as a pair.
 */
#include "engine/scene/game_object.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), transform(*this), owner(&scene), eng(&scene.engine()) {}

GameObject::~GameObject() = default;

void GameObject::RefreshHierarchy() {
  const bool now = active && (!parent || parent->inHierarchy);
  // When this object's answer is unchanged, the answers below it are too, so the walk stops here.
  if (now == inHierarchy) return;
  inHierarchy = now;
  for (GameObject* ch : children) ch->RefreshHierarchy();
}

bool GameObject::IsKeptOnLoad() const {
  for (const GameObject* o = this; o; o = o->parent)
    if (o->keepOnLoad) return true;
  return false;
}

void GameObject::SetActive(bool value) {
  if (active == value || destroyed) return;
  bool was = activeInHierarchy();
  active = value;
  RefreshHierarchy();
  owner->NoteStructureChange(*this);
  bool now = activeInHierarchy();
  // Under a hidden parent both are false: the flag is stored, but no hook runs.
  if (was == now) return;
  if (now)
    owner->Activate(this);
  else
    owner->Deactivate(this);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent || newParent == this) return;
  for (GameObject* p = newParent; p; p = p->parent)
    if (p == this) return;  // would make a cycle
  Vec2 world = transform.Position();
  bool was = activeInHierarchy();
  // Noted before and after the move, because the old and the new parent may be under different
  // canvases.
  owner->NoteStructureChange(*this);
  if (parent) {
    auto& sib = parent->children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent = newParent;
  if (parent) parent->children.push_back(this);
  RefreshHierarchy();
  owner->NoteStructureChange(*this);
  if (worldPositionStays) transform.SetPosition(world);
  bool now = activeInHierarchy();
  if (was != now) {
    if (now)
      owner->Activate(this);
    else
      owner->Deactivate(this);
  }
}

int GameObject::GetSiblingIndex() const {
  if (!parent) return 0;
  auto& sib = parent->children;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void GameObject::SetSiblingIndex(int index) {
  if (!parent) return;
  auto& sib = parent->children;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // The limit is the size after removal: in [A, B, C], moving A to 1 gives [B, A, C], while 9 is
  // clamped to 2 and gives [B, C, A].
  const auto at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(sib.size())));
  sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(at), this);
  owner->NoteStructureChange(*this);
}

GameObject* GameObject::FindChild(const std::string& path) const {
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  for (auto* c : children) {
    if (c->name != first || c->destroyed) continue;
    if (slash == std::string::npos) return c;
    // A failed search goes on to later siblings of the same name, so "a/b" can find b under a
    // second a.
    if (auto* deeper = c->FindChild(path.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->owner = this;
  c->eng = eng;
  // Must precede NoteStructureChange, which passes over objects without this flag.
  if (c->Role() == ComponentRole::Canvas) hasCanvas = true;
  Component* raw = c.get();
  components.push_back(std::move(c));
  owner->NoteStructureChange(*this);
  owner->OnComponentAdded(this, raw);
}

}  // namespace engine
