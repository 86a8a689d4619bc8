// Pools of cats and short-lived effects: objects are made once, handed out, and given
// back by hiding them, so steady play allocates nothing.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace purrlox {

enum class PoolID : int32_t { DropCat = 0, MergeCat = 1, UnlockCat = 2, CollectCoin = 3, Cat = 4, None = 5 };

class HelpPoolObject;

// A hidden pooled object and its helper, kept together so that handing it out again
// needs no search of its components.
struct PooledObject {
  std::weak_ptr<engine::GameObject> object;
  HelpPoolObject* helper = nullptr;  // lives on `object`
};

// One pool: what it copies, how many copies to make up front, and its two lists.
struct PoolObject {
  PoolID ID = PoolID::None;
  std::shared_ptr<engine::Prefab> prefab;  // the template; null when missing
  int startValue = 0;
  std::vector<engine::GameObject*> activeList;
  std::vector<PooledObject> inActiveList;
};

// Attached to every pooled object: once the pool has handed it out (`disableMode`),
// hiding it hands it back. Copies hidden while the pool is prepared were never
// handed out, so that hiding does not count. Handing out arms it at once rather
// than a tenth of a second after it starts: an effect shown and hidden within one
// long frame would otherwise never come back, and the pool would grow without end.
class HelpPoolObject : public engine::Component {
 public:
  PoolID Type = PoolID::None;
  bool disableMode = false;
  std::vector<std::function<void(engine::GameObject*)>> InActive;

  void OnDisable() override;
};

class PoolingSystem : public engine::Component {
 public:
  // Editor-configured pools; set before the object wakes.
  std::vector<PoolObject> poolObjects;
  std::map<PoolID, PoolObject> mainPool;

  void Awake() override;

  // Hands out an object of pool `type`, shown and at its template's position; null
  // (logged "No pool object was created") when the pool is unusable.
  engine::GameObject* CreateNewObjectInPool(PoolID type);
  // Moves a hidden pooled object from its pool's active list to the end of its inactive list.
  void InActiveObject(engine::GameObject* object);
  std::vector<engine::GameObject*>* GetListActiveObject(PoolID ID);
  std::vector<PoolID> GetListType();

  void PrepareListPoolObject();
  std::optional<PoolObject> PopulatePoolObject(PoolObject& pool);
  // Gives `object` the helper that hands it back to pool `type` when hidden; returns it.
  HelpPoolObject* AddHelperPool(engine::GameObject* object, PoolID type);

 private:
  PooledObject MakeCopy(PoolObject& pool);
};

// Hides (isDeactive) or destroys its object `timeToDestroy` seconds after each showing.
class AutoDestroy : public engine::Component {
 public:
  float timeToDestroy = 1;
  bool isDeactive = true;
  void OnEnable() override;

 private:
  engine::Routine Countdown();
};

}  // namespace purrlox
