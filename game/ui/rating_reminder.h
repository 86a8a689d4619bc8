// Asks the player to rate the game on some level-ups, until the player has rated it.
#pragma once
#include <string>

#include "engine/scene/component.h"
#include "game/core/game_events.h"

namespace engine {
class GameObject;
}

namespace purrlox {

class RatingReminder : public engine::Component, public engine::EventListener<MMLevelUpEvent> {
 public:
  // The reminder's popup and its two contents, wired by its builder and checked when it wakes.
  struct Parts {
    engine::GameObject* reminderPopup = nullptr;
    engine::GameObject* content1 = nullptr;
    engine::GameObject* content2 = nullptr;
  };
  Parts parts;
  std::string storeUrl = "https://purrlox.example.org/store";  // the game's page in the app store

  // The levels whose level-up asks.
  static bool IsReminderLevel(int level);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnMMEvent(const MMLevelUpEvent& e) override;

  // Opens the store page, remembers that the player rated, closes the reminder.
  void Rating();
  void NoTap();
  void LaterTap();
};

}  // namespace purrlox
