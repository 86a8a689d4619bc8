// The garden of a new player for the onboarding tests: the real scene with its
// first story kept, an analytics recorder, and short ways to reach the parts.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "game/board/move_system.h"
#include "game/onboarding/feature_highlight.h"
#include "game/onboarding/hint_system.h"
#include "game/onboarding/story_line.h"
#include "game/onboarding/tutorial_manager.h"
#include "game/onboarding/tutorial_shop.h"
#include "game/social/facebook_tracking.h"
#include "../garden_scene_fixture.h"

namespace onboarding_test {

constexpr float kStep = 1.0f / 30;

// Records every analytics report while it lives.
struct Reports {
  std::vector<std::string> names;
  purrlox::FacebookTracking::Sink previous;
  Reports() {
    previous = purrlox::FacebookTracking::SetSink(
        [this](const std::string& name, std::optional<float>) { names.push_back(name); });
  }
  ~Reports() { purrlox::FacebookTracking::SetSink(previous); }
  bool Has(const std::string& name) const { return std::count(names.begin(), names.end(), name) > 0; }
  int Count(const std::string& name) const { return static_cast<int>(std::count(names.begin(), names.end(), name)); }
};

struct NewGarden : testing_support::GardenScene {
  explicit NewGarden(Story story = Story::Kept) : GardenScene(kStep, {540, 960}, {}, story) {}

  purrlox::TutorialManager& tutorials() { return *purrlox::TutorialManager::instance(e()); }
  purrlox::StoryLine& story() { return *tutorials().parts.storyLine; }
  purrlox::HintSystem& hints() { return *e().scene.FindObjectOfType<purrlox::HintSystem>(); }
  purrlox::TutorialShop& shopTutorial() { return *e().scene.FindObjectOfType<purrlox::TutorialShop>(); }
  purrlox::FeatureHighlight& highlight() { return *purrlox::FeatureHighlight::instance(e()); }
  engine::Button& Button(const std::string& name) {
    for (auto& o : e().scene.Objects())
      if (o->name == name && !o->IsDestroyed())
        if (auto* b = o->GetComponent<engine::Button>()) return *b;
    throw std::runtime_error("no button " + name);
  }
  // Clicks a button as a press on it does, then runs a frame.
  void Press(const std::string& name) {
    Button(name).Click();
    Frames(1);
  }
  // Turns every page of the first story.
  void PassStory() {
    Run(1.1);
    while (story().IsShowing()) Press(story().closeButton->activeSelf() ? "storyCloseBtn" : "storyTapArea");
    Frames(1);
  }
  std::string Step() {
    engine::GameObject* step = tutorials().CurrentStepObject();
    return step ? step->name : "";
  }
  bool Movable(purrlox::Cat& cat) { return cat.gameObject().GetComponent<purrlox::MoveSystem>()->canMove; }
};

}  // namespace onboarding_test
