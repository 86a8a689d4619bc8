// The gem-goal bar: three markers at the next three levels that pay gems, and a
// fill showing how far the player is from the previous group's last goal to this
// group's last one. Recomputed each time it is shown and on every level-up.
#pragma once
#include <optional>
#include <vector>

#include "engine/scene/component.h"
#include "game/core/game_events.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace purrlox {

class PlayerData;
struct EXPAndRewards;

// Where the bar stands for a player level: the three goal levels, the level the
// bar starts at, and the fill fraction.
struct GemGoals {
  int goals[3] = {0, 0, 0};
  int base = 0;
  float fill = 0;
};

// The gem goals for player `level` in `table`; nothing when no complete group of
// three goals reaches the level (the bar then stays as it was).
std::optional<GemGoals> FindGemGoals(const EXPAndRewards& table, int level);

class GemProgressbar : public engine::Component, public engine::EventListener<MMLevelUpEvent> {
 public:
  std::vector<engine::RectTransform*> goal;  // the markers; each holds a text below it
  // The bar's fill, wired by its builder.
  struct Parts {
    engine::Image* processBarCustom = nullptr;  // a filled image
  };
  Parts parts;
  float progressBarWidth = 0;
  int totalGoalShow = 3;
  PlayerData* playerData = nullptr;
  EXPAndRewards* EXPAndRewards_ = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnMMEvent(const MMLevelUpEvent&) override { SetProgress(); }

  // Places the markers and fills the bar for the player's level.
  void SetProgress();

 private:
  void FetchData();
};

}  // namespace purrlox
