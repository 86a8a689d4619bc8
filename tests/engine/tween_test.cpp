#include <gtest/gtest.h>

#include "test_engine.h"

using namespace engine;

TEST(Tween, SequenceAppendJoinAndCallbacks) {
  testing_support::TestEngine t;
  auto* a = t->scene.CreateObject("A");
  auto* b = t->scene.CreateObject("B");
  int done = 0;
  auto seq = t->tweens.Sequence();
  seq.Append(t->tweens.Move(*a, {-1, 0}, 0.25f));
  seq.Join(t->tweens.Move(*b, {1, 0}, 0.25f));
  seq.Append(t->tweens.Move(*a, {0, 0}, 0.1f));
  seq.Join(t->tweens.Move(*b, {0, 0}, 0.1f));
  seq.OnComplete([&] { ++done; });
  EXPECT_FLOAT_EQ(seq.Duration(), 0.35f);
  t.Run(0.25, 0.05f);
  EXPECT_NEAR(a->transform.Position().x, -1, 1e-4);
  EXPECT_NEAR(b->transform.Position().x, 1, 1e-4);
  EXPECT_EQ(done, 0);
  t.Run(0.15, 0.05f);
  EXPECT_EQ(done, 1);
  EXPECT_NEAR(a->transform.Position().x, 0, 1e-4);
  EXPECT_EQ(t->tweens.ActiveCount(), 0u);
}

// Every pass of a looping sequence replays its children and callbacks from the
// start; a yoyo sequence runs them back on every second pass.
TEST(Tween, LoopingSequencesReplayEveryPass) {
  testing_support::TestEngine t;
  auto* a = t->scene.CreateObject("A");
  int beeps = 0, passes = 0;
  auto seq = t->tweens.Sequence();
  seq.Append(t->tweens.Move(*a, {1, 0}, 0.5f).SetEase(Ease::Linear));
  seq.AppendCallback([&] { ++beeps; });
  seq.AppendInterval(0.5f);
  seq.SetLoops(3).OnComplete([&] { ++passes; });
  t.Run(0.25, 0.05f);
  EXPECT_NEAR(a->transform.Position().x, 0.5, 1e-4);
  t.Run(1.0, 0.05f);  // 0.25 s into the second pass
  EXPECT_NEAR(a->transform.Position().x, 0.5, 1e-4) << "the second pass moves the cat again";
  EXPECT_EQ(beeps, 1);
  t.Run(0.5, 0.05f);
  EXPECT_EQ(beeps, 2);
  t.Run(1.5, 0.05f);
  EXPECT_EQ(beeps, 3);
  EXPECT_EQ(passes, 1);
  EXPECT_NEAR(a->transform.Position().x, 1, 1e-4);

  // A frame longer than a pass still ends the pass it skips over.
  auto* b = t->scene.CreateObject("B");
  int ticks = 0;
  auto fast = t->tweens.Sequence();
  fast.AppendInterval(0.1f);
  fast.AppendCallback([&] { ++ticks; });
  fast.SetLoops(-1);
  t.Run(1.0, 0.25f);
  EXPECT_EQ(ticks, 10);
  fast.Kill();

  auto swing = t->tweens.Sequence();
  swing.Append(t->tweens.Move(*b, {2, 0}, 1.0f).SetEase(Ease::Linear));
  swing.SetLoops(-1, true);
  t.Run(1.5, 0.05f);
  EXPECT_NEAR(b->transform.Position().x, 1, 1e-3) << "halfway back";
  t.Run(0.5, 0.05f);
  EXPECT_NEAR(b->transform.Position().x, 0, 1e-3);
  t.Run(0.5, 0.05f);
  EXPECT_NEAR(b->transform.Position().x, 1, 1e-3) << "forward again";
  swing.Kill();
}

TEST(Tween, CompleteKillDelayAndDestroyedTarget) {
  testing_support::TestEngine t;
  auto* a = t->scene.CreateObject("A");
  int calls = 0;
  auto tw = t->tweens.Scale(*a, {2, 2}, 1).OnComplete([&] { ++calls; });
  tw.Complete();
  EXPECT_EQ(a->transform.localScale, Vec2(2, 2));
  EXPECT_EQ(calls, 1);
  auto k = t->tweens.Scale(*a, {3, 3}, 1).OnComplete([&] { ++calls; });
  t.Run(0.5);
  k.Kill();
  t.Run(1);
  EXPECT_EQ(calls, 1);
  EXPECT_LT(a->transform.localScale.x, 3);

  bool fired = false;
  t->tweens.DelayedCall(0.5f, [&] { fired = true; });
  t.Run(0.4);
  EXPECT_FALSE(fired);
  t.Run(0.2);
  EXPECT_TRUE(fired);

  auto* gone = t->scene.CreateObject("Gone");
  t->tweens.Move(*gone, {5, 5}, 1).OnComplete([&] { ++calls; });
  t->scene.Destroy(gone);
  t.Run(2);  // stops quietly, no callback, no touch of freed memory
  EXPECT_EQ(calls, 1);
}

TEST(Tween, EasesHitTheirEnds) {
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 0), 0) << e;
    EXPECT_FLOAT_EQ(Evaluate(static_cast<Ease>(e), 1), 1) << e;
  }
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f) << "out-back overshoots";
}

// What keeps a window at its full frame rate: a tween moving to an end, not an
// endless loop, a delayed call or a tween still waiting out its delay.
TEST(Tween, AnyMovingCountsOnlyTweensThatMoveToAnEnd) {
  testing_support::TestEngine t;
  auto* a = t->scene.CreateObject("A");
  t->tweens.Rotate(*a, 360, 1).SetLoops(-1);
  t->tweens.DelayedCall(5, [] {});
  t->tweens.Move(*a, {1, 0}, 0.2f).SetDelay(0.5f);
  t.Run(0.1, 0.05f);
  EXPECT_FALSE(t->tweens.AnyMoving());
  t.Run(0.5, 0.05f);
  EXPECT_TRUE(t->tweens.AnyMoving()) << "the delayed move is under way";
  t.Run(0.3, 0.05f);
  EXPECT_FALSE(t->tweens.AnyMoving()) << "it has ended; the loop and the wait remain";
}

// Each kind of motion reads where its target is when it begins (after its delay)
// and ends where it should: punches settle back, a jump lands, a float tween of a
// rotation reaches its angle.
TEST(Tween, MotionsStartFromWhereTheTargetIsWhenTheyBegin) {
  testing_support::TestEngine t;
  auto* a = t->scene.CreateObject("A");
  auto* b = t->scene.CreateObject("B");
  auto* c = t->scene.CreateObject("C");
  t->tweens.Rotate(*a, 90, 0.5f).SetDelay(0.25f);
  t->tweens.PunchScale(*a, {0.5f, 0.5f}, 0.5f).SetDelay(0.25f);
  t->tweens.Jump(*b, {4, 0}, 2, 1, 0.5f).SetDelay(0.25f);
  t->tweens.PunchPosition(*c, {1, 0}, 0.5f, 3).SetDelay(0.25f);
  // Moved before the tweens begin: they must start from here.
  a->transform.localRotation = 30;
  a->transform.localScale = {2, 2};
  b->transform.localPosition = {1, 1};
  c->transform.localPosition = {3, 3};
  t.Run(0.5, 0.05f);
  EXPECT_GT(a->transform.localRotation, 30);
  EXPECT_LT(a->transform.localRotation, 90);
  EXPECT_GT(b->transform.localPosition.y, 1.5f) << "mid-arc";
  EXPECT_NE(c->transform.localPosition.x, 3) << "mid-punch";
  t.Run(0.5, 0.05f);
  EXPECT_NEAR(a->transform.localRotation, 90, 1e-4);
  EXPECT_NEAR(a->transform.localScale.x, 2, 1e-4) << "the punch settles back on the scale it began from";
  EXPECT_NEAR(b->transform.localPosition.x, 4, 1e-4);
  EXPECT_NEAR(b->transform.localPosition.y, 0, 1e-4);
  EXPECT_NEAR(c->transform.localPosition.x, 3, 1e-4);
  EXPECT_NEAR(c->transform.localPosition.y, 3, 1e-4);
  EXPECT_EQ(t->tweens.ActiveCount(), 0u);
}
