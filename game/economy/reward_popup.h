// The popup of a level-up: the level reached and a line for each reward paid
// (gems, gold, a normal spot, a fishing spot). It plays the level-up sound when it
// opens, unless the new-cat popup is open too (that one plays it when it closes).
#pragma once
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/parts.h"
#include "game/board/callback_list.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace purrlox {

class FusionPopup;
class TemplateList;
struct RewardData;

class RewardPopup : public engine::Component {
 public:
  // The popup's objects, wired by its builder. Reward lines: each one's second child holds its text.
  struct Parts {
    engine::GameObject* gemReward = nullptr;
    engine::GameObject* goldReward = nullptr;
    engine::GameObject* normalSpotReward = nullptr;
    engine::GameObject* fishingSpotReward = nullptr;
    engine::Text* levelText = nullptr;
  };
  Parts parts;
  FusionPopup* fusionPopup = nullptr;  // optional: the level-up sound waits for it when it is open
  TemplateList* templateList = nullptr;
  int _level = 0;

  // The level shown, when the player closes the popup (the feature highlight unlocks by it).
  CallbackList<int> OnClosed;

  void Awake() override;
  void OnEnable() override;

  // Shows the lines of `datas` and the level number `level`.
  void SetReward(const std::vector<RewardData>& datas, int level);
  // Plays the level-up sound.
  void PlaySoundSFX();
  // The close button.
  void Close();
  // True when every part is wired (checked, and a missing one logged, once).
  bool HasParts();

 private:
  engine::PartsOnce partsCheck;
};

}  // namespace purrlox
