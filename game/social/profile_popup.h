// The player's profile: picture (or the cat they picked), level, gold, gold per
// second and the two booster bonuses, with the login button while not logged in.
#pragma once
#include <string>

#include "engine/events/event_bus.h"
#include "engine/scene/component.h"
#include "game/core/game_events.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace purrlox {

class GoldRate;
class TemplateList;
class PlayerData;
struct BoosterCollection;

class ProfilePopup : public engine::Component, public engine::EventListener<MMFinishLoginFB> {
 public:
  // Wired by its builder and checked when the popup first opens.
  struct Parts {
    engine::Text* levelText = nullptr;
    engine::Text* revenueText = nullptr;
    engine::Text* discountText = nullptr;
    engine::Text* goldTotalText = nullptr;
    engine::Text* goldSpeedText = nullptr;
    engine::Text* fbText = nullptr;
    engine::Text* playerNameText = nullptr;
    engine::Image* profilePic = nullptr;
    engine::Image* avatarCat = nullptr;
    engine::GameObject* diamondTag = nullptr;
  };
  Parts parts;
  GoldRate* goldRate = nullptr;  // the economy's gold controller, found when the popup opens
  TemplateList* templateList = nullptr;
  PlayerData* playerData = nullptr;
  BoosterCollection* boosterCollection = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnMMEvent(const MMFinishLoginFB&) override;

  // Shows the PNG at `FilePath` as the profile picture; a missing or undecodable
  // file keeps the cat picture.
  void LoadAvatar(const std::string& FilePath);
  void Close();

 private:
  int loads = 0;
};

}  // namespace purrlox
