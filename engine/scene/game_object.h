// A scene object: a name, an active flag, a place in the hierarchy, a transform and
// components. Objects are owned by their scene; hold a Ref() where an object may be
// destroyed while you still point at it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;
class Engine;

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  Transform transform;
  // Sorting/collision layer tag, free for the game to use.
  int layer = 0;
  std::string tag;

  Scene& scene() const { return *owner; }
  Engine& engine() const { return *eng; }
  uint64_t Id() const { return id; }

  bool activeSelf() const { return active; }
  bool activeInHierarchy() const { return inHierarchy; }
  // Shows or hides the object; hiding disables every component below it and stops their routines.
  void SetActive(bool value);
  bool IsDestroyed() const { return destroyed; }
  std::weak_ptr<GameObject> Ref() { return weak_from_this(); }

  GameObject* Parent() const { return parent; }
  const std::vector<GameObject*>& Children() const { return children; }
  // Moves the object under `newParent` (null: a root). Keeps the world position when asked.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  // The place among the parent's children, which is also the drawing and list order (0 for a root).
  int GetSiblingIndex() const;
  // Moves the object to place `index` among its parent's children; a place past the end means the last.
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }
  // A direct child by name, or a path "a/b/c" of child names.
  GameObject* FindChild(const std::string& path) const;

  // Kept when another scene is loaded (applies to a root object and its children).
  void DontDestroyOnLoad() { keepOnLoad = true; }
  bool IsKeptOnLoad() const;

  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    raw->wantsUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    raw->wantsLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    Attach(std::move(c));
    return raw;
  }

  template <typename T>
  T* GetComponent() const {
    for (auto& c : components)
      if (!c->destroyed)
        if (auto* t = ComponentAs<T>(c.get())) return t;
    return nullptr;
  }
  // Searches this object then its children depth-first; inactive ones only when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* ch : children)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components)
      if (!c->destroyed)
        if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    for (auto* ch : children) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

 private:
  friend class Scene;
  void Attach(std::unique_ptr<Component> c);
  // Brings `inHierarchy` up to date after this object's flag or parent changed,
  // and below it as far as the answer changes.
  void RefreshHierarchy();

  Scene* owner;
  Engine* eng;
  uint64_t id = 0;
  bool active = true;
  bool inHierarchy = true;  // active, and so is every parent: asked far more often than it changes
  bool destroyed = false;
  bool pendingDestroy = false;
  bool keepOnLoad = false;
  bool hasCanvas = false;  // a canvas is among the components (structure changes below it count)
  GameObject* parent = nullptr;
  std::vector<GameObject*> children;
  std::vector<std::unique_ptr<Component>> components;
};

}  // namespace engine
