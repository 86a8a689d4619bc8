// The onboarding's parts are checked once when a component wakes: a missing one is an
// error naming the object, the component and the part, and the component stays
// disabled; a fully wired one runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_events.h"
#include "game/onboarding/hint_system.h"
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
  return missing == name ? nullptr : part;
}

PointingHand* WireHand(engine::Scene& s, const std::string& missing, GameObject* parent = nullptr) {
  auto* hand = s.CreateObject("tutorialHand", parent)->AddComponent<PointingHand>();
  hand->parts.visual = Unless(missing, "visual", s.CreateObject("tutorialHandPicture", &hand->gameObject()));
  return hand;
}

// A two-page story in fixed text with its sliding panel, as the builder makes one.
StoryLine* WireStory(engine::Scene& s, const std::string& missing, GameObject* parent = nullptr) {
  GameObject* o = s.CreateObject("StoryLine1", parent);
  auto* story = o->AddComponent<StoryLine>();
  auto* animation = o->AddComponent<StorylineAnimation>();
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
  hidden->SetActive(false);
  auto dialog = [&](const char* name) { return s.CreateObject(name, hidden)->AddComponent<TutorialDialog>(); };
  manager->parts.mergeDialog = Unless(missing, "mergeDialog", dialog("mergeDialog"));
  manager->parts.fishingDialog = Unless(missing, "fishingDialog", dialog("fishingDialog"));
  manager->parts.collectDialog = Unless(missing, "collectDialog", dialog("collectDialog"));
  manager->parts.storyLine = Unless(missing, "storyLine", WireStory(s, "", hidden));
  manager->parts.hand = Unless(missing, "hand", WireHand(s, "", hidden));
  manager->parts.hintSystem =
      Unless(missing, "hintSystem", s.CreateObject("HintSystem", hidden)->AddComponent<HintSystem>());
  return manager;
}

TutorialStep* WireStep(engine::Scene& s, const char* name, StepGoal goal, const std::string& missing) {
  auto* step = s.CreateObject(name)->AddComponent<TutorialStep>();
  step->goal = goal;
  if (goal == StepGoal::Continue)
    step->parts.continueButton = Unless(missing, "continueButton", s.CreateObject("tutorialNextBtn", &step->gameObject()));
  return step;
}
}  // namespace

TEST(OnboardingParts, AMissingPartIsReportedByNameWhenTheComponentWakes) {
  using Build = std::function<engine::Component*(engine::Scene&, const std::string& missing)>;
  // Run on the fully wired component only: shows that it woke and works.
  using Runs = std::function<void(engine::Engine&, engine::Component&, const engine::LogCapture&)>;
  const Build hand = [](engine::Scene& s, const std::string& m) { return WireHand(s, m); };
  const Build story = [](engine::Scene& s, const std::string& m) { return WireStory(s, m); };
  const Build storyPanel = [](engine::Scene& s, const std::string& m) {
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
  struct Case {
    const char* object;
    const char* component;
    const char* missing;  // empty: every part is wired
    Build build;
    Runs runs;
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
      {"TutorialManager", "TutorialManager", "storyLine", manager, {}},
      {"TutorialManager", "TutorialManager", "hand", manager, {}},
      {"TutorialLayer4", "TutorialStep", "", continueStep, {}},
      {"TutorialLayer4", "TutorialStep", "continueButton", continueStep, {}},
      {"TutorialLayer5", "TutorialStep", "", mergeStep, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.component) + " without " + (*c.missing ? c.missing : "nothing"));
    testing_support::TestEngine t;
    auto& s = t->scene;
    engine::LogCapture log;
    s.BeginBatch();
    engine::Component* component = c.build(s, c.missing);
    s.EndBatch();
    t->Frame(1.0f / 60);
    const std::string missing = c.missing;
    if (missing.empty()) {
      EXPECT_TRUE(component->isActiveAndEnabled());
      EXPECT_FALSE(log.Contains("is missing its part"));
      if (c.runs) c.runs(*t, *component, log);
    } else {
      EXPECT_TRUE(log.Contains(std::string(c.object) + ": " + c.component + " is missing its part " + missing));
      EXPECT_FALSE(component->enabled()) << "a half-wired component does not run";
      if (missing == "storyLine" || missing == "hand") {
        t->events.Raise(MMEndStoryLine(5));
        EXPECT_FALSE(log.Contains("get event5")) << "a half-wired manager does not listen either";
        EXPECT_EQ(static_cast<TutorialManager*>(component)->CurrentStepObject(), nullptr);
      }
    }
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
    for (int i = 0; i < 60 && e.scene.Find("Opening"); ++i) e.Frame(0.1f);
    EXPECT_EQ(e.ActiveSceneName(), kGardenSceneName);
    EXPECT_EQ(e.scene.Find("Opening"), nullptr) << "the opening closed";
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("is missing its part"), std::string::npos) << line;
  }
  std::filesystem::remove_all(dir);
}
