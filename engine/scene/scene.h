// The objects of the running game and their lifecycle. The order is coded here once:
//  - an object's components get Awake then OnEnable, in the order they were added,
//    when the object first becomes active; children follow their parent;
//  - objects built inside a batch (BeginBatch/EndBatch, used by scene builders and
//    Instantiate) are only activated at EndBatch, in creation order, so references
//    between them can be wired before any Awake runs;
//  - Start runs once per component, at the start of the next frame, before its first Update;
//  - hiding runs OnDisable and stops the component's routines; destroying is deferred
//    to the end of the frame (disabled first, then OnDestroy).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"

namespace engine {

class Engine;

// A reusable object template: a name and a function that adds components and children.
struct Prefab {
  std::string name;
  std::function<void(GameObject&)> build;
  Vec2 position{};
};

class Scene {
 public:
  explicit Scene(Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return eng; }

  // Creates an active object under `parent` (null: a root).
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Builds a copy of `prefab` under `parent` at `position` (world) and activates it.
  GameObject* Instantiate(const Prefab& prefab, GameObject* parent, Vec2 position);
  // Deferred to the end of the frame.
  void Destroy(GameObject* object);

  void BeginBatch();
  void EndBatch();

  // Counts changes to the shape and state of the interface's trees (a canvas and
  // what is below it): objects created, shown or hidden, moved to another parent or
  // sibling place, destroyed; components added, enabled or disabled. The UI hit
  // list is kept while it stays the same. Changes to world objects, and below a
  // canvas that takes no touches, do not count.
  uint64_t StructureRevision() const { return structureRevision; }
  // Notes a change to `object`; it counts when a canvas is on it or above it, and
  // none of those takes no touches.
  void NoteStructureChange(const GameObject& object);

  // Active objects only, in creation order.
  GameObject* Find(const std::string& name) const;
  template <typename T>
  T* FindObjectOfType() const {
    for (auto& o : objects)
      if (!o->destroyed && o->activeInHierarchy())
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (auto& o : objects)
      if (!o->destroyed && o->activeInHierarchy())
        for (auto& c : o->components)
          if (!c->destroyed)
            if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
    return out;
  }
  // Every live object, active or not, in creation order.
  const std::vector<std::shared_ptr<GameObject>>& Objects() const { return objects; }

  // Frame phases, called by the engine's frame loop.
  void RunStart();
  void RunUpdate();
  void RunLateUpdate();
  void FlushDestroyed();
  void BroadcastFocus(bool hasFocus);
  void BroadcastQuit();
  // Destroys at once every root object not kept on load (scene change).
  void UnloadAll();
  void DestroyEverything();

 private:
  friend class GameObject;
  friend class Component;
  void Activate(GameObject* o);
  void Deactivate(GameObject* o);
  void EnableComponent(Component* c);
  void DisableComponent(Component* c);
  void OnComponentAdded(GameObject* o, Component* c);
  void DestroyNow(GameObject* o);
  // A component takes part in Update/LateUpdate from when it is both live and started
  // until it is disabled or destroyed.
  void JoinPhases(Component* c);
  void LeavePhases(Component* c);

  // The components a per-frame phase calls: only those live and started, in the
  // order they were added, so a frame does not walk past the hidden ones (pooled
  // objects and closed popups make up most of the scene). Components may join or
  // leave while the phase runs: one that joins ahead of the walk is called this
  // frame, one that leaves before its turn is not.
  class PhaseList {
   public:
    void Insert(Component* c);
    void Erase(Component* c);
    template <typename Call>
    void Run(Call call);

   private:
    std::vector<Component*> items;  // sorted by Component::order
    uint64_t revision = 0;          // changes with every insert or erase
  };

  Engine& eng;
  std::vector<std::shared_ptr<GameObject>> objects;
  PhaseList updaters;
  PhaseList lateUpdaters;
  std::vector<Component*> startPending;
  std::vector<Component*> startRunning;  // RunStart's spare buffer
  std::vector<GameObject*> batch;
  std::vector<GameObject*> destroyQueue;
  int batchDepth = 0;
  uint64_t nextId = 1;
  uint64_t structureRevision = 0;
  uint64_t nextOrder = 1;
  bool sweepPending = false;  // destroyed objects wait to leave `objects`
  // The children an Activate/Deactivate walk visits, copied as they were when it
  // reached their parent (the hooks it calls may move them); one stack for every
  // walk, so showing and hiding objects allocates nothing.
  std::vector<GameObject*> walkStack;
  struct ChildWalk {
    ChildWalk(std::vector<GameObject*>& stack, const GameObject& parent)
        : stack(stack), begin(stack.size()) {
      stack.insert(stack.end(), parent.children.begin(), parent.children.end());
      end = stack.size();
    }
    ~ChildWalk() { stack.resize(begin); }
    ChildWalk(const ChildWalk&) = delete;
    ChildWalk& operator=(const ChildWalk&) = delete;
    std::vector<GameObject*>& stack;
    size_t begin;
    size_t end;
  };
};

}  // namespace engine
