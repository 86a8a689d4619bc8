// The listener list shared by the engine's widgets and the game's notifications:
// changes made by a listener while the list runs.
#include "engine/ui/callback_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using engine::CallbackList;

TEST(CallbackList, ChangesMadeWhileTheListRunsFollowOneRule) {
  struct Case {
    const char* name;
    // Runs as the first listener, with the list and the owners of the others.
    std::function<void(CallbackList<int>&, int* second, int* third)> first;
    const char* calledThen;  // listeners called by the first invocation
    const char* calledNext;  // by the one after it
  };
  const Case cases[] = {
      {"nothing changes", [](CallbackList<int>&, int*, int*) {}, "123", "123"},
      {"a later listener is removed by its owner",
       [](CallbackList<int>& l, int* second, int*) { l.Remove(second); }, "13", "13"},
      {"the list is cleared", [](CallbackList<int>& l, int*, int*) { l.Clear(); }, "1", ""},
      {"a listener is added", [](CallbackList<int>& l, int*, int*) { l.Add(nullptr, [](int) {}); }, "123", "123"},
      {"the list runs again inside itself",
       [](CallbackList<int>& l, int*, int* third) {
         l.Remove(third);
         static bool inner = false;
         if (!inner) {
           inner = true;
           l(0);
           inner = false;
         }
       },
       "1122", "1122"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CallbackList<int> list;
    int owner2 = 0, owner3 = 0;
    std::string called;
    list.Add(&list, [&](int) {
      called += '1';
      c.first(list, &owner2, &owner3);
    });
    list.Add(&owner2, [&](int) { called += '2'; });
    list.Add(&owner3, [&](int) { called += '3'; });
    list(7);
    EXPECT_EQ(called, c.calledThen);
    called.clear();
    // The first listener's change is made once more; the list keeps working.
    list(7);
    EXPECT_EQ(called, c.calledNext);
  }
}

// A listener that takes itself out and then adds enough listeners to move the list's
// storage still runs to its end with its own captured state intact.
TEST(CallbackList, AListenerThatRemovesItselfAndGrowsTheListFinishesItsCall) {
  CallbackList<> list;
  std::string called;
  int self = 0;
  list.Add(&self, [&, label = std::string(40, 'x')] {
    list.Remove(&self);
    for (int i = 0; i < 64; ++i) list.AddListener([&] { called += 'n'; });
    called += label.substr(0, 1);  // read after the changes above
  });
  list.AddListener([&] { called += '2'; });
  list();
  EXPECT_EQ(called, "x2");
  called.clear();
  list();
  EXPECT_EQ(called, "2" + std::string(64, 'n'));
  EXPECT_EQ(list.Count(), 65u);
}

TEST(CallbackList, IdsAndOwnersRemoveTheirOwnListenersOnly) {
  CallbackList<> list;
  int a = 0, b = 0, calls = 0;
  const auto id = list.AddListener([&] { calls += 100; });
  list.Add(&a, [&] { calls += 1; });
  list.Add(&a, [&] { calls += 1; });
  list.Add(&b, [&] { calls += 10; });
  EXPECT_EQ(list.Count(), 4u);
  list.Remove(&a);
  list.Remove(nullptr);  // listeners added without an owner are not anybody's
  list();
  EXPECT_EQ(calls, 110);
  list.RemoveListener(id);
  list();
  EXPECT_EQ(calls, 120);
  list.Clear();
  EXPECT_TRUE(list.Empty());
  list();
  EXPECT_EQ(calls, 120);
}
