/*
 * Fills the data store once at startup, then decides what the loaded save is worth. Awake
 * registers the store with the service center, adds the fixed tables, and loads the player, spot
 * and mission records. Those three then pass through the tutorial gate, the mission fill and the
 * backup check in that order, each step editing the same records in place. The gate may empty what
 * was loaded, the fill completes an empty mission list, and the backup check sees the result of
 * both.
 */
#include "game/scenes/data_load_support.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "game/config/cat_data_collection.h"
#include "game/config/tables.h"
#include "game/core/service_center.h"
#include "game/config/template_list.h"
#include "game/persistence/backup_data.h"
#include "game/persistence/data_key.h"
#include "game/persistence/data_provider_service.h"
#include "game/persistence/gold_boost_data.h"
#include "game/persistence/save_data.h"
#include "game/persistence/saved_progress.h"
#include "game/persistence/settings_keys.h"

namespace purrlox {
using engine::Debug::Log;

void DataLoadSupport::Awake() {
  if (!serviceCenter) {
    engine::Debug::LogError("startup loader has no service center");
    return;
  }
  // Held by shared pointer because the service center's list keeps the store after Awake returns.
  auto store = std::make_shared<DataProviderService>(engine());
  serviceCenter->services.push_back(store);
  store->Init();
  // Writes cut short by a kill or a power cut leave temporary files; none is needed.
  int stale = engine().data.RemoveStaleTemporaries() + engine().data.RemoveStaleTemporaries("DataGame");
  if (stale > 0) Log("removed " + std::to_string(stale) + " temporary files of interrupted writes");

  // A damaged data file is taken from its settings-store copy.
  engine::Engine* e = &engine();
  // Set before the three LoadSingleData calls below, so that a damaged file can find its copy
  // while it is being loaded. It captures the engine pointer and not this component, so it does
  // not depend on the loader staying alive. Keys other than the three saved records give nullopt,
  // meaning there is no copy to offer.
  store->recoveryText = [e](const std::string& key) -> std::optional<std::string> {
    const char* pref = key == DataKey::PLAYER_DATA    ? PrefKey::BackUpPlayerData
                       : key == DataKey::MISSION_DATA ? PrefKey::BackUpMission
                       : key == DataKey::SLOT_DATA    ? PrefKey::BackUpSpot
                                                      : nullptr;
    if (!pref) return std::nullopt;
    return e->settings.GetString(pref);
  };

  const auto& res = engine().resources;
  store->AddSingleData(DataKey::X2DATA, std::make_shared<GoldX2Data>(3, 150, false, 0, 1800.0f));
  store->AddSingleData(DataKey::X5DATA, std::make_shared<GoldX5Data>(3, 60, false, 0.0f));
  store->AddSingleData(DataKey::CAT_DATA_COLLECTION, std::make_shared<CatDataCollection>(&res));
  store->AddSingleData(DataKey::CAT_PRICE, LoadCatPrice(res));
  store->AddSingleData(DataKey::MERGE_EXP, LoadMergeEXP(res));
  store->AddSingleData(DataKey::LEVEL_ARCHIVERMENT, LoadEXPAndRewards(res));
  // The list is registered even when its text can't be loaded; it then stays as constructed.
  auto templates = std::make_shared<TemplateList>();
  if (auto text = res.LoadText("Template List")) templates->LoadFromText(*text);
  store->AddSingleData(DataKey::TEMPLATE, templates);
  // Kept in a local as well as in the store, because FillMissions needs the table further down.
  auto missions = LoadMissionCollection(res);
  store->AddSingleData(DataKey::MiSSION_COLLECTION, missions);
  store->AddSingleData(DataKey::BOOSTER_COLLECTION, LoadBoosterCollection(res));

  auto* player = store->LoadSingleData<PlayerData>({DataKey::PLAYER_DATA, "-", "PData"});
  auto* spots = store->LoadSingleData<SpotDataSave>({DataKey::SLOT_DATA, "-", "SpotData"});
  auto* missionData = store->LoadSingleData<MissionDataList>({DataKey::MISSION_DATA, "-", "MissionData"});

  // The three records are judged together, so if one of them is null, none is gated, filled or
  // checked.
  if (player && spots && missionData) {
    ApplyCoreTutorialGate(*player, *spots, *missionData);
    // This must follow the gate, which may have just replaced the list, and precede the backup
    // check, so that a refreshed backup includes the filled entries. A list with even one entry is
    // left alone.
    if (missionData->list.empty()) FillMissions(*missionData, *missions);
    CheckBackupData(*player, *missionData, *spots);
  }
}

void DataLoadSupport::FillMissions(MissionDataList& missionData, const MissionCollection& missions) {
  engine::Debug::LogDebug("Assign data");
  for (const auto& m : missions.list) {
    // Looks through the entries added so far too, so an ID repeated in the table is listed once:
    // IDs 1, 2, 2 give two entries for an empty list.
    bool present = std::any_of(missionData.list.begin(), missionData.list.end(),
                               [&](const MissionData& d) { return d.missionID == m.ID; });
    if (!present) missionData.list.emplace_back(static_cast<int>(m.missionType), m.ID, 0);
  }
}

void DataLoadSupport::ApplyCoreTutorialGate(PlayerData& player, SpotDataSave& spots,
                                            MissionDataList& missionData) {
  engine::SettingsStore& prefs = engine().settings;
  // Progress in a single record is enough to keep all three. The result is published on the
  // service center before the early return below, so it is set whether or not the tutorial flag is
  // present.
  const bool proven = HasProgress(player) || HasProgress(spots) || HasProgress(missionData);
  serviceCenter->savedProgressOnDisk = proven;
  if (SaveData::IsTutorialDone(engine(), 2)) return;
  if (proven) {
    // The flag went missing (a lost or damaged settings store) but the records show
    // play after the core tutorial: keep them and put the flags back.
    engine::Debug::LogWarning("settings store lost the core tutorial flag; rebuilt from the saved records");
    prefs.SetInt(PrefKey::Tutorial(1), 1);
    prefs.SetInt(PrefKey::Tutorial(2), 1);
    // The stored unlock is only ever raised: a saved cat 12 against a stored 9 writes 12, while a
    // stored 14 stays.
    int highest = HighestSavedCat(spots, CatDataCollection::catTotal);
    if (highest > SaveData::HighestCatUnlock(engine())) SaveData::SetHighestCatUnlock(engine(), highest);
    return;
  }
  // Before the core tutorial every start is a new game; the files hold nothing more.
  player = PlayerData();
  // Assigning through the references replaces the contents of the caller's records, so its
  // pointers remain usable for the steps that follow.
  spots = SpotDataSave();
  missionData = MissionDataList();
}

void DataLoadSupport::CheckBackupData(PlayerData& curentPlayerData, MissionDataList& currentMissionData,
                                      SpotDataSave& currentSpotSavedData) {
  if (!backupData) {
    engine::Debug::LogError("startup loader has no backup component");
    return;
  }
  // Only the player record is tested, but the verdict covers all three: either every backup is
  // refreshed or the records are repaired. A record judged broken never overwrites its backup.
  if (!backupData->IsPlayerDataBreak(curentPlayerData)) {
    engine::Debug::LogDebug("data not break");
    backupData->SavePlayerData(curentPlayerData);
    backupData->SaveMissionData(currentMissionData);
    backupData->SaveSpotData(currentSpotSavedData);
    return;
  }
  Log("use backup data");
  auto backup = backupData->GetPlayerData();
  // Without a player backup nothing is restored, not even missions or spots that have copies of
  // their own.
  if (!backup) return;
  // Copied field by field, so a player field not named here keeps its loaded value. A new field
  // that should survive a repair has to be added to this list.
  curentPlayerData.level = backup->level;
  curentPlayerData.Gold = backup->Gold;
  curentPlayerData.boostersUnlocked = backup->boostersUnlocked;
  curentPlayerData.catShoppingTimes = backup->catShoppingTimes;
  curentPlayerData.currentExp = backup->currentExp;
  curentPlayerData.discountShopLevel = backup->discountShopLevel;
  curentPlayerData.fishingEarnLevel = backup->fishingEarnLevel;
  curentPlayerData.Gem = backup->Gem;
  curentPlayerData.spotsUnlocked = backup->spotsUnlocked;
  curentPlayerData.timeX2 = backup->timeX2;
  curentPlayerData.versionData = backup->versionData;
  // Missions and spots are each replaced only if their own backup exists; otherwise the loaded
  // list stays.
  if (auto missions = backupData->GetMissionData()) currentMissionData.list = missions->list;
  if (auto spots = backupData->GetSavedSpotData()) currentSpotSavedData.list = spots->list;
}

}  // namespace purrlox
