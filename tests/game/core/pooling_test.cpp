/*
 * Checks the object pool, timed hiding and the two singleton lookups on a running test engine. The
 * pool tests build a PoolingSystem with a single entry through MakePools, take objects by id and
 * give them back just by deactivating them; there is no separate return call. Reuse is judged by
 * pointer identity: the same address means the object came back, another address means the pool
 * handed out a different one. Time passes only where a test calls Run or Frame.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/core/pooling_system.h"
#include "game/core/singletons.h"
#include "../../engine/test_engine.h"

using namespace purrlox;

namespace {
struct Marker : engine::Component {};

PoolingSystem* MakePools(engine::Engine& e, int startValue) {
  // Inside the batch the component does not wake until EndBatch, so its one entry and startValue
  // are in place before it starts.
  e.scene.BeginBatch();
  auto* pools = e.scene.CreateObject("PoolingSystem")->AddComponent<PoolingSystem>();
  PoolObject p;
  p.ID = PoolID::MergeCat;
  p.prefab = std::make_shared<engine::Prefab>(
      engine::Prefab{"Effect", [](engine::GameObject& o) { o.AddComponent<Marker>(); }, {1, 2}});
  p.startValue = startValue;
  pools->poolObjects.push_back(p);
  e.scene.EndBatch();
  return pools;
}
}  // namespace

TEST(Pooling, EmptyPoolGrowsAndReusesAfterGiveBack) {
  testing_support::TestEngine t;
  auto* pools = MakePools(*t, 0);
  auto* a = pools->CreateNewObjectInPool(PoolID::MergeCat);
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->transform.Position(), engine::Vec2(1, 2));
  t.Run(0.2);
  a->SetActive(false);
  // No frame runs between hiding the object and these checks, so leaving the active list and
  // becoming available again must both happen at once.
  EXPECT_TRUE(pools->GetListActiveObject(PoolID::MergeCat)->empty());
  EXPECT_EQ(pools->CreateNewObjectInPool(PoolID::MergeCat), a);
}

// An effect shown and hidden within one frame, or before its first frame, still comes
// back: at a coarse step the pool keeps its size instead of growing by one per use.
TEST(Pooling, AnEffectHiddenInItsFirstFrameStillComesBack) {
  for (float step : {1.0f / 60, 0.25f, 1.0f}) {
    SCOPED_TRACE(step);
    testing_support::TestEngine t;
    // With one ready object, a single return that was missed would make the next of the 20 uses
    // yield another pointer.
    auto* pools = MakePools(*t, 1);
    engine::GameObject* first = nullptr;
    for (int use = 0; use < 20; ++use) {
      auto* o = pools->CreateNewObjectInPool(PoolID::MergeCat);
      if (!first) first = o;
      EXPECT_EQ(o, first) << "use " << use;
      if (use % 2) t->Frame(step);  // every other one is hidden before it ever ran a frame
      o->SetActive(false);
      t->Frame(step);
    }
    EXPECT_TRUE(pools->GetListActiveObject(PoolID::MergeCat)->empty());
  }
}

TEST(Pooling, GivenBackInOrderReusedInOrderAndUnknownPoolsLog) {
  testing_support::TestEngine t;
  auto* pools = MakePools(*t, 2);
  auto* a = pools->CreateNewObjectInPool(PoolID::MergeCat);
  auto* b = pools->CreateNewObjectInPool(PoolID::MergeCat);
  EXPECT_NE(a, b);
  t.Run(0.2);
  a->SetActive(false);
  b->SetActive(false);
  EXPECT_EQ(pools->CreateNewObjectInPool(PoolID::MergeCat), a);
  EXPECT_EQ(pools->CreateNewObjectInPool(PoolID::MergeCat), b);
  engine::LogCapture log;
  // MakePools registers only MergeCat, so this id has no entry: the request gives null and a log
  // line.
  EXPECT_EQ(pools->CreateNewObjectInPool(PoolID::Cat), nullptr);
  EXPECT_TRUE(log.Has("No pool object was created"));
}

TEST(Pooling, AutoDestroyHidesPooledEffects) {
  testing_support::TestEngine t;
  t->scene.BeginBatch();  // configured before it wakes, as a template would be
  auto* o = t->scene.CreateObject("Fx");
  auto* ad = o->AddComponent<AutoDestroy>();
  ad->timeToDestroy = 0.5f;
  t->scene.EndBatch();
  t.Run(0.4);
  EXPECT_TRUE(o->activeSelf());
  // The total is now 0.6 s, past the 0.5 s limit; the check at 0.4 s was still before it.
  t.Run(0.2);
  EXPECT_FALSE(o->activeSelf());
}

TEST(Singletons, CreatesOneNamedObjectAndRemembersIt) {
  testing_support::TestEngine t;
  auto* m = Singleton<Marker>::Instance(*t);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->gameObject().name, "(singleton) Marker");
  EXPECT_EQ(Singleton<Marker>::Instance(*t), m);
  EXPECT_EQ(SimpleSingleton<PoolingSystem>::Instance(*t), nullptr) << "never creates";
}
