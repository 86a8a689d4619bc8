/*
 * Drives coroutines owned by a component through an engine stepped frame by frame, and reads their
 * progress from what they leave behind. Owner's routines append to its trace or count into an int,
 * so a test starts one, advances time with Frame or Run, and compares. Starting runs the body at
 * once up to its first wait, so a trace can hold entries before a frame has passed. Stops by
 * handle, name and owner, failures and the release of a finished routine are covered too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "test_engine.h"

using namespace engine;

namespace {
struct Owner : Component {
  std::vector<std::string> trace;
  Routine Steps() {
    trace.push_back("start");
    co_await NextFrame();
    trace.push_back("frame");
    co_await Wait(1);
    trace.push_back("waited");
    co_await Nested();
    trace.push_back("after nested");
  }
  Routine Nested() {
    co_await WaitRealtime(0.5);
    trace.push_back("nested");
  }
  Routine EndOfFrameOnce() {
    co_await EndOfFrame();
    trace.push_back("end of frame");
  }
  Routine UntilFlag(bool* flag) {
    co_await Until([flag] { return *flag; });
    trace.push_back("flag");
  }
  Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("basket missing");
  }
  Routine AwaitsAThrower() {
    trace.push_back("outer");
    co_await Throws();
    trace.push_back("after thrower");
  }
  Routine Ticks(int* n) {
    while (true) {
      co_await NextFrame();
      ++*n;
    }
  }
  Routine Quick() {
    trace.push_back("quick");
    co_return;
  }
  // The stop arrives while the body still runs inside StartCoroutine. The body goes on to its next
  // co_await and is not resumed from there, so "never" stays out of the trace.
  Routine StopsItself() {
    trace.push_back("before");
    StopCoroutine("self");
    co_await NextFrame();
    trace.push_back("never");
  }
};
}  // namespace

TEST(Routine, RunsSynchronouslyToFirstWaitThenResumesInOrder) {
  testing_support::TestEngine t;
  auto* o = t->scene.CreateObject("O")->AddComponent<Owner>();
  auto h = o->StartCoroutine(o->Steps());
  EXPECT_EQ(o->trace, std::vector<std::string>{"start"});
  t->Frame(0.1f);
  EXPECT_EQ(o->trace.back(), "frame");
  // The 1 s wait began on the previous frame: 0.85 s leaves it pending, and 0.2 s more makes 1.05
  // and ends it. The nested 0.5 s wait then ends within the next 0.6 s.
  t.Run(0.85, 0.1f);
  EXPECT_EQ(o->trace.back(), "frame");
  t.Run(0.2, 0.1f);
  EXPECT_EQ(o->trace.back(), "waited");
  t.Run(0.6, 0.1f);
  EXPECT_EQ(o->trace.back(), "after nested");
  EXPECT_FALSE(t->routines.IsRunning(h));
}

TEST(Routine, ScaledWaitsFollowTimeScaleRealtimeWaitsDoNot) {
  testing_support::TestEngine t;
  auto* o = t->scene.CreateObject("O")->AddComponent<Owner>();
  t->time.timeScale = 0;
  o->StartCoroutine(o->Nested());
  // The owner is passed as an argument, not captured: a coroutine keeps its own copies of its
  // parameters, but captures live in the lambda object, which is gone at the end of this
  // statement.
  o->StartCoroutine([](Owner* self) -> Routine {
    co_await Wait(0.1);
    self->trace.push_back("scaled");
  }(o));
  t.Run(1, 0.1f);
  EXPECT_EQ(o->trace, std::vector<std::string>{"nested"});
}

TEST(Routine, EndOfFrameUntilAndStopByName) {
  testing_support::TestEngine t;
  auto* o = t->scene.CreateObject("O")->AddComponent<Owner>();
  bool flag = false;
  o->StartCoroutine(o->EndOfFrameOnce());
  o->StartCoroutine(o->UntilFlag(&flag));
  o->StartCoroutine("named", o->Steps());
  o->StopCoroutine("named");
  t->Frame(0.1f);
  // "start" was traced inside StartCoroutine, before the stop by name. The end-of-frame wait is
  // over within the same frame, while the flag still holds the other routine back.
  EXPECT_EQ(o->trace, (std::vector<std::string>{"start", "end of frame"}));
  flag = true;
  t->Frame(0.1f);
  EXPECT_EQ(o->trace.back(), "flag");
  o->StartCoroutine("self", o->StopsItself());
  t.Run(0.5, 0.1f);
  EXPECT_EQ(o->trace.back(), "before");
  EXPECT_EQ(t->routines.Count(), 0u);
}

TEST(Routine, DestroyedOwnerStopsItsRoutines) {
  testing_support::TestEngine t;
  auto* obj = t->scene.CreateObject("O");
  auto* o = obj->AddComponent<Owner>();
  o->StartCoroutine(o->Steps());
  // Destroying is deferred, so the owner and its routine last until the end of the next frame, and
  // only then must the count be 0.
  t->scene.Destroy(obj);
  t->Frame(0.1f);
  EXPECT_EQ(t->routines.Count(), 0u);
  t.Run(2, 0.1f);  // would touch freed memory under the sanitizers if still running
}

TEST(Routine, AThrowingNestedRoutineFailsTheChain) {
  testing_support::TestEngine t;
  auto* o = t->scene.CreateObject("O")->AddComponent<Owner>();
  LogCapture log;
  auto h = o->StartCoroutine("collect", o->AwaitsAThrower());
  // The exception is thrown one frame in, inside the nested routine. It must not escape from Run,
  // but end both routines and be logged under the name given at the start.
  t.Run(0.5, 0.1f);
  EXPECT_EQ(o->trace, std::vector<std::string>{"outer"}) << "the awaiting routine must not go on";
  EXPECT_FALSE(t->routines.IsRunning(h));
  EXPECT_EQ(t->routines.Count(), 0u);
  EXPECT_TRUE(log.Contains("routine collect failed: basket missing"));
}

// Stopping by owner must still find every routine that runs, whichever of the
// owner's other routines ended, stopped themselves or finished at once before.
TEST(Routine, StoppingAnOwnerReachesEachOfItsRunningRoutines) {
  testing_support::TestEngine t;
  auto* o = t->scene.CreateObject("O")->AddComponent<Owner>();
  auto* other = t->scene.CreateObject("P")->AddComponent<Owner>();
  int mine = 0, theirs = 0;
  o->StartCoroutine(o->Quick());  // ends inside Start
  o->StartCoroutine("self", o->StopsItself());
  auto first = o->StartCoroutine(o->Ticks(&mine));
  o->StartCoroutine("ticks", o->Ticks(&mine));
  other->StartCoroutine(other->Ticks(&theirs));
  t->Frame(0.1f);
  o->StopCoroutine(first);
  t->Frame(0.1f);
  // The first frame ticks both counters (2), then one is stopped and the second frame ticks the
  // other (3). The two routines left are "ticks" and the one of the other owner.
  EXPECT_EQ(mine, 3);
  EXPECT_EQ(t->routines.Count(), 2u);

  o->StopCoroutine("ticks");
  o->StartCoroutine(o->Ticks(&mine));
  t->Frame(0.1f);
  EXPECT_EQ(mine, 4);
  o->StopAllCoroutines();
  for (int i = 0; i < 4; ++i) t->Frame(0.1f);
  EXPECT_EQ(mine, 4);
  EXPECT_EQ(theirs, 7) << "another owner's routine goes on";
  EXPECT_EQ(t->routines.Count(), 1u);
  other->StopAllCoroutines();
  EXPECT_EQ(t->routines.Count(), 0u);
}

// A finished routine's frame is freed (what it holds let go) by the end of the phase it ended in.
TEST(Routine, AnEndedRoutineLetsGoOfWhatItHeld) {
  testing_support::TestEngine t;
  auto* o = t->scene.CreateObject("O")->AddComponent<Owner>();
  auto held = std::make_shared<int>(0);
  struct Holder {
    static Routine Hold(std::shared_ptr<int> p) {
      co_await NextFrame();
      ++*p;
    }
  };
  o->StartCoroutine(Holder::Hold(held));
  // One count is the test's own pointer, the other the parameter copy kept in the suspended
  // routine's frame.
  EXPECT_EQ(held.use_count(), 2);
  t->Frame(0.1f);
  EXPECT_EQ(*held, 1);
  EXPECT_EQ(held.use_count(), 1);
}
