// The room, the second area: it shows the highest cat reached, the boosters the
// player bought (with a "new" marker for fresh purchases) and the current booster
// bonuses, refreshed each time the camera moves between the areas.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/config/tables.h"
#include "game/core/game_events.h"
#include "game/core/text_name.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace purrlox {
class LanguageDefine;
}

namespace purrlox {

class CatDataCollection;
class PlayerData;

class RoomSetup : public engine::Component, public engine::EventListener<SlideCameraEvent> {
 public:
  // The room's objects, wired by its builder and checked when the component wakes.
  struct Parts {
    engine::GameObject* panelInfo = nullptr;  // the bonus panel holding the two texts
    engine::Text* bonusEarningText = nullptr;
    engine::Text* discountText = nullptr;
    engine::GameObject* room = nullptr;
    engine::GameObject* leftWall = nullptr;
    engine::GameObject* skeletonAnimation = nullptr;  // the room's cat display
    engine::GameObject* textSaveMom = nullptr;
  };
  Parts parts;
  // One object per booster, named after the booster's ID; its first child marks it as
  // new. Filled by the shop's builder from the booster table, so it may be empty.
  std::vector<engine::GameObject*> boosters;
  // Loaded texts of the localisation table; set by the builder.
  std::shared_ptr<const purrlox::LanguageDefine> languageTable;

  CatDataCollection* catDataCollection = nullptr;
  PlayerData* playerData = nullptr;
  BoosterCollection* boosterCollection = nullptr;
  float maxX = 0, maxY = 0;
  std::string catSlotAnimation;  // the animation data the cat display plays

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnMMEvent(const SlideCameraEvent& e) override;

  // Shows the idle animation of the highest cat level reached in the cat display.
  void UpdateCatSlot();
  // True when the player bought exactly this booster.
  bool isPlayerUnlocked(const std::string& boosterName) const;
  // Shows the mother's story text exactly when "Story3" is 1.
  void EnableTextMom();

 private:
  void Fetch();
  std::string BonusText(int level, BoosterType type, purrlox::TextName none, purrlox::TextName format) const;
  engine::Routine EnableTextMomLater();
};

}  // namespace purrlox
