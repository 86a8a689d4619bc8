// The popup that announces a newly reached cat level after a merge: the two merged
// cats come together, the new cat is revealed with its name, level and two bars,
// and sharing it grants x2 gold once per showing.
#pragma once
#include <functional>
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

class CatDataCollection;
class CatGameData;
class GoldController;
class NotifyPopup;
class PlayerData;
class RewardPopup;

class FusionPopup : public engine::Component {
 public:
  engine::Image* cat1 = nullptr;
  engine::Image* cat2 = nullptr;
  engine::Image* resultCat = nullptr;
  engine::GameObject* fusionFinish = nullptr;  // the merge animation part
  engine::GameObject* infoPanel = nullptr;
  engine::GameObject* closeButton = nullptr;
  engine::GameObject* shareButton = nullptr;
  engine::Image* progressRevenue = nullptr;
  engine::Image* progressSpeed = nullptr;
  engine::Text* nameText = nullptr;
  engine::Text* levelText = nullptr;
  NotifyPopup* successPopup = nullptr;   // the x2-reward confirmation
  engine::GameObject* _tag = nullptr;    // the share button's promise of the reward
  RewardPopup* rewardPopup = nullptr;
  engine::Image* x2Image = nullptr;
  std::string x2Sprite = "art/ui/icon_x2";
  float mergeSeconds = 0.7f;  // the length of the merge animation
  // Shares a link (the desktop opens it in the browser).
  std::function<void(const std::string& link)> shareLink;
  std::function<void()> OnFinish;  // run when the popup closes

  int level = 0;       // the level of the two merged cats
  int shownCount = 0;  // times the popup was shown this run
  bool canGetShareReward = false;
  bool hadShareReward = false;

  void OnEnable() override;
  void OnDisable() override;

  // Shows the popup's object and sets it up for a merge from `levelFrom`.
  void Show(int levelFrom);
  // Sets the popup up for a merge of two cats of `levelFusion`.
  void Setup(int levelFusion);
  // The end of the merge animation: the new cat's details and the close button come up.
  void FusionFinish();
  // Shares the new cat and, once per showing, turns x2 gold on.
  void Share();
  // The close button.
  void CheckRewardPopup();

 private:
  engine::Routine PlayMerge();
  engine::Routine ShowCloseLater();
  bool Fetch();
  CatDataCollection* catDataCollection = nullptr;
  PlayerData* playerData = nullptr;
  const CatGameData* _catData = nullptr;
};

// Shows the fusion popup when a merge reaches a new cat level. The board only raises
// the event, so it needs nothing from the economy's windows.
class FusionPopupOpener : public engine::Component, public engine::EventListener<MMUnlockCatEvent> {
 public:
  // The popup it opens, wired by its builder.
  struct Parts {
    FusionPopup* popup = nullptr;
  };
  Parts parts;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnMMEvent(const MMUnlockCatEvent& e) override;
};

}  // namespace purrlox
