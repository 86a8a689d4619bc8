#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/test_engine.h"

using namespace engine;

TEST(CircleCollider, OverlapFollowsEveryParentsPlaceTurnAndScale) {
  testing_support::TestEngine t;
  GameObject* board = t->scene.CreateObject("board");
  GameObject* cat = t->scene.CreateObject("cat", board);
  auto* circle = cat->AddComponent<CircleCollider2D>();
  circle->offset = {1, 0};
  board->transform.localPosition = {10, 0};
  board->transform.localRotation = 90;
  board->transform.localScale = {2, -2};
  // The offset (1, 0), scaled by 2 and turned a quarter, lies at (10, 2); the radius is 0.5 * 2.
  struct Probe {
    Vec2 at;
    bool inside;
  };
  const Probe probes[] = {{{10, 2.9f}, true}, {{10, 3.1f}, false}, {{10, 1.1f}, true}, {{11.1f, 2}, false}, {{9.1f, 2}, true}};
  for (const Probe& p : probes) EXPECT_EQ(circle->OverlapPoint(p.at), p.inside) << p.at.x << ", " << p.at.y;

  // Moving or scaling any level is seen by the next touch.
  cat->transform.localScale = {0.5f, 0.25f};  // the centre moves to (10, 1), the radius to 0.5
  EXPECT_TRUE(circle->OverlapPoint({10, 1.4f}));
  EXPECT_FALSE(circle->OverlapPoint({10, 1.6f}));
  EXPECT_FALSE(circle->OverlapPoint({10, 2}));
  board->transform.localPosition = {0, 0};
  EXPECT_TRUE(circle->OverlapPoint({0, 1}));
  EXPECT_FALSE(circle->OverlapPoint({10, 1}));
}

TEST(CircleCollider, DeepHierarchiesAreMeasuredLikeShallowOnes) {
  // Each level stands 1 to the right of its parent, so the collider's centre is at x = depth.
  for (int depth : {1, 15, 16, 17, 40}) {
    testing_support::TestEngine t;
    GameObject* o = nullptr;
    for (int i = 0; i < depth; ++i) {
      o = t->scene.CreateObject("level", o);
      o->transform.localPosition = {1, 0};
    }
    o->transform.localScale = {3, 3};
    auto* circle = o->AddComponent<CircleCollider2D>();
    const float x = static_cast<float>(depth);
    EXPECT_TRUE(circle->OverlapPoint({x + 1.4f, 0})) << depth;
    EXPECT_FALSE(circle->OverlapPoint({x + 1.6f, 0})) << depth;
    EXPECT_EQ(circle->OverlapPoint({x, 1.49f}), Vec2::Distance(circle->Center(), {x, 1.49f}) <= 1.5f) << depth;
  }
}
