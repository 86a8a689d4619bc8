// The cloud save: logs in to the cloud backend with the social user id, uploads
// the three saved records (player, board, missions) whenever the game loses focus,
// and on a player-started login compares the cloud copy with the local one and lets
// the player choose. Taking the cloud copy restores it and reloads the garden.
// Reached through PlayFabLogin::instance.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "game/persistence/mission_data.h"
#include "game/persistence/player_data.h"
#include "game/persistence/spot_data.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
namespace services {
class CloudBackend;
}

namespace purrlox {

class AccountConfirmPopup;
class AccountNotifyPopup;

class PlayFabLogin : public engine::Component {
 public:
  // The component of the running garden (null when there is none).
  static PlayFabLogin* instance(engine::Engine& e);

  // The accounts' popups and buttons, wired by their builder and checked when the component wakes.
  struct Parts {
    AccountConfirmPopup* changeDataPopup = nullptr;  // the choice between the cloud copy and this one
    AccountConfirmPopup* doubleCheckPopup = nullptr;  // the are-you-sure of a lower level
    engine::Text* currentDataText = nullptr;
    engine::Text* existingDataText = nullptr;
    AccountNotifyPopup* notifyPopup = nullptr;
    engine::GameObject* loadingPopup = nullptr;
    engine::Button* facebookBtn = nullptr;
    engine::GameObject* retrying = nullptr;  // the retry button while the cloud is unreachable
    engine::Text* fbText = nullptr;          // the profile's line about the cloud save
  };
  Parts parts;

  PlayerData _playerData;
  MissionDataList _missionData;
  SpotDataSave _spotData;
  bool firstLogin = false;
  int existingLevel = 0;
  int currentLevel = 0;

  // The application id given to the backend when it has none (a setting).
  std::string titleId = "7A3C";

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;

  // Logs in to the backend with `fbID`; `_firstLogin`: started by the player (then
  // the cloud copy is fetched and compared), else the silent login at start.
  void LoginWithFBID(const std::string& fbID, bool _firstLogin);
  void GetUserData();
  void UpdateDataToServer();
  void UpdateDataLocal();
  void SetUserData(const std::string& _Pdata, const std::string& _Slotdata, const std::string& _missionData);
  // The guard against choosing the save of the lower level.
  void CheckLevelPopup(std::function<void()> _action, bool isCurrentData);
  void ConfirmUpdateCurrentData();
  void ConfirmUpdateExistingData();
  void UpdateName(const std::string& userName);
  void UpdateAvatar(const std::string& url);
  void ShowNotifyUpdateData();
  void CloseLoading();
  bool HasInternetConnection() const;

  // Marks finished the tutorial steps that restored progress has passed.
  static void FindTutorial(engine::Engine& e, int level, int highestCat);

  // What the last upload did, for the driver's dump: "", "sent", "saved", "failed", "refused".
  const std::string& LastUpload() const { return lastUpload; }

 private:
  services::CloudBackend* Backend() const;
  engine::Routine CloseLoadingAfter(double seconds);
  engine::Routine RestoreAfter(double seconds);
  std::string Greeting() const;
  std::int64_t cloudVersion = 0;  // the version of the cloud copy last downloaded
  std::string lastUpload;
};

}  // namespace purrlox
