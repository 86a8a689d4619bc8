/*
 * Owns the game objects and drives their components' lives. Activate, or OnComponentAdded outside
 * a batch, wakes and enables a component, which then waits in startPending until RunStart calls
 * Start and puts it in the update lists. Destroy only queues an object; FlushDestroyed has
 * DestroyNow run its hooks and unlink it, then drops it from the scene. Hooks may add, hide or
 * destroy objects during a walk, so walks copy their lists, go by index or test flags again.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/engine.h"

namespace engine {

Scene::Scene(Engine& engine) : eng(engine) {}

// The teardown calls the engine's routines and events, so both must still be alive here.
Scene::~Scene() { DestroyEverything(); }

// Raises structureRevision only if the object or an ancestor has a canvas and none of those
// canvases refuses touches. The walk goes up to the root before counting, since an outer canvas
// can overrule an inner one.
void Scene::NoteStructureChange(const GameObject& object) {
  bool underCanvas = false;
  for (const GameObject* o = &object; o; o = o->parent) {
    if (!o->hasCanvas) continue;
    for (const auto& c : o->components)
      if (c->Role() == ComponentRole::Canvas) {
        if (c->TakesNoTouches()) return;  // raycasts never look below it
        underCanvas = true;
      }
  }
  if (underCanvas) ++structureRevision;
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  auto o = std::make_shared<GameObject>(*this, std::move(name));
  o->id = nextId++;
  GameObject* raw = o.get();
  objects.push_back(std::move(o));
  if (parent) {
    NoteStructureChange(*parent);
    raw->parent = parent;
    parent->children.push_back(raw);
    // inHierarchy starts true; under a hidden parent this turns it false, which keeps the new
    // object's components asleep until the parent is shown.
    raw->RefreshHierarchy();
  }
  if (batchDepth > 0) batch.push_back(raw);
  return raw;
}

// Objects built here do not wake while build runs, so their Awake finds the whole tree in place.
// Inside an outer batch they wait for that one to close, and the returned object may not be awake
// yet.
GameObject* Scene::Instantiate(const Prefab& prefab, GameObject* parent, Vec2 position) {
  BeginBatch();
  GameObject* o = CreateObject(prefab.name, parent);
  o->transform.SetPosition(position);
  if (prefab.build) prefab.build(*o);
  EndBatch();
  return o;
}

void Scene::BeginBatch() { ++batchDepth; }

void Scene::EndBatch() {
  if (batchDepth == 0 || --batchDepth > 0) return;
  std::vector<GameObject*> created;
  // Emptied before the walk, so an Awake that opens its own batch starts with a fresh list.
  created.swap(batch);
  // Only roots of the batch (or objects whose parent was not in it) start the walk;
  // Activate visits children itself.
  for (GameObject* o : created) {
    if (o->destroyed) continue;
    bool parentInBatch = o->parent && std::find(created.begin(), created.end(), o->parent) != created.end();
    if (!parentInBatch && o->activeInHierarchy()) Activate(o);
  }
}

void Scene::OnComponentAdded(GameObject* o, Component* c) {
  // Numbers only rise, which gives PhaseList a unique sort key.
  c->order = nextOrder++;
  // An object created in the open batch wakes in EndBatch; one that is older gets Awake at once if
  // it is active.
  if (batchDepth > 0 && std::find(batch.begin(), batch.end(), o) != batch.end()) return;
  if (!o->activeInHierarchy()) return;
  c->awoken = true;
  c->Awake();
  if (c->enabledSelf && !c->destroyed && o->activeInHierarchy()) EnableComponent(c);
}

void Scene::Activate(GameObject* o) {
  if (o->destroyed) return;
  // The size is read again each turn, because Awake may add components to this object.
  for (size_t i = 0; i < o->components.size(); ++i) {
    Component* c = o->components[i].get();
    if (c->destroyed) continue;
    if (!c->awoken) {
      // Set before the call, so hiding and showing the object inside Awake does not run Awake
      // twice.
      c->awoken = true;
      c->Awake();
    }
    if (!o->activeInHierarchy()) return;  // Awake hid the object
    if (c->enabledSelf && !c->live) EnableComponent(c);
  }
  ChildWalk kids(walkStack, *o);
  for (size_t i = kids.begin; i < kids.end; ++i) {
    GameObject* ch = walkStack[i];
    if (ch->active && !ch->destroyed && o->activeInHierarchy()) Activate(ch);
  }
}

// Callers bring inHierarchy up to date first, so OnDisable sees a hidden object and StartCoroutine
// refuses new routines.
void Scene::Deactivate(GameObject* o) {
  for (size_t i = 0; i < o->components.size(); ++i) {
    Component* c = o->components[i].get();
    if (c->live) DisableComponent(c);
    // Done for components that are not live as well: a disabled one may still have routines
    // running.
    eng.routines.StopAll(c);
  }
  ChildWalk kids(walkStack, *o);
  for (size_t i = kids.begin; i < kids.end; ++i) {
    GameObject* ch = walkStack[i];
    // A child whose own flag is off was hidden already, and so was everything below it.
    if (ch->active) Deactivate(ch);
  }
}

void Scene::EnableComponent(Component* c) {
  if (c->live || c->destroyed) return;
  c->live = true;
  NoteStructureChange(*c->owner);
  // A component that has not started is only queued. DisableComponent leaves it in startPending,
  // so the search prevents a second entry when it is enabled again.
  if (c->started)
    JoinPhases(c);
  else if (std::find(startPending.begin(), startPending.end(), c) == startPending.end())
    startPending.push_back(c);
  c->OnEnable();
}

void Scene::DisableComponent(Component* c) {
  if (!c->live) return;
  c->live = false;
  LeavePhases(c);
  NoteStructureChange(*c->owner);
  c->OnDisable();
}

void Scene::RunStart() {
  if (startPending.empty()) return;
  // The list is walked from a second buffer (a Start may enable more components,
  // which join startPending); both keep their capacity, so a steady frame
  // allocates nothing.
  std::vector<Component*> pending;
  pending.swap(startRunning);
  pending.swap(startPending);
  for (size_t i = 0; i < pending.size(); ++i) {
    Component* c = pending[i];
    if (c->destroyed || c->started) continue;
    // Disabled again before its first frame: enabling it lists it again.
    if (!c->live) continue;
    // Both steps come before Start: if Start disables its own component, LeavePhases must find it
    // in the lists, or it would be updated while disabled.
    c->started = true;
    JoinPhases(c);
    c->Start();
  }
  pending.clear();
  startRunning.swap(pending);
}

void Scene::JoinPhases(Component* c) {
  if (c->wantsUpdate) updaters.Insert(c);
  if (c->wantsLateUpdate) lateUpdaters.Insert(c);
}

void Scene::LeavePhases(Component* c) {
  if (c->wantsUpdate) updaters.Erase(c);
  if (c->wantsLateUpdate) lateUpdaters.Erase(c);
}

void Scene::PhaseList::Insert(Component* c) {
  auto it = std::lower_bound(items.begin(), items.end(), c->order,
                             [](const Component* a, uint64_t order) { return a->order < order; });
  if (it != items.end() && *it == c) return;
  items.insert(it, c);
  ++revision;
}

void Scene::PhaseList::Erase(Component* c) {
  auto it = std::lower_bound(items.begin(), items.end(), c->order,
                             [](const Component* a, uint64_t order) { return a->order < order; });
  if (it == items.end() || *it != c) return;
  items.erase(it);
  ++revision;
}

// Calls the components in order while letting those calls edit the list. With orders 3, 5, 8, if 5
// erases 3 the list becomes 5, 8 and the walk goes on at 8, which a plain ++i would skip. An
// inserted 4 waits for the next run, while an inserted 9 is still reached in this one.
template <typename Call>
void Scene::PhaseList::Run(Call call) {
  size_t i = 0;
  while (i < items.size()) {
    Component* c = items[i];
    const uint64_t at = c->order;  // c may be gone once it returns (a scene load)
    const uint64_t seen = revision;
    call(c);
    // The list changed under the walk: go on after c's place.
    if (revision == seen)
      ++i;
    else
      i = static_cast<size_t>(
          std::upper_bound(items.begin(), items.end(), at,
                           [](uint64_t order, const Component* a) { return order < a->order; }) -
          items.begin());
  }
}

void Scene::RunUpdate() {
  updaters.Run([](Component* c) { c->Update(); });
}

void Scene::RunLateUpdate() {
  lateUpdaters.Run([](Component* c) { c->LateUpdate(); });
}

void Scene::Destroy(GameObject* o) {
  if (!o || o->destroyed || o->pendingDestroy) return;
  // Keeps a second Destroy from queueing the object again. Until FlushDestroyed it stays active
  // and is still updated.
  o->pendingDestroy = true;
  destroyQueue.push_back(o);
}

void Scene::DestroyNow(GameObject* o) {
  if (o->destroyed) return;
  NoteStructureChange(*o);
  // Hiding first gives the live components of the whole subtree their OnDisable before the first
  // OnDestroy.
  if (o->activeInHierarchy()) {
    o->active = false;
    o->RefreshHierarchy();
    Deactivate(o);
  }
  // A copy, because each child erases itself from o->children.
  std::vector<GameObject*> kids = o->children;
  for (GameObject* ch : kids) DestroyNow(ch);
  for (auto& c : o->components) {
    if (c->awoken) c->OnDestroy();
    c->destroyed = true;
    c->live = false;
    LeavePhases(c.get());
    eng.routines.StopAll(c.get());
    eng.events.UnsubscribeOwner(c.get());
    // The list holds raw pointers, so an entry left here would dangle once FlushDestroyed releases
    // the object.
    startPending.erase(std::remove(startPending.begin(), startPending.end(), c.get()), startPending.end());
  }
  o->destroyed = true;
  NoteStructureChange(*o);
  if (o->parent) {
    auto& sib = o->parent->children;
    sib.erase(std::remove(sib.begin(), sib.end(), o), sib.end());
    o->parent = nullptr;
    o->RefreshHierarchy();
  }
  sweepPending = true;
}

void Scene::FlushDestroyed() {
  if (destroyQueue.empty() && !sweepPending) return;
  // Repeats because the hooks may queue more objects. A queued child whose parent went first is
  // already destroyed, and DestroyNow returns at once.
  while (!destroyQueue.empty()) {
    std::vector<GameObject*> q;
    q.swap(destroyQueue);
    for (GameObject* o : q) DestroyNow(o);
  }
  objects.erase(std::remove_if(objects.begin(), objects.end(), [](auto& o) { return o->destroyed; }), objects.end());
  sweepPending = false;
}

void Scene::BroadcastFocus(bool hasFocus) {
  // Collected first, since a hook may create objects and reallocate the vector. A component
  // disabled by an earlier hook is still called.
  std::vector<Component*> live;
  for (auto& o : objects)
    for (auto& c : o->components)
      if (c->live) live.push_back(c.get());
  for (Component* c : live)
    if (!c->destroyed) c->OnApplicationFocus(hasFocus);
}

void Scene::BroadcastQuit() {
  std::vector<Component*> live;
  for (auto& o : objects)
    for (auto& c : o->components)
      if (c->live) live.push_back(c.get());
  for (Component* c : live)
    if (!c->destroyed) c->OnApplicationQuit();
}

void Scene::UnloadAll() {
  std::vector<GameObject*> roots;
  // Only a root's own keep flag counts here: DestroyNow takes the children along whatever theirs
  // says.
  for (auto& o : objects)
    if (!o->parent && !o->destroyed && !o->IsKeptOnLoad()) roots.push_back(o.get());
  for (GameObject* r : roots) DestroyNow(r);
  FlushDestroyed();
}

// Unlike UnloadAll, this takes the objects marked as kept too.
void Scene::DestroyEverything() {
  std::vector<GameObject*> roots;
  for (auto& o : objects)
    if (!o->parent && !o->destroyed) roots.push_back(o.get());
  for (GameObject* r : roots) DestroyNow(r);
  FlushDestroyed();
}

}  // namespace engine

namespace engine {

// A linear search in creation order: the first active match wins, and hidden objects are not
// found.
GameObject* Scene::Find(const std::string& name) const {
  for (auto& o : objects)
    if (!o->destroyed && o->name == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

}  // namespace engine
