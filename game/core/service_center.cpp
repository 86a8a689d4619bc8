#include "game/core/service_center.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/singleton.h"
#include "game/config/tables.h"
#include "game/persistence/data_key.h"
#include "game/persistence/gold_boost_data.h"
#include "game/persistence/player_data.h"
#include "game/persistence/save_data.h"
#include "game/persistence/settings_keys.h"

namespace purrlox {
using engine::Debug::Log;

ServiceCenter* ServiceCenter::instance() {
  engine::Engine* e = engine::Engine::Current();
  return e ? engine::RememberedInstance<ServiceCenter>(*e) : nullptr;
}

void ServiceCenter::Awake() { engine::Remember<ServiceCenter>(engine(), this); }

void ServiceCenter::OnEnable() {
  gameObject().DontDestroyOnLoad();
  try {
    InitServices();
    if (SaveData::IsDifferenceDay(engine())) {
      Log("Diff day");
      engine().settings.SetInt(PrefKey::DayOnline, engine().settings.GetInt(PrefKey::DayOnline) + 1);
    }
  } catch (const std::exception& e) {
    Log("error inside service center");
    engine::Debug::LogError(e.what());
  }
  if (!sceneLoadedToken) {
    sceneLoadedToken = 1;
    engine().sceneLoaded.push_back([this, ref = gameObject().Ref()](const std::string&) {
      if (ref.expired()) return;
      isReloadDataServer = false;
      engine::Debug::LogDebug(std::string("isReloadDataServer : ") + (isReloadDataServer ? "True" : "False"));
    });
  }
  CheckToFixBoosterLevel();
}

void ServiceCenter::OnDestroy() {
  if (engine::RememberedInstance<ServiceCenter>(engine()) == this) engine::Remember<ServiceCenter>(engine(), nullptr);
}

void ServiceCenter::InitServices() {
  for (auto& s : services) s->Init();
}

bool ServiceCenter::TutorialDone() const { return SaveData::IsTutorialDone(engine(), 2); }

void ServiceCenter::Save() {
  Log("Save data");
  std::vector<IBoardSnapshot*> boards;
  for (auto* c : engine().scene.FindObjectsOfType<engine::Component>())
    if (auto* b = dynamic_cast<IBoardSnapshot*>(c)) boards.push_back(b);
  IBoardSnapshot* board = boards.empty() ? nullptr : boards.front();
  if (!board || !board->HasSpotList()) return;
  auto* data = GetService<DataService>();
  if (!data) return;
  auto* player = data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
  auto* x2 = data->GetSingleData<GoldX2Data>(DataKey::X2DATA);
  auto* spots = data->GetSingleData<SpotDataSave>(DataKey::SLOT_DATA);
  if (player && x2) player->timeX2 = static_cast<int>(x2->currentCoolDown);
  if (spots && !isReloadDataServer) {
    spots->list.clear();
    board->AppendOccupiedSpots(spots->list);
  }
  auto r = data->SaveAll();
  if (!r) engine::Debug::LogError("save incomplete: " + r.error());
}

engine::Routine ServiceCenter::DelaySave() {
  co_await engine::Wait(0.5);
  Save();
}

void ServiceCenter::OnApplicationFocus(bool hasFocus) {
  if (!TutorialDone()) return;
  if (!hasFocus) {
    SaveData::SaveDate(engine());
    Save();
  } else {
    StartCoroutine(DelaySave());
  }
}

void ServiceCenter::OnApplicationQuit() {
  if (!TutorialDone()) return;
  Save();
}

void ServiceCenter::CheckToFixBoosterLevel() {
  auto* data = GetService<DataService>();
  if (!data) return;
  auto* player = data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
  auto* boosters = data->GetSingleData<BoosterCollection>(DataKey::BOOSTER_COLLECTION);
  if (!player || !boosters) return;
  engine::Debug::LogDebug("zzz" + std::to_string(player->fishingEarnLevel) + " - " + std::to_string(player->discountShopLevel));
  auto owned = [&](const Booster& b) {
    return std::find(player->boostersUnlocked.begin(), player->boostersUnlocked.end(), b.ID) !=
           player->boostersUnlocked.end();
  };
  bool repaired = false;
  const auto& rows = boosters->list;
  if (player->fishingEarnLevel >= 8) {
    int n = 0;
    for (size_t i = 0; i < rows.size() && i < 7; ++i)
      if (owned(rows[i])) {
        ++n;
        engine::Debug::LogDebug("zzz" + rows[i].ID);
      }
    player->fishingEarnLevel = n;
    repaired = true;
  }
  if (player->discountShopLevel >= 8) {
    int n = 0;
    for (size_t i = 7; i < rows.size(); ++i)
      if (owned(rows[i])) {
        ++n;
        engine::Debug::LogDebug("zzz" + rows[i].ID);
      }
    player->discountShopLevel = n;
    repaired = true;
  }
  if (repaired) Save();
}

void ServiceCenter::ResetGame() { engine().settings.DeleteAll(); }

void ServiceCenter::DeleteData() {
  auto* data = GetService<DataService>();
  if (!data) return;
  auto* player = data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
  auto* spots = data->GetSingleData<SpotDataSave>(DataKey::SLOT_DATA);
  if (!player || player->level > 2) return;
  player->level = 0;
  player->currentExp = 0;
  if (spots) spots->list.clear();
}

}  // namespace purrlox
