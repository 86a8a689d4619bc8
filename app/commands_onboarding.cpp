// Driver support for the onboarding: the dump's "tutorial" field (the stage, the
// step shown and what the pointing hand asks of the player now) and, while a
// story shows, its "story" field.
#include <nlohmann/json.hpp>

#include "app/commands.h"
#include "app/game.h"
#include "engine/engine.h"
#include "game/onboarding/story_line.h"
#include "game/onboarding/tutorial_manager.h"
#include "game/onboarding/tutorial_shop.h"
#include "game/persistence/save_data.h"

namespace purrlox {
using nlohmann::ordered_json;

namespace {
// Gives an object with at most one key, named after the action. A drag from A to B becomes
// {"drag":["A","B"]}. For "wait" the value is just true, not a number of seconds, and None leaves
// the switch and yields an empty object.
ordered_json ExpectJson(const TutorialExpect& x) {
  switch (x.kind) {
    case TutorialExpect::Kind::Tap: return {{"tap", x.target}};
    case TutorialExpect::Kind::Press: return {{"press", x.target}};
    case TutorialExpect::Kind::Drag: return {{"drag", ordered_json::array({x.target, x.to})}};
    case TutorialExpect::Kind::Wait: return {{"wait", true}};
    case TutorialExpect::Kind::None: break;
  }
  return ordered_json::object();
}

void DumpOnboarding(Game& game, ordered_json& j) {
  engine::Engine& e = game.engine();
  // The "story" key exists only while a story shows, and the first showing one found is used.
  for (StoryLine* story : e.scene.FindObjectsOfType<StoryLine>())
    if (story->IsShowing()) {
      j["story"] = {{"id", story->ID}, {"page", story->index}};
      break;
    }
  TutorialManager* manager = TutorialManager::instance(e);
  ordered_json t;
  auto* shop = e.scene.FindObjectOfType<TutorialShop>();
  // The shop's tutorial is tested first, so while it runs it is reported as stage 3 whatever the
  // saved stages say.
  if (shop && shop->tutStart) {
    t["stage"] = 3;
    t["step"] = "TutorialShop";
    t["expects"] = ExpectJson(shop->CurrentExpect());
  } else if (manager && !SaveData::IsTutorialDone(e, 2)) {
    engine::GameObject* step = manager->CurrentStepObject();
    const bool story = step && step->GetComponent<StoryLine>();
    // A story or a missing step is stage 0. Otherwise the saved flag of stage 1 decides: not done
    // gives 1, done gives 2.
    t["stage"] = story || !step ? 0 : (SaveData::IsTutorialDone(e, 1) ? 2 : 1);
    t["step"] = step ? step->name : "";
    t["expects"] = ExpectJson(manager->CurrentExpect());
  } else {
    // Also reached when the scene has no manager. The stage is text here but a number in the other
    // branches, so readers must accept both.
    t["stage"] = "done";
    t["step"] = "";
    t["expects"] = ordered_json::object();
  }
  j["tutorial"] = std::move(t);
}
}  // namespace

void RegisterOnboardingCommands() { DumpParts().push_back(DumpOnboarding); }

}  // namespace purrlox
