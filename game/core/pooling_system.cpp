/*
 * Keeps shown and hidden copies of each configured prefab and moves them between two lists per
 * pool ID. Awake fills mainPool with hidden copies; CreateNewObjectInPool shows the copy at the
 * front of the hidden list, or builds a new one. Hiding a handed-out object runs its helper's
 * OnDisable, whose listener calls InActiveObject and puts the object back in the hidden list.
 * AutoDestroy works beside this: with isDeactive set it hides its object after a delay, which for
 * a pooled object is a return.
 */
#include "game/core/pooling_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/engine.h"

namespace purrlox {
using engine::Debug::Log;
using engine::GameObject;

void HelpPoolObject::OnDisable() {
  if (!disableMode) return;
  // Cleared before the listeners run, so hiding the object again reports nothing until it has been
  // handed out once more.
  disableMode = false;
  // The loop runs over a copy, so a listener that adds to InActive cannot invalidate the
  // iteration.
  auto listeners = InActive;
  for (auto& l : listeners) l(&gameObject());
}

void PoolingSystem::Awake() { PrepareListPoolObject(); }

void PoolingSystem::PrepareListPoolObject() {
  mainPool.clear();
  if (poolObjects.empty()) {
    Log("No Pool Object");
    return;
  }
  for (auto& pool : poolObjects) {
    // When two configured pools share an ID, the later one replaces the earlier in mainPool.
    if (auto made = PopulatePoolObject(pool)) mainPool[pool.ID] = std::move(*made);
  }
}

PooledObject PoolingSystem::MakeCopy(PoolObject& pool) {
  GameObject* o = engine().scene.Instantiate(*pool.prefab, &gameObject(), pool.prefab->position);
  HelpPoolObject* helper = AddHelperPool(o, pool.ID);
  return {o->Ref(), helper};
}

std::optional<PoolObject> PoolingSystem::PopulatePoolObject(PoolObject& pool) {
  if (pool.ID == PoolID::None) {
    Log("No ID");
    return std::nullopt;
  }
  if (!pool.prefab) {
    Log("pool template is missing");
    return std::nullopt;
  }
  PoolObject made;
  made.ID = pool.ID;
  made.prefab = pool.prefab;
  made.startValue = pool.startValue;
  // A startValue of 3 makes three hidden copies; zero or less makes none, and the pool then grows
  // on demand.
  for (int i = 0; i < pool.startValue; ++i) {
    PooledObject copy = MakeCopy(made);
    // Hidden before it ever starts, so this hiding does not count as a return.
    copy.object.lock()->SetActive(false);
    made.inActiveList.push_back(std::move(copy));
  }
  return made;
}

HelpPoolObject* PoolingSystem::AddHelperPool(GameObject* object, PoolID type) {
  auto* helper = object->GetComponent<HelpPoolObject>();
  if (!helper) helper = object->AddComponent<HelpPoolObject>();
  helper->Type = type;
  // The listener captures this, so the pooling system must still exist whenever a handed-out copy
  // is hidden.
  helper->InActive.push_back([this](GameObject* o) { InActiveObject(o); });
  return helper;
}

GameObject* PoolingSystem::CreateNewObjectInPool(PoolID type) {
  auto it = mainPool.find(type);
  if (it == mainPool.end() || !it->second.prefab) {
    Log("No pool object was created");
    return nullptr;
  }
  PoolObject& pool = it->second;
  GameObject* o = nullptr;
  if (!pool.inActiveList.empty()) {
    auto first = pool.inActiveList.front().object.lock();
    if (first && !first->IsDestroyed()) {
      // The helper and the object are read before the erase, which removes the entry that holds
      // them.
      HelpPoolObject* helper = pool.inActiveList.front().helper;
      o = first.get();
      pool.inActiveList.erase(pool.inActiveList.begin());
      o->SetActive(true);
      o->transform.SetPosition(pool.prefab->position);
      pool.activeList.push_back(o);
      // From now on hiding it gives it back.
      helper->disableMode = true;
      return o;
    }
  }
  PooledObject copy = MakeCopy(pool);
  o = copy.object.lock().get();
  pool.activeList.push_back(o);
  copy.helper->disableMode = true;
  return o;
}

void PoolingSystem::InActiveObject(GameObject* object) {
  auto* helper = object->GetComponent<HelpPoolObject>();
  if (!helper) return;
  auto it = mainPool.find(helper->Type);
  if (it == mainPool.end()) return;
  auto& active = it->second.activeList;
  auto pos = std::find(active.begin(), active.end(), object);
  // An object that is not in the active list is ignored, so a repeated call cannot put it in the
  // hidden list twice.
  if (pos == active.end()) return;
  active.erase(pos);
  it->second.inActiveList.push_back({object->Ref(), helper});
}

std::vector<GameObject*>* PoolingSystem::GetListActiveObject(PoolID ID) {
  auto it = mainPool.find(ID);
  if (it == mainPool.end()) {
    Log("No pool object was created");
    return nullptr;
  }
  // The caller gets the live list: hiding one of its objects erases from it, so a loop that hides
  // must walk over a copy.
  return &it->second.activeList;
}

std::vector<PoolID> PoolingSystem::GetListType() {
  std::vector<PoolID> ids;
  for (auto& [id, pool] : mainPool) ids.push_back(id);
  Log("sad : " + std::to_string(ids.size()));
  return ids;
}

void AutoDestroy::OnEnable() { StartCoroutine(Countdown()); }

engine::Routine AutoDestroy::Countdown() {
  co_await engine::Wait(timeToDestroy);
  if (isDeactive)
    gameObject().SetActive(false);
  else
    engine().scene.Destroy(&gameObject());
}

}  // namespace purrlox
