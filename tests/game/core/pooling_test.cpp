#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/core/pooling_system.h"
#include "game/core/singletons.h"
#include "../../engine/test_engine.h"

using namespace purrlox;

namespace {
struct Marker : engine::Component {};

PoolingSystem* MakePools(engine::Engine& e, int startValue) {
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
  EXPECT_TRUE(pools->GetListActiveObject(PoolID::MergeCat)->empty());
  EXPECT_EQ(pools->CreateNewObjectInPool(PoolID::MergeCat), a);
}

TEST(Pooling, HidingWithinTheFirstTenthDoesNotGiveBack) {
  testing_support::TestEngine t;
  auto* pools = MakePools(*t, 1);
  auto* a = pools->CreateNewObjectInPool(PoolID::MergeCat);
  t->Frame(0.05f);
  a->SetActive(false);
  EXPECT_EQ(pools->GetListActiveObject(PoolID::MergeCat)->size(), 1u) << "too early: still handed out";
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
