/*
 * Exercises SkeletonAnimation and SkeletonData on a real Engine whose content folder is a
 * temporary directory holding one small cat skeleton. Time is moved by hand with Advance, or by a
 * frame, and results are read from part transforms, sprite renderers and a log of track events.
 * Expected numbers follow from the keys in kCat: the head turns 90 degrees and the body rises 0.5
 * over one second. Several tests reach parts through the scene hierarchy instead of Part or
 * PartRenderer, because asking the skeleton for a part could itself change what gets written.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_data.h"
#include "engine/render/sprite_renderer.h"
#include "engine/test_engine.h"

using namespace engine;

namespace {
// Parts listed out of draw order on purpose; the eye blinks at 0.9 s of "animation".
const char* kCat = R"({
  "parts": [
    {"name": "eye", "parent": "head", "sprite": "cats/eye_open", "order": 2},
    {"name": "body", "sprite": "cats/body", "size": [1.2, 1], "pivot": [0.5, 0], "order": 0},
    {"name": "head", "parent": "body", "sprite": "cats/head", "position": [0, 1], "order": 1}
  ],
  "animations": {
    "animation": {"duration": 1, "timelines": [
      {"part": "head", "rotate": [[0, 0], [1, 90]]},
      {"part": "body", "translate": [[0, 0, 0], [1, 0, 0.5]]},
      {"part": "eye", "sprite": [[0, "cats/eye_open"], [0.9, "cats/eye_shut"]]}]},
    "catch": {"timelines": [{"part": "body", "alpha": [[0, 1], [0.5, 0]]}]}
  },
  "skins": {"orange": {"cats/eye_open": "cats/eye_orange"}}
})";

// Owns the engine and its folder; sk is a plain pointer to a component that lives in the engine's
// scene, so it is dead once e is reset. The log collects one "event:animation" line per track
// event, in the order the listeners ran.
struct SkeletonFixture {
  std::filesystem::path dir = testing_support::FreshDir("skel");
  std::unique_ptr<Engine> e;
  SkeletonAnimation* sk = nullptr;
  std::vector<std::string> log;
  SkeletonFixture() {
    std::filesystem::create_directories(dir / "content" / "anim");
    // The unnamed stream closes at the end of this statement, so the file is complete on disk
    // before LoadSkeleton reads it.
    std::ofstream(dir / "content" / "anim" / "cat.json") << kCat;
    auto o = testing_support::Options(dir);
    o.contentRoot = dir / "content";
    e = std::make_unique<Engine>(o);
    auto* cat = e->scene.CreateObject("Cat");
    sk = cat->AddComponent<SkeletonAnimation>();
    EXPECT_TRUE(sk->LoadSkeleton("cat"));
    // The listeners capture this, so the fixture must stay where it was built and must outlive the
    // engine's events.
    sk->onStart.AddListener([this](TrackEntry& t) { log.push_back("start:" + t.AnimationName()); });
    sk->onComplete.AddListener([this](TrackEntry& t) { log.push_back("complete:" + t.AnimationName()); });
    sk->onEnd.AddListener([this](TrackEntry& t) { log.push_back("end:" + t.AnimationName()); });
  }
  ~SkeletonFixture() {
    // The engine goes first, while log still exists. Left to member order, log would be destroyed
    // before e, and an end event raised during teardown would write to a dead vector. The folder
    // is removed only after the engine is gone.
    e.reset();
    std::filesystem::remove_all(dir);
  }
  float Rotation(const char* part) { return sk->Part(part)->transform.localRotation; }
  // Matches whole lines, so "complete:animation" counts neither starts nor ends of the same
  // animation.
  int Count(const std::string& line) { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
};
}  // namespace

TEST(Skeleton, PartsLoopingTrackTimeTintAndSkin) {
  SkeletonFixture f;
  GameObject* body = f.sk->Part("body");
  ASSERT_NE(body, nullptr);
  // Body is the only part without a parent, so it must be the single direct child of the
  // skeleton's object.
  EXPECT_EQ(f.sk->gameObject().Children(), std::vector<GameObject*>{body});
  EXPECT_EQ(f.sk->Part("head")->Parent(), body);
  EXPECT_EQ(f.sk->Part("eye")->Parent(), f.sk->Part("head"));
  // The JSON lists eye, body, head, while the ids must rise as body, head, eye. Creation therefore
  // follows the "order" field and not the position in the file.
  EXPECT_LT(body->Id(), f.sk->Part("head")->Id()) << "parts are created back to front";
  EXPECT_LT(f.sk->Part("head")->Id(), f.sk->Part("eye")->Id());
  EXPECT_EQ(f.sk->PartRenderer("body")->pivot, Vec2(0.5f, 0));

  auto entry = f.sk->SetAnimation(0, "animation", true);
  ASSERT_TRUE(entry);
  // Halfway through the one-second keys: 90 * 0.5 = 45 degrees for the head and 0.5 * 0.5 = 0.25
  // for the body's height.
  f.sk->Advance(0.5f);
  EXPECT_NEAR(f.Rotation("head"), 45, 1e-4);
  EXPECT_NEAR(body->transform.localPosition.y, 0.25f, 1e-5);
  EXPECT_NEAR(f.sk->Part("head")->transform.localPosition.y, 1, 1e-5) << "setup position kept";
  // At 0.95 s the stepped sprite key at 0.9 has passed, but the loop end at 1 has not, so nothing
  // has completed yet.
  f.sk->Advance(0.45f);
  EXPECT_EQ(f.sk->PartRenderer("eye")->sprite, "cats/eye_shut");
  EXPECT_EQ(f.Count("complete:animation"), 0);
  // The total is now 1.1 s. trackTime keeps growing across loops while AnimationTime wraps to 0.1,
  // which lies before the 0.9 key and so opens the eye again.
  f.sk->Advance(0.15f);
  EXPECT_EQ(f.Count("complete:animation"), 1);
  EXPECT_NEAR(entry->trackTime, 1.1f, 1e-5);
  EXPECT_NEAR(entry->AnimationTime(), 0.1f, 1e-5);
  EXPECT_EQ(f.sk->PartRenderer("eye")->sprite, "cats/eye_open");
  // From 1.1 to 3.1 s a single step crosses the loop ends at 2 and 3. Both must be reported,
  // bringing the count from 1 to 3.
  f.sk->Advance(2);
  EXPECT_EQ(f.Count("complete:animation"), 3) << "one completion per loop";

  // The frame loop advances by scaled time, times the skeleton's and the entry's time scales.
  f.e->time.timeScale = 0.5f;
  f.sk->timeScale = 2;
  entry->timeScale = 0.5f;
  float before = entry->trackTime;
  f.e->Frame(0.2f);
  // Three scales multiply the frame's 0.2 s: 0.5 from the engine, 2 from the skeleton and 0.5 from
  // the entry, giving 0.1 s of track time.
  EXPECT_NEAR(entry->trackTime - before, 0.2f * 0.5f * 2 * 0.5f, 1e-5);

  // A translucent, tinted, reskinned skeleton drawn at one sorting order.
  f.sk->color = {1, 0.5f, 1, 0.7f};
  f.sk->sortingOrder = 3;
  // The skin maps sprite names, also those set by a timeline: the eye's key still says
  // cats/eye_open at this time, and the renderer must show cats/eye_orange.
  f.sk->SetSkin("orange");
  for (const char* part : {"body", "head", "eye"}) {
    EXPECT_EQ(f.sk->PartRenderer(part)->color, Color(1, 0.5f, 1, 0.7f)) << part;
    EXPECT_EQ(f.sk->PartRenderer(part)->sortingOrder, 3) << part;
  }
  EXPECT_EQ(f.sk->PartRenderer("eye")->sprite, "cats/eye_orange");
  f.sk->SetVisible(false);
  EXPECT_FALSE(f.sk->PartRenderer("eye")->enabled());
}

TEST(Skeleton, QueuesRangesCallbacksAndTrackOverrides) {
  SkeletonFixture f;
  // A catch that is followed by the loop, carrying the time left over.
  auto catchEntry = f.sk->SetAnimation(0, "catch", false);
  // Queued behind the catch, which has no "duration" in the data and therefore lasts until its
  // last key at 0.5 s.
  auto loop = f.sk->AddAnimation(0, "animation", true);
  // The step overshoots the catch by 0.6 - 0.5 = 0.1 s, and the queued entry starts with that
  // remainder. The log also fixes the event order: the old entry completes and ends before the new
  // one starts.
  f.sk->Advance(0.6f);
  EXPECT_EQ(f.log, (std::vector<std::string>{"start:catch", "complete:catch", "end:catch", "start:animation"}));
  EXPECT_EQ(f.sk->GetCurrent(0), loop);
  EXPECT_NEAR(loop->trackTime, 0.1f, 1e-5);

  // The second half of the loop, once: posed at its start at once, held at its end.
  auto half = f.sk->SetAnimationRange(0, "animation", 0.5f, 1, false);
  // No Advance has run since the range was set, so this 45 (the pose at 0.5 s) was written by
  // SetAnimationRange itself.
  EXPECT_NEAR(f.Rotation("head"), 45, 1e-4);
  // Range start 0.5 plus 0.25 is 0.75 s of the animation, so 90 * 0.75 = 67.5 degrees.
  f.sk->Advance(0.25f);
  EXPECT_NEAR(f.Rotation("head"), 67.5f, 1e-4);
  // The first step passes the end of the 0.5 s range (0.25 + 0.3 = 0.55) and the second goes
  // further past it. Completion must fire once, not on each later step, and the pose stays at the
  // end key.
  f.sk->Advance(0.3f);
  f.sk->Advance(0.3f);
  EXPECT_EQ(f.Count("complete:animation"), 1);
  EXPECT_TRUE(half->IsComplete());
  EXPECT_NEAR(f.Rotation("head"), 90, 1e-4);

  // The first half looping (the idle part of a fishing loop), and a jump of the track time.
  auto idle = f.sk->SetAnimationRange(0, "animation", 0, 0.5f, true);
  // The range is 0.5 s long, so 0.6 s wraps once to 0.1 s and adds one completion to the one
  // already logged.
  f.sk->Advance(0.6f);
  EXPECT_NEAR(idle->AnimationTime(), 0.1f, 1e-5);
  EXPECT_EQ(f.Count("complete:animation"), 2);
  // Writing trackTime poses nothing by itself; Apply turns it into a pose without moving time,
  // here 90 * 0.25 = 22.5.
  idle->trackTime = 0.25f;
  f.sk->Apply();
  EXPECT_NEAR(f.Rotation("head"), 22.5f, 1e-4);

  // A completion listener that starts the next animation: the new pose shows in the same frame.
  auto once = f.sk->SetAnimation(0, "catch", false);
  // This callback belongs to the one entry, beside the skeleton-wide listeners, and it replaces
  // the track's animation while Advance is still at work on it.
  once->onComplete = [&](TrackEntry&) { f.sk->SetAnimation(0, "animation", true); };
  f.sk->Advance(0.6f);
  EXPECT_EQ(f.sk->GetCurrent(0)->AnimationName(), "animation");
  // The catch fades the body to 0 and "animation" has no alpha key, so a full alpha shows that the
  // step already posed the new animation over the setup values.
  EXPECT_FLOAT_EQ(f.sk->PartRenderer("body")->color.a, 1);

  // A higher track overrides only what it animates.
  f.sk->Advance(0.5f);
  f.sk->SetAnimation(1, "catch", false);
  // Track 0 is now at 0.5 + 0.25 = 0.75 s, hence 67.5 degrees below: the entry started from the
  // callback began at 0, without the 0.1 s left over that a queued entry receives. Track 1 is at
  // 0.25 s of its 0.5 s fade, hence alpha 0.5.
  f.sk->Advance(0.25f);
  EXPECT_NEAR(f.sk->PartRenderer("body")->color.a, 0.5f, 1e-5);
  EXPECT_NEAR(f.Rotation("head"), 67.5f, 1e-4);

  f.log.clear();
  f.sk->ClearTracks();
  // Clearing ends the tracks from the lowest up and logs no completion, even though neither
  // animation had reached its end.
  EXPECT_EQ(f.log, (std::vector<std::string>{"end:animation", "end:catch"}));
  EXPECT_FALSE(f.sk->GetCurrent(0));
  EXPECT_FALSE(f.sk->SetAnimation(0, "missing", true));
}

TEST(Skeleton, RejectsMalformedData) {
  const char* bad[] = {
      "[]",
      R"({"parts": [{"name": "a"}, {"name": "a"}]})",
      R"({"parts": [{"name": "a", "parent": "b"}]})",
      R"({"parts": [{"name": "a"}], "animations": {"x": {"timelines": [{"part": "zz", "rotate": [[0, 1]]}]}}})",
      R"({"parts": [{"name": "a"}], "animations": {"x": {"timelines": [{"part": "a", "rotate": [[0, 1, 2]]}]}}})",
      R"({"parts": [{"name": "a", "size": "big"}]})",
  };
  // In turn: a root that is no object, a repeated part name, an unknown parent, a timeline for an
  // unknown part, a rotate key with two values instead of one, and a size that is no array.
  for (const char* b : bad) EXPECT_FALSE(SkeletonData::Parse(b).ok()) << b;
  auto good = SkeletonData::Parse(kCat);
  ASSERT_TRUE(good.ok()) << good.error();
  EXPECT_FLOAT_EQ(good.value().FindAnimation("catch")->duration, 0.5f) << "duration defaults to the last key";
}

TEST(Skeleton, KeySearchFromAnyHintMatchesTheFullSearch) {
  // Keys with a repeated time (a jump) and a hint kept across every kind of move.
  SkeletonTimeline tl;
  tl.times = {0.2f, 0.5f, 0.5f, 0.8f, 1};
  tl.values = {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}};
  // The order matters, since each lookup starts from the key the previous one left: small steps,
  // exact hits on keys, jumps forwards and back, and times before the first and after the last
  // key.
  const float times[] = {0.25f, 0.3f, 0.5f, 0.6f, 0.95f, 1.5f, 0.1f, 0.7f, 0.5f, 0.2f, -1, 0.9f, 0.3f};
  for (bool stepped : {false, true}) {
    tl.stepped = stepped;
    // Passed by reference and updated by each lookup; it is reset for the stepped and the
    // interpolated pass alike.
    uint32_t key = 0;
    for (float t : times) {
      EXPECT_EQ(tl.ValueFrom(t, key), tl.Value(t)) << t;
      EXPECT_EQ(key, tl.KeyAt(t)) << t;
    }
    uint32_t stale = 99;  // a hint from a longer timeline
    // With five keys, 99 is out of range and must not be used as an index. The time 0.85 lies
    // between key 3 (0.8) and key 4 (1), so the answer is 3.
    EXPECT_EQ(tl.KeyFrom(0.85f, stale), 3u);
  }
}

TEST(Skeleton, RenderersFollowTintSortingAndAlphaWithoutBeingHandedOut) {
  SkeletonFixture f;
  // Reached through the hierarchy, as the renderer sees them: nothing asks the skeleton for its parts.
  GameObject* body = f.sk->gameObject().Children().front();
  auto* bodyRenderer = body->GetComponent<SpriteRenderer>();
  // Follows the chain body, head, eye, each being the only child of the one before.
  auto* eyeRenderer = body->Children().front()->Children().front()->GetComponent<SpriteRenderer>();
  f.sk->SetAnimation(0, "catch", false);
  f.sk->Advance(0.25f);
  EXPECT_NEAR(bodyRenderer->color.a, 0.5f, 1e-5) << "an animated alpha is written each frame";
  // At 0.75 s the catch is past its last key at 0.5, and the body holds that key's alpha of 0.
  f.sk->Advance(0.5f);
  EXPECT_NEAR(bodyRenderer->color.a, 0, 1e-5);

  struct Change {
    const char* what;
    std::function<void(SkeletonAnimation&)> set;
    std::function<bool(const SpriteRenderer&)> shows;
  };
  // The catch animates only the body's alpha, so the eye gets these values only if a change on the
  // skeleton is noticed for all parts. The settings are not undone between rounds: alpha 0.5 and
  // the Cats layer are still in force for the checks further down.
  const Change changes[] = {
      {"colour", [](SkeletonAnimation& s) { s.color = {0.5f, 1, 1, 0.5f}; },
       [](const SpriteRenderer& r) { return r.color.r == 0.5f; }},
      {"sorting order", [](SkeletonAnimation& s) { s.sortingOrder = 7; },
       [](const SpriteRenderer& r) { return r.sortingOrder == 7; }},
      {"sorting layer", [](SkeletonAnimation& s) { s.sortingLayer = SortingLayer::Cats; },
       [](const SpriteRenderer& r) { return r.sortingLayer == SortingLayer::Cats; }},
  };
  for (const Change& c : changes) {
    c.set(*f.sk);
    f.sk->Advance(0.1f);
    EXPECT_TRUE(c.shows(*bodyRenderer)) << c.what;
    EXPECT_TRUE(c.shows(*eyeRenderer)) << c.what << " reaches parts it does not animate";
  }
  f.sk->SetVisible(false);
  EXPECT_FALSE(eyeRenderer->enabled());
  f.sk->SetVisible(true);
  EXPECT_TRUE(eyeRenderer->enabled());

  // Clearing the track puts the setup alpha back.
  f.sk->ClearTracks();
  f.sk->Apply();
  EXPECT_NEAR(bodyRenderer->color.a, 0.5f, 1e-5) << "setup alpha 1 under the skeleton's 0.5";

  // A new skeleton on the same object writes its fresh renderers, even with nothing else changed.
  auto other = SkeletonData::Parse(R"({"parts": [{"name": "solo", "sprite": "cats/solo"}]})");
  ASSERT_TRUE(other.ok());
  // No Advance or Apply follows, so the sprite, layer and alpha checked below must be written by
  // SetSkeletonData itself.
  f.sk->SetSkeletonData(std::make_shared<const SkeletonData>(std::move(other.value())));
  auto* solo = f.sk->gameObject().FindChild("solo")->GetComponent<SpriteRenderer>();
  EXPECT_EQ(solo->sprite, "cats/solo");
  EXPECT_EQ(solo->sortingLayer, SortingLayer::Cats);
  EXPECT_FLOAT_EQ(solo->color.a, 0.5f);
}

TEST(Skeleton, APartHandedOutIsPutBackOnEveryPose) {
  SkeletonFixture f;
  SpriteRenderer* eye = f.sk->PartRenderer("eye");
  // From here the test writes to parts it got from the skeleton, which the skeleton cannot see
  // happening. Apply must therefore write them again although its own state did not change.
  eye->color = {0, 0, 0, 0};
  eye->sortingOrder = 42;
  f.sk->Apply();
  EXPECT_EQ(eye->color, Color(1, 1, 1, 1));
  EXPECT_EQ(eye->sortingOrder, 0);
  GameObject* head = f.sk->Part("head");
  head->transform.localPosition = {5, 5};
  f.sk->Apply();
  EXPECT_EQ(head->transform.localPosition, Vec2(0, 1));
  f.sk->SetVisible(false);
  head->transform.localPosition = {5, 5};
  f.sk->Apply();
  EXPECT_EQ(head->transform.localPosition, Vec2(0, 1)) << "even while hidden";
}

TEST(Skeleton, ARangeIsPosedOnceAtItsStartAfterListenersRan) {
  SkeletonFixture f;
  // Starts at a value no entry has, so the check below also proves that the listener ran.
  float seenEnd = -1;
  f.sk->onStart.AddListener([&](TrackEntry& t) { seenEnd = t.animationEnd; });
  // The bounds are given in reverse; the entry must end up with 0.5 as start and 0.95 as end.
  auto e = f.sk->SetAnimationRange(0, "animation", 0.95f, 0.5f, false);
  ASSERT_TRUE(e);
  EXPECT_FLOAT_EQ(seenEnd, 1) << "listeners see the entry as SetAnimation makes it";
  EXPECT_FLOAT_EQ(e->animationStart, 0.5f);
  EXPECT_FLOAT_EQ(e->animationEnd, 0.95f);
  EXPECT_NEAR(f.Rotation("head"), 45, 1e-4);
  // The eye shuts at 0.9 s, so an open eye shows that the pose is from 0.5 s and not from the
  // larger bound.
  EXPECT_EQ(f.sk->PartRenderer("eye")->sprite, "cats/eye_open");
  f.sk->Advance(0.45f);
  EXPECT_EQ(f.sk->PartRenderer("eye")->sprite, "cats/eye_shut");
}

TEST(Skeleton, AHiddenSkeletonIsPosedRightWhenShownAgain) {
  SkeletonFixture f;
  GameObject* body = f.sk->gameObject().Children().front();
  GameObject* head = body->Children().front();
  auto* eye = head->Children().front()->GetComponent<SpriteRenderer>();
  f.sk->SetAnimation(0, "animation", true);
  f.sk->SetVisible(false);
  EXPECT_FALSE(eye->enabled());
  f.sk->Advance(0.95f);  // the eye shuts while hidden
  EXPECT_EQ(f.Count("complete:animation"), 0);
  // Reaches 1.05 s, past the first loop end, so completion is reported without the parts being
  // shown.
  f.sk->Advance(0.1f);
  EXPECT_EQ(f.Count("complete:animation"), 1) << "a hidden animation keeps running";

  // Sorting set while hidden reaches the renderers at once (input sorts by it).
  f.sk->sortingOrder = 9;
  f.sk->Apply();
  EXPECT_EQ(eye->sortingOrder, 9);

  f.sk->Advance(0.9f);  // at 0.95 s of the loop
  // Showing must pose by itself, as no Advance or Apply follows. At 0.95 s of the loop the head is
  // at 90 * 0.95 = 85.5 degrees and the body at 0.5 * 0.95 = 0.475.
  f.sk->SetVisible(true);
  EXPECT_TRUE(eye->enabled());
  EXPECT_EQ(eye->sprite, "cats/eye_shut");
  EXPECT_NEAR(head->transform.localRotation, 85.5f, 1e-3);
  EXPECT_NEAR(body->transform.localPosition.y, 0.475f, 1e-5);

  // New data while hidden: its fresh renderers start hidden.
  f.sk->SetVisible(false);
  auto other = SkeletonData::Parse(R"({"parts": [{"name": "solo", "sprite": "cats/solo"}]})");
  ASSERT_TRUE(other.ok());
  f.sk->SetSkeletonData(std::make_shared<const SkeletonData>(std::move(other.value())));
  EXPECT_EQ(f.log.back(), "end:animation") << "the entry of the old data ends with its name";
  EXPECT_FALSE(f.sk->gameObject().FindChild("solo")->GetComponent<SpriteRenderer>()->enabled());
}

TEST(Skeleton, AnInactiveSkeletonIsPosedWhenItIsActiveAgain) {
  SkeletonFixture f;
  GameObject& cat = f.sk->gameObject();
  GameObject* head = cat.Children().front()->Children().front();
  auto* eye = head->Children().front()->GetComponent<SpriteRenderer>();
  cat.SetActive(false);
  f.sk->SetAnimationRange(0, "animation", 0.95f, 1, false);
  f.sk->sortingOrder = 4;
  // The object is inactive here, and the checks come only after SetActive(true), with no frame in
  // between.
  f.sk->Apply();
  cat.SetActive(true);  // posed before any frame can draw it
  EXPECT_NEAR(head->transform.localRotation, 85.5f, 1e-3);
  EXPECT_EQ(eye->sprite, "cats/eye_shut");
  EXPECT_EQ(eye->sortingOrder, 4);

  // A disabled skeleton on an active object still poses what it is asked to: its parts show.
  f.sk->SetEnabled(false);
  f.sk->SetAnimationRange(0, "animation", 0.5f, 1, false);
  EXPECT_NEAR(head->transform.localRotation, 45, 1e-3);
}
