/*
 * Signs in to the cloud backend and moves the three saved records between it and the data service.
 * LoginWithFBID stores the returned id and, for a player-started login, goes on to GetUserData,
 * which parses the cloud copy into _playerData, _missionData and _spotData and opens the choice
 * popup. Both answers pass through CheckLevelPopup: one ends in UpdateDataToServer, the other in
 * UpdateDataLocal and a scene load. cloudVersion links these steps, as the backend receives it as
 * the base version once a side is chosen.
 */
#include "game/social/play_fab_login.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/singleton.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/game_events.h"
#include "game/core/service_center.h"
#include "game/core/singletons.h"
#include "game/persistence/backup_data.h"
#include "game/persistence/data_key.h"
#include "game/persistence/save_data.h"
#include "game/persistence/settings_keys.h"
#include "game/social/account_popups.h"
#include "game/social/service_access.h"
#include "game/core/language_table.h"
#include "services/service_hub.h"

namespace purrlox {
using engine::Debug::Log;

namespace {
constexpr const char* kGardenScene = "GardenScene";
constexpr const char* kNotSavedText =
    "Unfortunately you progress could not be saved. Please check your internet connection and try again";
constexpr const char* kSavedText = "Your progress has been saved successfully";

std::string Text(engine::Engine& e, TextName name) {
  LanguageTable* table = Singleton<LanguageTable>::Instance(e);
  return table ? table->GetText(name) : std::string();
}

}  // namespace

PlayFabLogin* PlayFabLogin::instance(engine::Engine& e) { return engine::RememberedInstance<PlayFabLogin>(e); }

void PlayFabLogin::Awake() {
  engine::Remember<PlayFabLogin>(engine(), this);
  // A stored cloud id means an earlier login succeeded, so the login button starts out disabled.
  if (!SaveData::GetPlayFabID(engine()).empty() && facebookBtn) facebookBtn->interactable = false;
}

void PlayFabLogin::OnDestroy() {
  if (engine::RememberedInstance<PlayFabLogin>(engine()) == this) engine::Remember<PlayFabLogin>(engine(), nullptr);
}

void PlayFabLogin::Start() {
  const std::string fbName = engine().settings.GetString(PrefKey::FbName);
  const std::string fbId = engine().settings.GetString(PrefKey::FbId);
  // The stored name decides whether the silent login runs; passing false means its success does
  // not lead to GetUserData.
  if (!fbName.empty()) LoginWithFBID(fbId, false);
}

services::CloudBackend* PlayFabLogin::Backend() const {
  services::ServiceHub* hub = GetServiceHub(engine());
  return hub ? &hub->Cloud() : nullptr;
}

bool PlayFabLogin::HasInternetConnection() const { return engine().internetReachable; }

engine::Routine PlayFabLogin::CloseLoadingAfter(double seconds) {
  co_await engine::WaitRealtime(seconds);
  CloseLoading();
}

void PlayFabLogin::LoginWithFBID(const std::string& fbID, bool _firstLogin) {
  if (_firstLogin && loadingPopup) loadingPopup->SetActive(true);
  // The timer restarts with each login, since one left from an earlier attempt could close this
  // popup too soon. It also closes the popup when no reply comes.
  StopCoroutine("closeLoading");
  StartCoroutine("closeLoading", CloseLoadingAfter(5));
  firstLogin = _firstLogin;
  services::CloudBackend* backend = Backend();
  if (!backend) {
    Log("no cloud backend");
    if (retrying) retrying->SetActive(true);
    return;
  }
  if (backend->TitleId().empty()) backend->SetTitleId(titleId);
  backend->LoginWithCustomID(fbID, true, [this, ref = gameObject().Ref()](const services::CloudLoginReply& reply) {
    // The reply can come after the object is gone, so no member may be touched before this check.
    if (ref.expired()) return;
    if (!reply.ok()) {
      engine::Debug::LogError(services::GenerateErrorReport(reply));
      if (retrying) retrying->SetActive(true);
      return;
    }
    Log("Login cloud success");
    if (retrying) retrying->SetActive(false);
    // Stored before GetUserData below, which reads the id back from the save data for its request.
    SaveData::SetPlayFabID(engine(), reply.playFabId);
    if (facebookBtn) facebookBtn->interactable = false;
    if (firstLogin) GetUserData();
    const std::string fbName = engine().settings.GetString(PrefKey::FbName);
    const std::string url = engine().settings.GetString(PrefKey::Url);
    if (!fbName.empty()) UpdateName(fbName);
    if (!url.empty()) UpdateAvatar(url);
  });
}

std::string PlayFabLogin::Greeting() const {
  const std::string fbName = engine().settings.GetString(PrefKey::FbName);
  return fbName.empty() ? "Raru darivuded, " : fbName + ", ";
}

// Sorts the reply into three outcomes: a failed request only notifies, an incomplete or unreadable
// copy is replaced by the local save, and a readable one waits for the player's choice.
// SetUserData also calls it after a refused upload.
void PlayFabLogin::GetUserData() {
  services::CloudBackend* backend = Backend();
  auto* data = GetService<DataService>(*this);
  if (!backend || !data) return;
  backend->GetUserData(SaveData::GetPlayFabID(engine()), [this, ref = gameObject().Ref()](
                                                             const services::UserDataReply& reply) {
    if (ref.expired()) return;
    auto* data = GetService<DataService>(*this);
    PlayerData* local = data ? data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA) : nullptr;
    if (!local) return;
    if (!reply.ok()) {
      if (notifyPopup) notifyPopup->Show(kNotSavedText, 2);
      engine::Debug::LogError(services::GenerateErrorReport(reply));
      CloseLoading();
      return;
    }
    // Remembered even when the copy turns out unusable, because the upload that replaces it needs
    // this version as its base.
    cloudVersion = reply.version;
    const bool usable = reply.data && reply.data->count("PData") && reply.data->count("MissionData") &&
                        reply.data->count("SlotData");
    // A cloud copy that does not read back is no usable save either; it is never
    // restored half-way.
    PlayerData player;
    MissionDataList missions;
    SpotDataSave spots;
    std::string error;
    // The chain stops at the first failure: unless all three keys are present no at() is reached,
    // which would throw on a missing key, and a bad record ends the parsing.
    bool parsed = usable && FromJsonText(reply.data->at("PData"), player, error) &&
                  FromJsonText(reply.data->at("MissionData"), missions, error) &&
                  FromJsonText(reply.data->at("SlotData"), spots, error);
    if (usable && !parsed) engine::Debug::LogWarning("cloud save unreadable: " + error);
    if (!parsed) {
      // Added in 64 bits and capped, so the sum cannot overflow: 50 becomes 60, while 2147483645
      // would give 2147483655 and is held at 2147483647.
      local->Gem = static_cast<int>(std::min<long long>(static_cast<long long>(local->Gem) + 10, INT32_MAX));
      Raise(MMGemChangeEvent(local->Gem));
      if (auto* b = Backend()) b->SetBaseVersion(cloudVersion);
      UpdateDataToServer();
      ShowNotifyUpdateData();
      return;
    }
    // Nothing local changes yet: the parsed records wait in the members until the cloud copy is
    // confirmed and UpdateDataLocal copies them over the live ones.
    _playerData = std::move(player);
    _missionData = std::move(missions);
    _spotData = std::move(spots);
    const std::string prefix = Greeting();
    currentLevel = local->level;
    existingLevel = _playerData.level;
    const std::string currentLabel = Text(engine(), TextName::currentData) + " (lv." + std::to_string(currentLevel) + ")";
    const std::string existingLabel =
        Text(engine(), TextName::exitingData) + " (lv." + std::to_string(existingLevel) + ")";
    if (currentDataText) currentDataText->text = currentLabel;
    if (existingDataText) existingDataText->text = existingLabel;
    if (changeDataPopup)
      changeDataPopup->Show(
          prefix + Text(engine(), TextName::catsCollecttorYouAready), existingLabel,
          [this] { CheckLevelPopup([this] { ConfirmUpdateExistingData(); }, false); }, currentLabel,
          [this] { CheckLevelPopup([this] { ConfirmUpdateCurrentData(); }, true); });
    CloseLoading();
  });
}

// Lets the higher save through at once and asks again about the other. With existingLevel 12 and
// currentLevel 7, picking the cloud copy goes straight to ConfirmUpdateExistingData, while picking
// the current data opens the second popup, which holds _action until it is confirmed. Both
// comparisons are strict, so equal levels also reach that popup.
void PlayFabLogin::CheckLevelPopup(std::function<void()> _action, bool isCurrentData) {
  Log(std::string("is current Data : ") + (isCurrentData ? "True" : "False"));
  Log("existingLevel : " + std::to_string(existingLevel));
  Log("currentLevel : " + std::to_string(currentLevel));
  if (isCurrentData && existingLevel < currentLevel) return ConfirmUpdateCurrentData();
  if (!isCurrentData && currentLevel < existingLevel) return ConfirmUpdateExistingData();
  if (!doubleCheckPopup) return;
  doubleCheckPopup->Show("You're choosing an save file which has lower level than current game. Are you sure?",
                         "Confirm", std::move(_action), "Cancel", [this] { doubleCheckPopup->Hide(); });
}

void PlayFabLogin::ConfirmUpdateCurrentData() {
  // Keeping the local save is the player's choice over the cloud copy just shown.
  if (auto* b = Backend()) b->SetBaseVersion(cloudVersion);
  UpdateDataToServer();
  ShowNotifyUpdateData();
  if (changeDataPopup) changeDataPopup->Hide();
  if (doubleCheckPopup) doubleCheckPopup->Hide();
}

engine::Routine PlayFabLogin::RestoreAfter(double seconds) {
  co_await engine::WaitRealtime(seconds);
  UpdateDataLocal();
}

void PlayFabLogin::ConfirmUpdateExistingData() {
  const std::string fbName = engine().settings.GetString(PrefKey::FbName);
  const std::string progress = Text(engine(), TextName::yourProgressHasBeen);
  if (notifyPopup)
    notifyPopup->Show(fbName.empty() ? progress : Text(engine(), TextName::congratulation) + ", " + fbName + ", " + progress,
                      2);
  if (changeDataPopup) changeDataPopup->Hide();
  if (doubleCheckPopup) doubleCheckPopup->Hide();
  StartCoroutine("restore", RestoreAfter(2));
}

// Flags are only set here, not cleared, and each threshold stands on its own. Level 3 with highest
// cat 4 finishes tutorials 1 and 2, the shop and the X2 one, but leaves tutorial 3, the room and
// the mission ones untouched.
void PlayFabLogin::FindTutorial(engine::Engine& e, int level, int highestCat) {
  if (level >= 2) {
    e.settings.SetInt(PrefKey::Tutorial(1), 1);
    e.settings.SetInt(PrefKey::Tutorial(2), 1);
  }
  if (highestCat >= 6) {
    e.settings.SetInt(PrefKey::Tutorial(3), 1);
    SaveData::FinishRoomTutorial(e);
  }
  if (level >= 2) SaveData::FinishShopTutorial(e);
  if (level >= 3) SaveData::FinishX2Tutorial(e);
  if (level >= 5) SaveData::FinishMissionTutorial(e);
}

// Puts the confirmed cloud copy in place of the live records. All three are fetched before the
// first is changed, so a missing one leaves the local save whole rather than half replaced.
void PlayFabLogin::UpdateDataLocal() {
  Log("update data local");
  auto* data = GetService<DataService>(*this);
  if (!data) return;
  auto* player = data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
  auto* spots = data->GetSingleData<SpotDataSave>(DataKey::SLOT_DATA);
  auto* missions = data->GetSingleData<MissionDataList>(DataKey::MISSION_DATA);
  if (!player || !spots || !missions) return;
  spots->list = _spotData.list;
  missions->list = _missionData.list;
  *player = _playerData;
  // With an empty board the highest cat stays the lowest one, level 1.
  int highest = 1;
  // Cat levels 3, 7 and 5 give 7; the result feeds both the unlock record and the cat threshold of
  // FindTutorial.
  for (const SpotData& s : spots->list) highest = std::max(highest, s.catLevel);
  SaveData::SetHighestCatUnlock(engine(), highest);
  FindTutorial(engine(), player->level, highest);
  if (auto* b = Backend()) b->SetBaseVersion(cloudVersion);
  // The backups follow the restore: the loader would otherwise take a restored
  // save of a lower level for a damaged file and bring the old progress back.
  if (auto* backup = engine().scene.FindObjectOfType<BackupData>()) {
    backup->SavePlayerData(*player);
    backup->SaveMissionData(*missions);
    backup->SaveSpotData(*spots);
  }
  // The restored records are written before the garden is built again from the
  // files; the reload flag keeps the restored spot list instead of the board's.
  if (ServiceCenter* center = ServiceCenter::instance(engine())) {
    center->isReloadDataServer = true;
    center->Save();
  }
  engine().LoadSceneAsync(kGardenScene);
}

// Uploads the live records as JSON, on loss of focus as well as when the local save is to replace
// the cloud copy. If one record is missing, nothing is sent.
void PlayFabLogin::UpdateDataToServer() {
  Log("Update data to server");
  auto* data = GetService<DataService>(*this);
  if (!data) return;
  auto* player = data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
  auto* missions = data->GetSingleData<MissionDataList>(DataKey::MISSION_DATA);
  auto* spots = data->GetSingleData<SpotDataSave>(DataKey::SLOT_DATA);
  if (!player || !missions || !spots) return;
  // The board's own spots replace the saved list. Clearing comes first because they are appended,
  // and old entries would otherwise remain. Without a board list the saved spots go up as they
  // are.
  if (IBoardSnapshot* board = IBoardSnapshot::Of(engine()); board && board->HasSpotList()) {
    spots->list.clear();
    board->AppendOccupiedSpots(spots->list);
  }
  // The order is player, spots, missions. All three are strings, so a swap would compile and store
  // a record under the wrong key.
  SetUserData(ToJsonText(*player), ToJsonText(*spots), ToJsonText(*missions));
  CloseLoading();
}

// The keys must match those GetUserData looks for, or later downloads would count as unusable.
// lastUpload goes from "sent" to "saved", to "refused" on a version conflict or to "failed" on
// another error, and stays at "sent" until a reply comes.
void PlayFabLogin::SetUserData(const std::string& _Pdata, const std::string& _Slotdata,
                               const std::string& _missionData) {
  services::CloudBackend* backend = Backend();
  if (!backend) return;
  lastUpload = "sent";
  backend->UpdateUserData({{"PData", _Pdata}, {"SlotData", _Slotdata}, {"MissionData", _missionData}},
                          [this, ref = gameObject().Ref()](const services::CloudReply& reply) {
                            if (ref.expired()) return;
                            if (reply.ok()) {
                              lastUpload = "saved";
                              Log("Successfully updated user data");
                              return;
                            }
                            engine::Debug::LogError(services::GenerateErrorReport(reply));
                            lastUpload = reply.error == services::CloudErrorKind::Conflict ? "refused" : "failed";
                            // Another device saved newer progress: the player chooses, unless
                            // the choice is already open.
                            if (reply.error == services::CloudErrorKind::Conflict &&
                                !(changeDataPopup && changeDataPopup->gameObject().activeSelf()))
                              GetUserData();
                          });
}

void PlayFabLogin::UpdateName(const std::string& userName) {
  if (auto* backend = Backend())
    backend->UpdateUserTitleDisplayName(userName, [](const services::CloudReply& r) {
      if (r.ok())
        Log("User DisplayName updated");
      else
        engine::Debug::LogError(services::GenerateErrorReport(r));
    });
}

void PlayFabLogin::UpdateAvatar(const std::string& url) {
  if (auto* backend = Backend())
    backend->UpdateAvatarUrl(url, [](const services::CloudReply& r) {
      if (r.ok())
        Log("User Avatar updated");
      else
        engine::Debug::LogError(services::GenerateErrorReport(r));
    });
}

// Uploads when focus is lost, provided the client is logged in and the internet is reachable.
// Every other call, including a return to the game, falls through to the check below, which offers
// the login button again when no cloud id is stored.
void PlayFabLogin::OnApplicationFocus(bool hasFocus) {
  services::CloudBackend* backend = Backend();
  if (!hasFocus && backend && backend->IsClientLoggedIn() && HasInternetConnection()) {
    UpdateDataToServer();
    return;
  }
  if (SaveData::GetPlayFabID(engine()).empty()) {
    if (retrying) retrying->SetActive(false);
    if (facebookBtn) facebookBtn->interactable = true;
  }
}

void PlayFabLogin::ShowNotifyUpdateData() {
  if (fbText) fbText->text = kSavedText;
  const std::string fbName = engine().settings.GetString(PrefKey::FbName);
  const std::string progress = "your progress has been successfully saved.";
  if (notifyPopup) notifyPopup->Show(fbName.empty() ? progress : "Congratulations, " + fbName + ", " + progress, 2);
}

void PlayFabLogin::CloseLoading() {
  if (loadingPopup) loadingPopup->SetActive(false);
  Log("Close loading");
}

}  // namespace purrlox
