// The onboarding's parts are checked once when a component wakes: a missing one is an
// error naming the object, the component and the part, and the component stays
// disabled; a fully wired one runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/anim/animator.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_events.h"
#include "game/onboarding/feature_highlight.h"
#include "game/onboarding/hint_system.h"
#include "game/onboarding/loading.h"
#include "game/onboarding/opening.h"
#include "game/onboarding/pointing_hand.h"
#include "game/onboarding/story_line.h"
#include "game/onboarding/storyline_animation.h"
#include "game/onboarding/tutorial_dialog.h"
#include "game/onboarding/tutorial_manager.h"
#include "game/onboarding/tutorial_step.h"
#include "game/scenes/garden_scene.h"
#include "game/scenes/loading_scene.h"
#include "../../engine/test_engine.h"

using namespace purrlox;
using engine::GameObject;

namespace {
// `part`, unless it is the one the case leaves out.
template <typename T>
T* Unless(const std::string& missing, const char* name, T* part) {
  // An empty `missing` equals no part name, so everything is wired. The argument is built before
  // this call, so a part left out still exists in the scene and only the pointer to it is null.
  return missing == name ? nullptr : part;
}

// Builders that need a hand merely as one of their own parts pass an empty `missing`, which gives
// a complete hand, and a hidden parent, which keeps it from waking.
PointingHand* WireHand(engine::Scene& s, const std::string& missing, GameObject* parent = nullptr) {
  auto* hand = s.CreateObject("tutorialHand", parent)->AddComponent<PointingHand>();
  hand->parts.visual = Unless(missing, "visual", s.CreateObject("tutorialHandPicture", &hand->gameObject()));
  return hand;
}

// A two-page story in fixed text with its sliding panel, as the builder makes one.
StoryLine* WireStory(engine::Scene& s, const std::string& missing, GameObject* parent = nullptr) {
  // The story and its sliding panel sit on one object and share `missing`. Their part names don't
  // overlap, so one string picks a part of either: "tapContinueText" unwires the panel and leaves
  // the story complete.
  GameObject* o = s.CreateObject("StoryLine1", parent);
  auto* story = o->AddComponent<StoryLine>();
  auto* animation = o->AddComponent<StorylineAnimation>();
  // With translation off the contents are shown as they stand, which lets a case expect the
  // literal "one" on the first page.
  story->translate = false;
  story->contents = {"one", "two"};
  auto child = [&](const char* name) { return s.CreateObject(name, o); };
  story->parts.textContent = Unless(missing, "textContent", child("storyText")->AddComponent<engine::Text>());
  story->parts.tapArea = Unless(missing, "tapArea", child("storyTapArea"));
  story->parts.picture = Unless(missing, "picture", child("storyPicture")->AddComponent<engine::Image>());
  story->parts.storylineAnimation = Unless(missing, "storylineAnimation", animation);
  animation->parts.root = Unless(missing, "root", child("storyRoot"));
  animation->parts.dialog = Unless(missing, "dialog", child("storyDialog"));
  animation->parts.tapContinueText = Unless(missing, "tapContinueText", child("tapContinueText"));
  animation->parts.character = Unless(missing, "character", child("storyCharacter"));
  return story;
}

TutorialManager* WireManager(engine::Scene& s, const std::string& missing) {
  GameObject* o = s.CreateObject("TutorialManager");
  auto* manager = o->AddComponent<TutorialManager>();
  // What the manager only holds stays hidden, so only the manager wakes.
  GameObject* hidden = s.CreateObject("hidden", o);
  // The dialogs and the HintSystem made below get no parts of their own. If they woke, their own
  // reports could land in the log, and the fully wired case accepts no such line.
  hidden->SetActive(false);
  auto dialog = [&](const char* name) { return s.CreateObject(name, hidden)->AddComponent<TutorialDialog>(); };
  manager->parts.mergeDialog = Unless(missing, "mergeDialog", dialog("mergeDialog"));
  manager->parts.fishingDialog = Unless(missing, "fishingDialog", dialog("fishingDialog"));
  manager->parts.collectDialog = Unless(missing, "collectDialog", dialog("collectDialog"));
  // The nested builders get an empty name because the case's name is meant for the manager alone:
  // leaving out "hand" clears the manager's pointer, not a part of the hand.
  manager->parts.storyLine = Unless(missing, "storyLine", WireStory(s, "", hidden));
  manager->parts.hand = Unless(missing, "hand", WireHand(s, "", hidden));
  manager->parts.hintSystem =
      Unless(missing, "hintSystem", s.CreateObject("HintSystem", hidden)->AddComponent<HintSystem>());
  return manager;
}

FeatureHighlight* WireHighlight(engine::Scene& s, const std::string& missing) {
  GameObject* o = s.CreateObject("FeatureHighlight");
  auto* h = o->AddComponent<FeatureHighlight>();
  GameObject* layer = s.CreateObject("featureHighlightPopup", o);
  // Keeps the bare HintSystem made under this layer asleep until a highlight opens the layer.
  layer->SetActive(false);
  auto child = [&](const char* name) { return s.CreateObject(name, layer); };
  FeatureHighlight::Parts& p = h->parts;
  p.featureName = Unless(missing, "featureName", child("featureName")->AddComponent<engine::Text>());
  p.anchor = Unless(missing, "anchor", child("highlightAnchor"));
  p.effect = Unless(missing, "effect", child("highlightEffect"));
  p.shopFocus = Unless(missing, "shopFocus", child("shopFocus"));
  p.X2Focus = Unless(missing, "X2Focus", child("X2Focus"));
  p.missionFocus = Unless(missing, "missionFocus", child("missionFocus"));
  p.roomFocus = Unless(missing, "roomFocus", child("roomFocus"));
  p.shopDialogTut = Unless(missing, "shopDialogTut", child("shopDialogTut"));
  p.X2DialogTut = Unless(missing, "X2DialogTut", child("X2DialogTut"));
  p.missionDialogTut = Unless(missing, "missionDialogTut", child("missionDialogTut"));
  p.bgpopup = Unless(missing, "bgpopup", child("bgpopup"));
  p.featureHighlightPopup = Unless(missing, "featureHighlightPopup", layer);
  p.highlightImage = Unless(missing, "highlightImage", layer->AddComponent<engine::Image>());
  p.hintSystem = Unless(missing, "hintSystem", child("HintSystem")->AddComponent<HintSystem>());
  // The buttons are not among the checked parts, so no case can leave them out. They are still
  // needed, since a feature without its button is skipped and UnlockShop would then run nothing.
  h->shopBtn = s.CreateObject("shopBtn");
  h->missionBtn = s.CreateObject("missionBtn");
  h->roomBtn = s.CreateObject("roomBtn");
  return h;
}

HintSystem* WireHints(engine::Scene& s, const std::string& missing) {
  auto* hints = s.CreateObject("HintSystem")->AddComponent<HintSystem>();
  GameObject* hands = s.CreateObject("hintHands", &hints->gameObject());
  // The hands stay hidden so that only the HintSystem wakes and reports; the hand inside is
  // complete in any case.
  hands->SetActive(false);
  hints->parts.hintObject = Unless(missing, "hintObject", WireHand(s, "", hands));
  hints->parts.hintShopObject = Unless(missing, "hintShopObject", s.CreateObject("hintShopHand", hands));
  hints->parts.hintQuickBuyObject = Unless(missing, "hintQuickBuyObject", s.CreateObject("hintQuickBuyHand", hands));
  return hints;
}

// An opening with the loading screen over it, as the loading scene builds them.
Opening* WireOpening(engine::Scene& s, const std::string& missing) {
  // The loading screen goes on to load the garden by itself, so the scenes must be registered with
  // this engine before it runs.
  RegisterScenes(s.engine());
  GameObject* o = s.CreateObject("Opening");
  auto* opening = o->AddComponent<Opening>();
  // Unlike the other builders, this one does not create the part at all when it is left out, so
  // the object carries no Animator either.
  if (missing != "animator") opening->parts.animator = o->AddComponent<engine::Animator>();
  auto* loading = o->AddComponent<Loading>();
  // Loading gets its opening even when that opening is half-wired, so the case can show that the
  // load does not depend on it.
  loading->parts.openManager = opening;
  loading->parts.progressBar = s.CreateObject("progressBar", o);
  return opening;
}

TutorialStep* WireStep(engine::Scene& s, const char* name, StepGoal goal, const std::string& missing) {
  auto* step = s.CreateObject(name)->AddComponent<TutorialStep>();
  step->goal = goal;
  // For the other goals `missing` has no effect and the button stays null, which a wired merge
  // step must accept without a report.
  if (goal == StepGoal::Continue)
    step->parts.continueButton = Unless(missing, "continueButton", s.CreateObject("tutorialNextBtn", &step->gameObject()));
  return step;
}
}  // namespace

TEST(OnboardingParts, AMissingPartIsReportedByNameWhenTheComponentWakes) {
  using Build = std::function<engine::Component*(engine::Scene&, const std::string& missing)>;
  // Runs after the first frame: what the wired component does, or that calls into a
  // half-wired one are ignored.
  using Then = std::function<void(engine::Engine&, engine::Component&, const engine::LogCapture&)>;
  // The lambdas bring the builders to one signature. A default argument such as the hand's parent
  // is not part of a function's type, so WireHand could not be stored in a Build directly.
  const Build hand = [](engine::Scene& s, const std::string& m) { return WireHand(s, m); };
  const Build story = [](engine::Scene& s, const std::string& m) { return WireStory(s, m); };
  const Build storyPanel = [](engine::Scene& s, const std::string& m) {
    // Returns the panel as the component under test. It is reached through the story's own
    // pointer, so a case using this builder may leave out a part of the panel but never
    // "storylineAnimation", which would return null.
    return WireStory(s, m)->parts.storylineAnimation;
  };
  const Build manager = [](engine::Scene& s, const std::string& m) { return WireManager(s, m); };
  const Build continueStep = [](engine::Scene& s, const std::string& m) {
    return WireStep(s, "TutorialLayer4", StepGoal::Continue, m);
  };
  // The button belongs to the steps left with a tap; a merge step has none.
  const Build mergeStep = [](engine::Scene& s, const std::string& m) {
    return WireStep(s, "TutorialLayer5", StepGoal::Merge, m);
  };
  const Build highlight = [](engine::Scene& s, const std::string& m) { return WireHighlight(s, m); };
  const Build hints = [](engine::Scene& s, const std::string& m) { return WireHints(s, m); };
  const Build opening = [](engine::Scene& s, const std::string& m) { return WireOpening(s, m); };
  const Then deafManager = [](engine::Engine& e, engine::Component& c, const engine::LogCapture& log) {
    // The same event makes the wired manager log its line in the case below, so silence here means
    // that the manager is not subscribed.
    e.events.Raise(MMEndStoryLine(5));
    EXPECT_FALSE(log.Contains("get event5")) << "a half-wired manager does not listen either";
    EXPECT_EQ(static_cast<TutorialManager&>(c).CurrentStepObject(), nullptr);
  };
  struct Case {
    // The three names form the expected log line: "StoryLine1", "StorylineAnimation" and
    // "tapContinueText" give "StoryLine1: StorylineAnimation is missing its part tapContinueText".
    const char* object;
    const char* component;
    const char* missing;  // empty: every part is wired
    Build build;
    // May be left empty when the report and the enabled state are all there is to check. It must
    // cast the component to the type its builder returned.
    Then then;
  };
  const Case cases[] = {
      {"tutorialHand", "PointingHand", "", hand,
       [](engine::Engine&, engine::Component& c, const engine::LogCapture&) {
         EXPECT_FALSE(static_cast<PointingHand&>(c).parts.visual->activeSelf()) << "pointing at nothing hides it";
       }},
      {"tutorialHand", "PointingHand", "visual", hand, {}},
      {"StoryLine1", "StoryLine", "", story,
       [](engine::Engine&, engine::Component& c, const engine::LogCapture&) {
         auto& s = static_cast<StoryLine&>(c);
         EXPECT_EQ(s.parts.textContent->text, "one");
         EXPECT_FALSE(s.parts.storylineAnimation->parts.tapContinueText->activeSelf()) << "shown two seconds later";
       }},
      {"StoryLine1", "StoryLine", "textContent", story, {}},
      {"StoryLine1", "StoryLine", "storylineAnimation", story, {}},
      {"StoryLine1", "StorylineAnimation", "tapContinueText", storyPanel, {}},
      {"TutorialManager", "TutorialManager", "", manager,
       [](engine::Engine& e, engine::Component&, const engine::LogCapture& log) {
         e.events.Raise(MMEndStoryLine(5));
         EXPECT_TRUE(log.Contains("get event5")) << "it listens to the story's end";
       }},
      {"TutorialManager", "TutorialManager", "storyLine", manager, deafManager},
      {"TutorialManager", "TutorialManager", "hand", manager, deafManager},
      {"FeatureHighlight", "FeatureHighlight", "", highlight,
       [](engine::Engine& e, engine::Component& c, const engine::LogCapture&) {
         auto& h = static_cast<FeatureHighlight&>(c);
         // Marks the core tutorial as done. Without it the highlight would wait for the tutorial's
         // end, and Running would not be "shop" right after the call.
         e.settings.SetInt("Tutorial_2", 1);
         h.UnlockShop();
         EXPECT_EQ(h.Running(), "shop");
         EXPECT_TRUE(h.parts.featureHighlightPopup->activeSelf());
       }},
      {"FeatureHighlight", "FeatureHighlight", "featureHighlightPopup", highlight,
       [](engine::Engine& e, engine::Component& c, const engine::LogCapture&) {
         auto& h = static_cast<FeatureHighlight&>(c);
         // Set here as well, so that an empty Running comes from the disabled component and not
         // from a highlight waiting for the tutorial.
         e.settings.SetInt("Tutorial_2", 1);
         // The level-up popup, the buttons and the shop still call in.
         h.UnlockShop();
         h.UnlockMission();
         h.OpenDialogShop();
         h.FinishShopTutorial();
         h.FinishRoomTutorial();
         EXPECT_EQ(h.Running(), "");
         // Checks for the key rather than its value, so that even a stored zero would count as
         // something written.
         EXPECT_FALSE(e.settings.HasKey("ShopTutorial")) << "a half-wired highlight finishes nothing";
       }},
      {"HintSystem", "HintSystem", "hintObject", hints,
       [](engine::Engine&, engine::Component& c, const engine::LogCapture&) {
         static_cast<HintSystem&>(c).SkillHint();  // as the booster tutorial does
         // ShownHint is compared by its characters; a plain equality on C strings would compare
         // addresses.
         EXPECT_STREQ(static_cast<HintSystem&>(c).ShownHint(), "");
       }},
      {"Opening", "Opening", "animator", opening,
       [](engine::Engine& e, engine::Component& c, const engine::LogCapture&) {
         // The load starts only after a short wait, so frames run until it has begun, 2 s at most.
         // CallPlayEnding has to come while the Opening still exists.
         for (int i = 0; i < 20 && !e.IsLoading(); ++i) e.Frame(0.1f);
         ASSERT_TRUE(e.IsLoading());
         static_cast<Opening&>(c).CallPlayEnding();  // as the loading screen asks near the end
         // The component must not be touched from here on, because the Opening object is gone by
         // the end of this loop.
         for (int i = 0; i < 60 && e.ActiveSceneName() != kGardenSceneName; ++i) e.Frame(0.1f);
         EXPECT_EQ(e.ActiveSceneName(), kGardenSceneName) << "the garden loads all the same";
         EXPECT_EQ(e.scene.Find("Opening"), nullptr) << "the opening without its animation simply ends";
       }},
      {"TutorialLayer4", "TutorialStep", "", continueStep, {}},
      {"TutorialLayer4", "TutorialStep", "continueButton", continueStep, {}},
      {"TutorialLayer5", "TutorialStep", "", mergeStep, {}},
  };
  for (const Case& c : cases) {
    // An empty name reads as "PointingHand without nothing" in a failure message, which marks the
    // fully wired case.
    SCOPED_TRACE(std::string(c.component) + " without " + (*c.missing ? c.missing : "nothing"));
    // Each case gets its own engine and log, so no object or report left by one case can satisfy
    // the next.
    testing_support::TestEngine t;
    auto& s = t->scene;
    engine::LogCapture log;
    // The builders add a component first and fill in its parts afterwards. The batch holds back
    // the waking until all of them are set; otherwise parts not yet assigned would be reported as
    // missing.
    s.BeginBatch();
    engine::Component* component = c.build(s, c.missing);
    s.EndBatch();
    t->Frame(1.0f / 60);
    const std::string missing = c.missing;
    if (missing.empty()) {
      EXPECT_TRUE(component->isActiveAndEnabled());
      // Read before `then` runs: a step that opens the highlight's layer may wake the bare
      // HintSystem inside it, whose report would not concern this case.
      EXPECT_FALSE(log.Contains("is missing its part"));
    } else {
      EXPECT_TRUE(log.Contains(std::string(c.object) + ": " + c.component + " is missing its part " + missing));
      // Asks for the component's own flag, not isActiveAndEnabled, which would also be false if
      // merely the object were inactive.
      EXPECT_FALSE(component->enabled()) << "a half-wired component does not run";
    }
    // An empty std::function tests false here; calling it would throw.
    if (c.then) c.then(*t, *component, log);
  }
}

// The loading scene's builder wires the opening and the loading screen, which run
// until the garden is loaded and the opening has closed over it.
TEST(OnboardingParts, TheLoadingSceneWiresEveryPart) {
  auto dir = testing_support::FreshDir("loading-parts");
  {
    engine::LogCapture log;
    engine::Engine e(testing_support::Options(dir));
    RegisterScenes(e);
    ASSERT_TRUE(e.LoadScene(kLoadingSceneName));
    // Stops once the Opening is gone, or after 6 s of game time. The active scene is checked as
    // well, since a vanished opening alone would not prove that the garden had loaded.
    for (int i = 0; i < 60 && e.scene.Find("Opening"); ++i) e.Frame(0.1f);
    EXPECT_EQ(e.ActiveSceneName(), kGardenSceneName);
    EXPECT_EQ(e.scene.Find("Opening"), nullptr) << "the opening closed";
    // The capture began before the first scene was loaded, so this covers parts of the garden that
    // woke during the run as well as those of the loading scene.
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("is missing its part"), std::string::npos) << line;
  }
  // The inner block has ended by now, so the engine is destroyed before the directory it was given
  // is deleted.
  std::filesystem::remove_all(dir);
}
