// One row of the mission screen: the mission's text, its progress bar and count
// (a "mm:ss" clock for online missions), its reward, and the claim button that
// shows once the mission is complete and pays it.
#pragma once
#include <string>

#include "engine/scene/component.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace purrlox {

class CatDataCollection;
class MissionCollectEffect;
class MissionData;
class MissionDataList;
class PlayerData;
class TemplateList;
struct Mission;

class MissionPanelUI : public engine::Component {
 public:
  // The row's objects, wired by the screen's row template (the reward flight by the
  // screen, before the row wakes) and checked when the row wakes.
  struct Parts {
    engine::Text* description = nullptr;
    engine::Text* progressCountText = nullptr;
    engine::Text* rewardText = nullptr;
    engine::Image* rewardIcon = nullptr;
    engine::GameObject* completeIcon = nullptr;  // the mark of a claimed mission
    engine::Image* processBarCustom = nullptr;   // a filled picture: 0..1, other values ignored
    engine::Button* claimButton = nullptr;
    MissionCollectEffect* collectEffect = nullptr;  // the reward flight
  };
  Parts parts;
  std::string diamonIcon = "art/ui/gem";
  std::string goldIcon = "art/ui/coin";

  PlayerData* playerData = nullptr;
  TemplateList* templateList = nullptr;
  CatDataCollection* catDataCollection = nullptr;
  Mission* mission = nullptr;  // the table row shown
  bool updateView = false;     // true while the panel is shown

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  // Shows `row` with its progress entry `entry` (of the progress record `progress`).
  void Setup(Mission& row, MissionDataList& progress, const MissionData& entry);
  void Refresh();
  // Writes the description of `row` from the localisation table in the current language and font.
  void UpdateLanguage(const Mission& row);
  // The progress entry shown, looked up by its ID so a replaced list is followed; null when gone.
  MissionData* data() const;
  bool isFinished() const;
  bool isClaimed() const;
  int GetGoldReward(int value) const;
  // The two claims: pay, then mark the panel claimed with its effects.
  void AddGold(int value);
  void AddDiamond(int value);
  // Writes `seconds` as minutes of the hour and seconds, "mm:ss".
  static void SetTimeText(engine::Text& timeText, int seconds);
  static std::string TimeText(int seconds);

 private:
  void FetchData();
  void ShowClaimed(bool gold);
  MissionDataList* progress = nullptr;
  std::string missionID;
};

}  // namespace purrlox
