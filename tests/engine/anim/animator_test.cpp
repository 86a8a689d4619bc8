/*
 * Drives the animator over real scene objects and checks the values it writes at chosen moments. A
 * controller holds named states with tracks, events and transitions; setting it on an animator
 * starts a state at once, and Play or CrossFade switches to another. Tracks find their object by a
 * path from the animator's own object, where an empty path means that object itself. Advance moves
 * a single animator by a given time, while the engine's Frame also takes the transitions that
 * triggers and parameters ask for. Positions are offsets from where an object stood, so the order
 * of moving it and playing a state matters.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/anim/animator.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/test_engine.h"

using namespace engine;

namespace {
// A name label: fades in over 0.5 s (telling "Shown" at its end) and then idles; fades out on "Hide".
std::shared_ptr<AnimatorController> LabelController() {
  auto c = std::make_shared<AnimatorController>();
  c->defaultState = "Hidden";
  // A single key holds its value, so this state keeps the label at alpha 0 until something else is
  // played.
  c->states.push_back({"Hidden", 0, false, 1, "", {{"", AnimProperty::Alpha, {{0, 0}}}}, {}});
  c->states.push_back({"FadeIn", 0.5f, false, 1, "Idle", {{"", AnimProperty::Alpha, {{0, 0}, {0.5f, 1}}}},
                       {{0.5f, "Shown"}}});
  c->states.push_back({"Idle", 1, true, 1, "", {{"", AnimProperty::Scale, {{0, 1}, {0.5f, 1.2f}, {1, 1}}}}, {}});
  c->states.push_back({"FadeOut", 0.25f, false, 1, "", {{"", AnimProperty::Alpha, {{0, 1}, {0.25f, 0}}}}, {}});
  // "*" stands for any state, so "Hide" works during the fade-in as well as from Idle.
  c->transitions.push_back({"*", "FadeOut", "Hide", "", 0});
  return c;
}
}  // namespace

TEST(Animator, StateTimingCompletionEventsAndTriggers) {
  testing_support::TestEngine t;
  auto* o = t->scene.CreateObject("textName");
  auto* text = o->AddComponent<Text>();
  auto* anim = o->AddComponent<Animator>();
  std::vector<std::string> done, events;
  anim->onStateComplete.AddListener([&](const std::string& s) { done.push_back(s); });
  anim->onEvent.AddListener([&](const std::string& e) { events.push_back(e); });
  anim->SetController(LabelController());
  EXPECT_EQ(anim->CurrentStateName(), "Hidden");

  ASSERT_TRUE(anim->Play("FadeIn"));
  EXPECT_FLOAT_EQ(text->color.a, 0);
  // 0.25 s of the 0.5 s fade: half the time and, between keys 0 and 1, half the alpha.
  anim->Advance(0.25f);
  EXPECT_FLOAT_EQ(text->color.a, 0.5f);
  EXPECT_FLOAT_EQ(anim->NormalizedTime(), 0.5f);
  EXPECT_TRUE(done.empty());
  // 0.55 s in total runs past the end: alpha stops at its last key, and the event and the
  // completion are each told once.
  anim->Advance(0.3f);
  EXPECT_FLOAT_EQ(text->color.a, 1);
  EXPECT_EQ(done, std::vector<std::string>{"FadeIn"});
  EXPECT_EQ(events, std::vector<std::string>{"Shown"});
  EXPECT_EQ(anim->CurrentStateName(), "Idle") << "a finished state goes on to its next";

  // A looping state completes once per pass and keeps counting its time.
  done.clear();
  // 2.5 s make two full passes and half of a third, where the scale peaks at 1.2. The 0.05 s left
  // over from FadeIn are not carried into Idle, or the time would read 2.55.
  for (int i = 0; i < 10; ++i) anim->Advance(0.25f);
  EXPECT_EQ(done, (std::vector<std::string>{"Idle", "Idle"}));
  EXPECT_FLOAT_EQ(anim->NormalizedTime(), 2.5f);
  EXPECT_NEAR(o->transform.localScale.x, 1.2f, 1e-5);

  // A trigger is taken on the next frame, from any state, and that frame's time plays the new state.
  anim->SetTrigger("Hide");
  // 0.125 s is half of the 0.25 s fade-out, so alpha is already 0.5 after this one frame.
  t->Frame(0.125f);
  EXPECT_EQ(anim->CurrentStateName(), "FadeOut");
  EXPECT_NEAR(text->color.a, 0.5f, 1e-5);
  // An unknown state name is reported by the return value.
  EXPECT_FALSE(anim->Play("Nope"));
}

TEST(Animator, CrossFadeBlendsAndChildTracksSwitchObjects) {
  testing_support::TestEngine t;
  auto* o = t->scene.CreateObject("fx");
  auto* group = o->AddComponent<CanvasGroup>();
  auto* spark = t->scene.CreateObject("Spark", o);
  auto c = std::make_shared<AnimatorController>();
  c->states.push_back({"Off", 1, false, 1, "", {{"", AnimProperty::Alpha, {{0, 0}}}, {"Spark", AnimProperty::Active, {{0, 0}}}}, {}});
  c->states.push_back({"Burst", 1, false, 1, "", {{"Spark", AnimProperty::Active, {{0, 1}, {0.5f, 0}}},
                                                  {"Spark", AnimProperty::PositionY, {{0, 0}, {1, 2}}}}, {}});
  auto* anim = o->AddComponent<Animator>();
  // No default state is named, so the first one, Off, starts here and has switched the spark off
  // before any time passes.
  anim->SetController(c);
  EXPECT_FALSE(spark->activeSelf());
  group->alpha = 0.8f;
  // The blend starts from the value the object has now, not from a key: halfway through 0.2 s, 0.8
  // on its way to 0 is 0.4.
  ASSERT_TRUE(anim->CrossFade("Off", 0.2f));
  anim->Advance(0.1f);
  EXPECT_NEAR(group->alpha, 0.4f, 1e-5);
  anim->Advance(0.2f);
  EXPECT_NEAR(group->alpha, 0, 1e-5);

  // Moved before Play, because Burst measures its offset from this place: halfway to 2 is 1, and 1
  // + 1 gives 2.
  spark->transform.localPosition = {3, 1};
  anim->Play("Burst");
  EXPECT_TRUE(spark->activeSelf());
  // Exactly at the key that switches the spark off. Its position track is still applied, although
  // the object is now inactive.
  anim->Advance(0.5f);
  EXPECT_FALSE(spark->activeSelf());
  EXPECT_NEAR(spark->transform.localPosition.y, 2, 1e-5) << "an offset of 1 from where it stood";

  // A bound child destroyed and freed from outside is left alone by the state it was bound in.
  t->scene.Destroy(spark);
  // Destroy leaves the actual freeing to this call; after it, a pointer kept by Burst would be
  // dangling.
  t->scene.FlushDestroyed();
  anim->Advance(0.25f);
  group->alpha = 0.3f;
  // Off has a track for the missing spark too. That track is skipped and the fade still runs: half
  // of 0.3 is 0.15.
  EXPECT_TRUE(anim->CrossFade("Off", 0.2f));
  anim->Advance(0.1f);
  EXPECT_NEAR(group->alpha, 0.15f, 1e-5);
}

TEST(Animator, LoadsControllersFromContentAndRejectsBadOnes) {
  auto dir = testing_support::FreshDir("anim");
  std::filesystem::create_directories(dir / "content" / "anim");
  std::ofstream(dir / "content" / "anim" / "Popup.json") << R"({"default": "Open",
    "states": [{"name": "Open", "tracks": [{"property": "scale", "keys": [[0, 0.5], [0.2, 1]]}],
                "events": [{"time": 0.2, "name": "FinishEnable"}]},
               {"name": "Close", "duration": 0.1}],
    "transitions": [{"to": "Close", "parameter": "Dir", "equals": 2}]})";
  auto opts = testing_support::Options(dir);
  opts.contentRoot = dir / "content";
  {
    // The inner block ends the engine before its content folder is deleted.
    Engine e(opts);
    auto* o = e.scene.CreateObject("popup");
    auto* anim = o->AddComponent<Animator>();
    std::vector<std::string> events;
    anim->onEvent.AddListener([&](const std::string& n) { events.push_back(n); });
    ASSERT_TRUE(anim->LoadController("Popup"));
    EXPECT_EQ(anim->CurrentStateName(), "Open");
    // The first key is applied on loading, without a frame.
    EXPECT_FLOAT_EQ(o->transform.localScale.x, 0.5f);
    // 15 frames are 0.25 s, past both the last key and the event at 0.2 s. Open names no next
    // state, so it stays and tells the event once.
    for (int i = 0; i < 15; ++i) e.Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(o->transform.localScale.x, 1);
    EXPECT_EQ(events, std::vector<std::string>{"FinishEnable"});
    // Setting the parameter changes nothing yet; the transition is taken in the following frame.
    anim->SetInteger("Dir", 2);
    e.Frame(1.0f / 60);
    EXPECT_EQ(anim->CurrentStateName(), "Close");
  }
  // In order: no JSON at all, a next state that does not exist, an unknown property, keys that run
  // backwards in time, and a transition without a condition.
  const char* bad[] = {
      "not json",
      R"({"states": [{"name": "A", "next": "B"}]})",
      R"({"states": [{"name": "A", "tracks": [{"property": "colour", "keys": [[0, 1]]}]}]})",
      R"({"states": [{"name": "A", "tracks": [{"property": "alpha", "keys": [[1, 1], [0, 0]]}]}]})",
      R"({"states": [{"name": "A"}], "transitions": [{"to": "A"}]})",
  };
  for (const char* b : bad) EXPECT_FALSE(AnimatorController::Parse(b).ok()) << b;
  std::filesystem::remove_all(dir);
}

TEST(Animator, EachObjectKeepsTheBaseItHadWhenFirstTouched) {
  testing_support::TestEngine t;
  auto* o = t->scene.CreateObject("fx");
  auto* a = t->scene.CreateObject("A", o);
  auto* b = t->scene.CreateObject("B", o);
  a->transform.localPosition = {1, 2};
  b->transform.localPosition = {10, 20};
  auto c = std::make_shared<AnimatorController>();
  c->states.push_back({"MoveA", 1, false, 1, "", {{"A", AnimProperty::PositionY, {{0, 0}, {1, 1}}}}, {}});
  // B is touched first here, so its base is found after A's: each binding must keep its own.
  c->states.push_back({"MoveBoth", 1, false, 1, "",
                       {{"B", AnimProperty::PositionX, {{0, 0}, {1, 4}}}, {"A", AnimProperty::PositionX, {{0, 0}, {1, 2}}},
                        {"B", AnimProperty::PositionY, {{0, 0}, {1, 8}}}},
                       {}});
  auto* anim = o->AddComponent<Animator>();
  anim->SetController(c);
  // Half of MoveA lifts A by 0.5, from 2 to 2.5.
  anim->Advance(0.5f);
  EXPECT_NEAR(a->transform.localPosition.y, 2.5f, 1e-5);
  anim->Play("MoveBoth");
  // A goes from x 1 to 2 and keeps y 2.5, since MoveBoth has no track for it. B goes from (10, 20)
  // to (12, 24). B's two tracks are separated by A's, yet both have to use B's base.
  anim->Advance(0.5f);
  EXPECT_EQ(a->transform.localPosition, Vec2(2, 2.5f)) << "A's base is where it stood before MoveA";
  EXPECT_EQ(b->transform.localPosition, Vec2(12, 24));
  anim->Advance(0.5f);
  EXPECT_EQ(b->transform.localPosition, Vec2(14, 28));
}

TEST(Animator, AKeptBindingFollowsWhatThePathFindsNow) {
  // Each case changes the hierarchy after a first Play, then plays again: the state
  // must animate what the path "a/b" leads to now (null: nothing), not what it led to.
  struct Case {
    // Named in the failure messages; change returns the object the path should lead to afterwards.
    const char* what;
    std::function<GameObject*(Scene&, GameObject& fx, GameObject& a, GameObject& b)> change;
  };
  const Case cases[] = {
      {"nothing changed", [](Scene&, GameObject&, GameObject&, GameObject& b) { return &b; }},
      {"destroyed and replaced",
       [](Scene& s, GameObject&, GameObject& a, GameObject& b) {
         // Freed at once, so the new "b" may even get the old address; comparing pointers would
         // not tell the two apart.
         s.Destroy(&b);
         s.FlushDestroyed();
         return s.CreateObject("b", &a);
       }},
      {"a namesake put before it",
       [](Scene& s, GameObject&, GameObject& a, GameObject&) {
         GameObject* first = s.CreateObject("b", &a);
         // Where names repeat, the first sibling in order is found, so the index decides which "b"
         // is meant.
         first->SetSiblingIndex(0);
         return first;
       }},
      {"a namesake after it", [](Scene& s, GameObject&, GameObject& a, GameObject& b) {
         s.CreateObject("b", &a);
         return &b;
       }},
      {"an earlier sibling renamed to it",
       [](Scene&, GameObject&, GameObject& a, GameObject&) {
         // The front child is "x", which every case creates before "b".
         GameObject* x = a.Children().front();
         x->name = "b";
         return x;
       }},
      {"moved to another parent", [](Scene&, GameObject& fx, GameObject&, GameObject& b) {
         b.SetParent(&fx);
         return static_cast<GameObject*>(nullptr);
       }},
      {"renamed", [](Scene&, GameObject&, GameObject&, GameObject& b) {
         b.name = "c";
         return static_cast<GameObject*>(nullptr);
       }},
      {"its parent renamed and another path made",
       [](Scene& s, GameObject& fx, GameObject& a, GameObject&) {
         a.name = "old";
         return s.CreateObject("b", s.CreateObject("a", &fx));
       }},
      {"an earlier namesake of its parent, without the child",
       [](Scene& s, GameObject& fx, GameObject&, GameObject& b) {
         // The search must not give up at the first "a": having no "b", it is passed over for the
         // next one.
         s.CreateObject("a", &fx)->SetSiblingIndex(0);
         return &b;
       }},
      {"an earlier namesake of its parent, with the child",
       [](Scene& s, GameObject& fx, GameObject&, GameObject&) {
         GameObject* a0 = s.CreateObject("a", &fx);
         a0->SetSiblingIndex(0);
         return s.CreateObject("b", a0);
       }},
  };
  auto c = std::make_shared<AnimatorController>();
  c->states.push_back({"Big", 1, false, 1, "", {{"a/b", AnimProperty::Scale, {{0, 2}}}}, {}});
  for (const Case& k : cases) {
    // A new engine for each case, so that one change of the hierarchy cannot affect the next case.
    testing_support::TestEngine t;
    auto* fx = t->scene.CreateObject("fx");
    auto* a = t->scene.CreateObject("a", fx);
    t->scene.CreateObject("x", a);
    auto* b = t->scene.CreateObject("b", a);
    auto* anim = fx->AddComponent<Animator>();
    anim->SetController(c);
    // SetController has already played Big, which proves that the path was bound to b before the
    // change.
    ASSERT_EQ(b->transform.localScale, Vec2(2, 2)) << k.what;
    // Undoes the first Play, so that a scale of 2 later can only come from the second.
    b->transform.localScale = {1, 1};
    // Tells later whether b still exists, because one case frees it and b must not be read then.
    const auto bAlive = b->Ref();
    GameObject* now = k.change(t->scene, *fx, *a, *b);
    anim->Play("Big");
    if (now) {
      EXPECT_EQ(now->transform.localScale, Vec2(2, 2)) << k.what;
    }
    // Where the path now leads elsewhere or nowhere, the old object must keep the scale of 1 it
    // was given.
    if (now != b && !bAlive.expired()) {
      EXPECT_EQ(b->transform.localScale, Vec2(1, 1)) << k.what;
    }
  }

  // Alpha goes to the first kind of target the object has, also one added after the
  // first Play (here on a path another track of the state shares).
  testing_support::TestEngine t;
  auto* fx = t->scene.CreateObject("fx");
  auto* label = t->scene.CreateObject("label", fx)->AddComponent<Text>();
  auto fade = std::make_shared<AnimatorController>();
  fade->states.push_back(
      {"Half", 1, false, 1, "", {{"label", AnimProperty::Scale, {{0, 2}}}, {"label", AnimProperty::Alpha, {{0, 0.5f}}}}, {}});
  auto* anim = fx->AddComponent<Animator>();
  anim->SetController(fade);
  EXPECT_FLOAT_EQ(label->color.a, 0.5f);
  // Back to 1, so that a second write to the text would show.
  label->color.a = 1;
  // A CanvasGroup comes before the text as the target for alpha. Had the first binding been kept,
  // the label would drop to 0.5 again and the group would stay as it was.
  auto* group = label->gameObject().AddComponent<CanvasGroup>();
  anim->Play("Half");
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  EXPECT_FLOAT_EQ(label->color.a, 1);
}
