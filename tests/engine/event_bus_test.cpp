/*
 * Checks the event bus: the order of delivery, changes to the subscriptions while an event is
 * being delivered, bulk removal by owner, and components that listen only while enabled. Listeners
 * append to one shared list, so a test compares a whole sequence of deliveries at once. That list
 * is global, and each test that uses it has to clear it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/event_bus.h"

using namespace engine;

namespace {
struct Ping {
  int n;
};
struct Pong {};

std::vector<std::string> order;

// Handles two event types through two bases, and onPing lets a test act on the bus in the middle
// of a delivery.
struct Listener : EventListener<Ping>, EventListener<Pong> {
  std::string name;
  EventBus* bus = nullptr;
  std::function<void(Listener&, const Ping&)> onPing;
  explicit Listener(std::string n) : name(std::move(n)) {}
  void OnMMEvent(const Ping& p) override {
    // Recorded before the hook runs, so whatever a nested raise adds comes after this entry.
    order.push_back(name + std::to_string(p.n));
    if (onPing) onPing(*this, p);
  }
  void OnMMEvent(const Pong&) override { order.push_back(name + "-pong"); }
};
}  // namespace

TEST(EventBus, DeliversInSubscriptionOrderAndNestedRaisesFinishFirst) {
  order.clear();
  EventBus bus;
  Listener a("a"), b("b"), c("c");
  bus.Raise(Ping{0});  // nobody listens: nothing happens
  bus.Subscribe<Ping>(&a);
  bus.Subscribe<Ping>(&b);
  bus.Subscribe<Pong>(&c);
  bus.Subscribe<Ping>(&a);  // a second subscription is ignored
  a.onPing = [&](Listener&, const Ping& p) {
    if (p.n == 1) bus.Raise(Pong{});
  };
  // While handling this, a raises Pong, which reaches c before b gets the Ping. That puts c-pong
  // between a1 and b1, and a's double subscription yields a single a1.
  bus.Raise(Ping{1});
  EXPECT_EQ(order, (std::vector<std::string>{"a1", "c-pong", "b1"}));
}

TEST(EventBus, UnsubscribeAndSubscribeDuringDelivery) {
  order.clear();
  EventBus bus;
  Listener a("a"), b("b"), c("c");
  bus.Subscribe<Ping>(&a);
  bus.Subscribe<Ping>(&b);
  a.onPing = [&](Listener&, const Ping&) {
    bus.Unsubscribe<Ping>(&b);  // b has not had this one yet: it gets nothing
    bus.Subscribe<Ping>(&c);    // c joins from the next raise
  };
  bus.Raise(Ping{1});
  // Without the hook the second raise changes no subscriptions, so it shows the state the first
  // one left: a and c.
  a.onPing = nullptr;
  bus.Raise(Ping{2});
  EXPECT_EQ(order, (std::vector<std::string>{"a1", "a2", "c2"}));
  EXPECT_EQ(bus.SubscriberCount<Ping>(), 2u);
}

TEST(EventBus, OwnerRemovalAndFunctionSubscribers) {
  order.clear();
  EventBus bus;
  // Only the address matters; it serves as the key that ties subscriptions together for removal.
  int owner = 0;
  int seen = 0;
  bus.Subscribe<Ping>(&owner, [&](const Ping& p) { seen += p.n; });
  Listener a("a");
  bus.Subscribe<Ping>(&a, &owner);
  bus.Raise(Ping{3});
  bus.UnsubscribeOwner(&owner);
  bus.Raise(Ping{4});
  EXPECT_EQ(seen, 3);
  EXPECT_EQ(order, std::vector<std::string>{"a3"});

  // Removing one of an owner's subscriptions leaves the others to its bulk removal,
  // and an owner removed once can subscribe and be removed again.
  order.clear();
  Listener b("b");
  bus.Subscribe<Ping>(&b, &owner);
  bus.Subscribe<Pong>(&b, &owner);
  // Takes away one of the two subscriptions held under the owner; the Pong one must still be found
  // by the bulk removal that follows.
  bus.Unsubscribe<Ping>(&b);
  bus.UnsubscribeOwner(&owner);
  bus.Raise(Pong{});
  bus.Subscribe<Pong>(&b, &owner);
  bus.Raise(Pong{});
  bus.UnsubscribeOwner(&owner);
  bus.Raise(Pong{});
  // Of the three Pong raises only the middle one falls between a subscription and its removal.
  EXPECT_EQ(order, std::vector<std::string>{"b-pong"});
  EXPECT_EQ(bus.SubscriberCount<Pong>(), 0u);
}

#include "engine/scene/component.h"
#include "test_engine.h"

namespace {
struct PingComponent : engine::Component, engine::EventListener<Ping> {
  int got = 0;
  void OnEnable() override { SubscribeEvents<Ping>(); }
  void OnDisable() override { UnsubscribeEvents<Ping>(); }
  void OnMMEvent(const Ping& p) override { got += p.n; }
};
}  // namespace

TEST(EventBus, ComponentsListenWhileEnabledOnly) {
  testing_support::TestEngine t;
  auto* o = t->scene.CreateObject("O");
  auto* c = o->AddComponent<PingComponent>();
  t->events.Raise(Ping{2});
  o->SetActive(false);
  t->events.Raise(Ping{5});  // disabled: receives nothing
  o->SetActive(true);
  t->events.Raise(Ping{1});
  // 2 + 1 = 3, with the 5 missed while inactive. Read before Destroy, after which c must not be
  // used.
  EXPECT_EQ(c->got, 3);
  t->scene.Destroy(o);
  // The subscription count is checked only after a frame has run past Destroy.
  t->Frame(0.016f);
  EXPECT_EQ(t->events.SubscriberCount<Ping>(), 0u);
}
