/*
 * Checks the order in which components are woken, started, updated, disabled and destroyed as
 * objects are created, hidden, moved, destroyed or carried across scene loads. Components write
 * their callbacks to a shared journal, which the fixture points at its own log before each test. A
 * test changes the scene, steps the engine and compares the log, often clearing it first so that
 * only the latest change is seen. Some callbacks come at once, on SetActive or SetParent, while
 * Start, Update and the work of Destroy wait for a frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/scene.h"
#include "test_engine.h"

using namespace engine;

namespace {
// A plain global, so that components can report without knowing the fixture. SetUp must set it
// before the first callback, since nobody checks it for null.
std::vector<std::string>* journal;

struct Probe : Component {
  std::string tag;
  explicit Probe(std::string t) : tag(std::move(t)) {}
  void Awake() override { journal->push_back(tag + ".Awake"); }
  void OnEnable() override { journal->push_back(tag + ".OnEnable"); }
  void Start() override { journal->push_back(tag + ".Start"); }
  void Update() override { journal->push_back(tag + ".Update"); }
  void OnDisable() override { journal->push_back(tag + ".OnDisable"); }
  void OnDestroy() override { journal->push_back(tag + ".OnDestroy"); }
};

// Has no Update: must never be visited per frame.
struct Quiet : Component {};

// Counts whole seconds of waiting: the first tick comes 1 s after the start, not at once.
struct Ticker : Component {
  int ticks = 0;
  Routine Count() {
    while (true) {
      co_await Wait(1);
      ++ticks;
    }
  }
};

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { journal = &log; }
  // Declared before the engine and so destroyed after it: a callback made while the engine is torn
  // down still has a list to write to.
  std::vector<std::string> log;
  testing_support::TestEngine t;
};
}  // namespace

TEST_F(Lifecycle, BatchActivatesInCreationOrderAndStartsBeforeFirstUpdate) {
  Scene& s = t->scene;
  s.BeginBatch();
  auto* a = s.CreateObject("A");
  a->AddComponent<Probe>("a");
  auto* b = s.CreateObject("B");
  b->AddComponent<Probe>("b");
  EXPECT_TRUE(log.empty()) << "nothing wakes inside a batch";
  s.EndBatch();
  t->Frame(0.016f);
  // Awake and OnEnable come in pairs, object by object, when the batch ends. Start and Update come
  // in the frame, and every Start runs before the first Update.
  std::vector<std::string> want = {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable",
                                   "a.Start", "b.Start",    "a.Update", "b.Update"};
  EXPECT_EQ(log, want);
}

TEST_F(Lifecycle, HidingDisablesChildrenAndStopsRoutinesShowingDoesNotRestartThem) {
  Scene& s = t->scene;
  auto* parent = s.CreateObject("P");
  auto* child = s.CreateObject("C", parent);
  child->AddComponent<Probe>("c");
  auto* ticker = child->AddComponent<Ticker>();
  ticker->StartCoroutine(ticker->Count());
  t.Run(1.5);
  EXPECT_EQ(ticker->ticks, 1);
  log.clear();
  // The routine is halfway through its second wait here. Were it only paused, or started again on
  // showing, the 3 s run below would raise the count above 1.
  parent->SetActive(false);
  EXPECT_EQ(log, std::vector<std::string>{"c.OnDisable"});
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(log.back(), "c.OnEnable");
  t.Run(3);
  EXPECT_EQ(ticker->ticks, 1) << "a stopped routine stays stopped";
}

TEST_F(Lifecycle, DisablingOneComponentKeepsItsRoutines) {
  auto* o = t->scene.CreateObject("O");
  auto* ticker = o->AddComponent<Ticker>();
  ticker->StartCoroutine(ticker->Count());
  // Unlike hiding the object, this leaves the routine running: it ticks at 1 s and 2 s, so 2.1 s
  // gives 2.
  ticker->SetEnabled(false);
  t.Run(2.1);
  EXPECT_EQ(ticker->ticks, 2);
}

namespace {
// Runs `hook` on its first Update (to show, hide or destroy others mid-frame).
struct Actor : Component {
  std::string tag;
  std::function<void()> hook;
  explicit Actor(std::string t) : tag(std::move(t)) {}
  void Update() override {
    journal->push_back(tag);
    // The hook is taken out before it is called, so it runs once, and a hook set during the call
    // is kept for the next Update.
    if (auto h = std::exchange(hook, {})) h();
  }
  void LateUpdate() override { journal->push_back(tag + ".late"); }
};
}  // namespace

// The per-frame lists keep only what is live and started: a component shown again
// takes back its old place, and changes made during the walk count from the next
// component on.
TEST_F(Lifecycle, UpdateOrderIsAddOrderWhateverTheShowingAndHiding) {
  Scene& s = t->scene;
  std::vector<GameObject*> o;
  std::vector<Actor*> a;
  for (const char* tag : {"a", "b", "c", "d"}) {
    o.push_back(s.CreateObject(tag));
    a.push_back(o.back()->AddComponent<Actor>(tag));
  }
  // Gets every Start done, so the frames below show the order of components that are already
  // running.
  t->Frame(0.016f);
  o[0]->SetActive(false);
  o[2]->SetActive(false);
  o[2]->SetActive(true);  // comes back in its own place, not at the end
  o[0]->SetActive(true);
  log.clear();
  t->Frame(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d", "a.late", "b.late", "c.late", "d.late"}));

  // b hides d (later) and shows a again after hiding it (earlier); c hides itself.
  o[0]->SetActive(false);
  a[1]->hook = [&] {
    o[3]->SetActive(false);
    o[0]->SetActive(true);
  };
  a[2]->hook = [&] { a[2]->SetEnabled(false); };
  log.clear();
  t->Frame(0.016f);
  // a is shown after the walk has passed its place, so it misses Update but is in time for
  // LateUpdate. d is hidden before its turn and gets neither, and c, which disables itself during
  // Update, gets no LateUpdate.
  EXPECT_EQ(log, (std::vector<std::string>{"b", "c", "a.late", "b.late"}));

  // d shown by a, ahead of the walk: called this frame; b, destroyed, leaves both lists.
  a[0]->hook = [&] { o[3]->SetActive(true); };
  s.Destroy(o[1]);
  log.clear();
  t->Frame(0.016f);
  // b still gets both calls, because Destroy takes effect at the end of this frame. c is absent
  // because it disabled itself in the frame before.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "d", "a.late", "b.late", "d.late"}));
  log.clear();
  t->Frame(0.016f);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "d", "a.late", "d.late"}));
}

// The answer is kept per object: every change of a flag or a parent above must reach it.
TEST_F(Lifecycle, ActiveInHierarchyFollowsEveryParentAndMove) {
  Scene& s = t->scene;
  auto* root = s.CreateObject("R");
  auto* mid = s.CreateObject("M", root);
  auto* leaf = s.CreateObject("L", mid);
  auto* other = s.CreateObject("O");
  mid->SetActive(false);
  EXPECT_FALSE(leaf->activeInHierarchy());
  root->SetActive(false);
  // The own flag of mid is on again, but an object counts as active only if each object above it
  // is on too.
  mid->SetActive(true);
  EXPECT_FALSE(leaf->activeInHierarchy()) << "the grandparent is still hidden";
  root->SetActive(true);
  EXPECT_TRUE(leaf->activeInHierarchy());

  other->SetActive(false);
  leaf->SetParent(other);
  EXPECT_FALSE(leaf->activeInHierarchy());
  auto* born = s.CreateObject("B", leaf);
  born->AddComponent<Probe>("b");
  EXPECT_FALSE(born->activeInHierarchy()) << "created under a hidden parent";
  EXPECT_TRUE(log.empty());
  // Leaving the hidden parent wakes the component two levels of objects away from it at once,
  // without a frame. This is its first showing, so the delayed Awake comes before OnEnable.
  leaf->SetParent(nullptr);
  EXPECT_TRUE(born->activeInHierarchy());
  EXPECT_EQ(log, (std::vector<std::string>{"b.Awake", "b.OnEnable"}));
  leaf->SetParent(mid);
  root->SetActive(false);
  EXPECT_FALSE(born->activeInHierarchy());
  EXPECT_EQ(log.back(), "b.OnDisable");
}

TEST_F(Lifecycle, DestroyIsDeferredToEndOfFrameDisablesThenDestroys) {
  auto* o = t->scene.CreateObject("O");
  o->AddComponent<Probe>("o");
  // A watching reference: it does not keep the object alive, so it expires once the object is
  // really gone.
  auto ref = o->Ref();
  t->Frame(0.016f);
  log.clear();
  t->scene.Destroy(o);
  EXPECT_FALSE(ref.expired());
  EXPECT_EQ(t->scene.Find("O"), o);
  t->Frame(0.016f);
  EXPECT_TRUE(ref.expired());
  // The object gets one more Update in the frame that destroys it, and OnDisable comes before
  // OnDestroy.
  std::vector<std::string> want = {"o.Update", "o.OnDisable", "o.OnDestroy"};
  EXPECT_EQ(log, want);
}

TEST_F(Lifecycle, ObjectsCreatedInactiveWaitForAwake) {
  Scene& s = t->scene;
  s.BeginBatch();
  auto* o = s.CreateObject("O");
  // Hidden before the batch ends, so EndBatch has nothing to wake. Awake and Start are put off
  // until the first showing, not skipped.
  o->SetActive(false);
  o->AddComponent<Probe>("o");
  s.EndBatch();
  t->Frame(0.016f);
  EXPECT_TRUE(log.empty());
  o->SetActive(true);
  t->Frame(0.016f);
  std::vector<std::string> want = {"o.Awake", "o.OnEnable", "o.Start", "o.Update"};
  EXPECT_EQ(log, want);
  EXPECT_EQ(s.FindObjectOfType<Probe>(), o->GetComponent<Probe>());
  o->SetActive(false);
  EXPECT_EQ(s.FindObjectOfType<Probe>(), nullptr) << "searches see active objects only";
}

TEST_F(Lifecycle, KeptObjectsSurviveSceneLoads) {
  t->RegisterScene("One", [](Engine& e) {
    auto* keep = e.scene.CreateObject("Keep");
    keep->DontDestroyOnLoad();
    e.scene.CreateObject("Drop");
  });
  t->RegisterScene("Two", [](Engine& e) { e.scene.CreateObject("New"); });
  std::vector<std::string> loaded;
  t->sceneLoaded.push_back([&](const std::string& n) { loaded.push_back(n); });
  ASSERT_TRUE(t->LoadScene("One"));
  // Loading the second scene drops what the first one made, except the object marked to be kept.
  // An unknown name returns false, as the last check shows.
  ASSERT_TRUE(t->LoadScene("Two"));
  EXPECT_NE(t->scene.Find("Keep"), nullptr);
  EXPECT_EQ(t->scene.Find("Drop"), nullptr);
  EXPECT_NE(t->scene.Find("New"), nullptr);
  EXPECT_EQ(loaded, (std::vector<std::string>{"One", "Two"}));
  EXPECT_FALSE(t->LoadScene("Missing"));
}

TEST_F(Lifecycle, WorldPositionStaysWhenReparenting) {
  auto* a = t->scene.CreateObject("A");
  a->transform.localPosition = {2, 3};
  a->transform.localScale = {2, 2};
  auto* b = t->scene.CreateObject("B");
  b->transform.localPosition = {5, 5};
  b->SetParent(a);
  EXPECT_FLOAT_EQ(b->transform.Position().x, 5);
  // The local position is worked out again to keep the world one: (5 - 2) / 2 = 1.5 in x and (5 -
  // 3) / 2 = 1 in y. Letting go turns y back into 1 * 2 + 3 = 5.
  EXPECT_FLOAT_EQ(b->transform.localPosition.x, 1.5f);
  b->SetParent(nullptr);
  EXPECT_FLOAT_EQ(b->transform.localPosition.y, 5);
}

// A background load does its preload steps one a frame, reporting the weight done,
// and builds the scene last.
TEST_F(Lifecycle, BackgroundLoadReportsTheWorkDoneStepByStep) {
  std::vector<std::string> order;
  t->RegisterScene(
      "Big", [&](Engine& e) {
        order.push_back("build");
        e.scene.CreateObject("BigThing");
      },
      {{"tables", 1, [&](Engine&) { order.push_back("tables"); }},
       {"pictures", 3, [&](Engine&) { order.push_back("pictures"); }}},
      4);
  int done = 0;
  ASSERT_TRUE(t->LoadSceneAsync("Big", [&] { ++done; }));
  EXPECT_TRUE(t->IsLoading());
  std::vector<float> progress;
  for (int i = 0; i < 5; ++i) {
    t->Frame(0.016f);
    progress.push_back(t->LoadProgress());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"tables", "pictures", "build"}));
  // The weights are 1 and 3 for the two steps and 4 for the build, 8 in all: 1/8, then 4/8, then
  // 8/8. These fractions are exact in a float, so plain equality works. Later frames stay at 1 and
  // do not call the completion callback again.
  EXPECT_EQ(progress, (std::vector<float>{0.125f, 0.5f, 1, 1, 1}));
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(t->IsLoading());
  EXPECT_NE(t->scene.Find("BigThing"), nullptr);
  EXPECT_FALSE(t->LoadSceneAsync("Missing"));
}
