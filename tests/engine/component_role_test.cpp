// Lookups told by role must find exactly what a type test finds: a role names a
// base class, so a subclass is found through its base but never through a
// sibling subclass.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "test_engine.h"

using namespace engine;

TEST(ComponentRole, LookupsByRoleMatchTypeTests) {
  testing_support::TestEngine t;
  GameObject* o = t->scene.CreateObject("Mixed");
  auto* circle = o->AddComponent<CircleCollider2D>();
  auto* image = o->AddComponent<Image>();
  GameObject* child = t->scene.CreateObject("Child", o);
  auto* button = child->AddComponent<Button>();

  EXPECT_EQ(o->GetComponent<Collider2D>(), circle);
  EXPECT_EQ(o->GetComponent<CircleCollider2D>(), circle);
  EXPECT_EQ(o->GetComponent<BoxCollider2D>(), nullptr) << "a sibling subclass shares the role, not the type";
  EXPECT_EQ(o->GetComponent<Graphic>(), image);
  EXPECT_EQ(o->GetComponent<Text>(), nullptr);
  EXPECT_EQ(o->GetComponent<Button>(), nullptr);
  EXPECT_EQ(o->GetComponentInChildren<Button>(), button);
  EXPECT_EQ(child->GetComponentInParent<Graphic>(), image);
  auto colliders = t->scene.FindObjectsOfType<Collider2D>();
  ASSERT_EQ(colliders.size(), 1u);
  EXPECT_EQ(colliders[0], circle);
  EXPECT_EQ(ComponentAs<const Graphic>(static_cast<Component*>(image)), image);
  EXPECT_EQ(ComponentAs<Graphic>(static_cast<Component*>(circle)), nullptr);
}
