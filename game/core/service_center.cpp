/*
 * Holds the game's services and decides when their records are written. OnEnable initialises the
 * services, reads the autosave interval and repairs booster levels; Update collects the outcome of
 * background saves, counts focused play time and starts the next save. Save and SaveIfChanged both
 * go through WriteRecords, which copies the board and the boost time into the records first and
 * needs a board in the scene. Update and the focus and quit handlers start no save until the
 * tutorial is done.
 */
#include "game/core/service_center.h"

#include <algorithm>
#include <limits>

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

namespace {
// Whole seconds of a boost's time left, never converted when it would not fit.
int SafeSeconds(float seconds) {
  // Written as a negation so that NaN, which fails every comparison, also gives 0.
  if (!(seconds > 0)) return 0;
  // The largest int rounds up to 2147483648 as a float, so the test must be >= to keep that value
  // out of the cast. Smaller values lose their fraction: 12.9 gives 12.
  return seconds >= static_cast<float>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                        : static_cast<int>(seconds);
}
}  // namespace

namespace {
// Remembers the last board found for one engine, so that repeated calls need not search the scene.
struct BoardSlot {
  std::weak_ptr<engine::GameObject> object;
  engine::GameObject* raw = nullptr;  // valid while `object` has not expired
  IBoardSnapshot* board = nullptr;
};
}  // namespace

IBoardSnapshot* IBoardSnapshot::Of(engine::Engine& e) {
  BoardSlot& slot = e.Local<BoardSlot>();
  // Expiry is tested before raw is used, because raw may dangle once the object is gone. A hidden
  // or destroyed board is dropped and the scene is searched again.
  if (slot.board && !slot.object.expired() && !slot.raw->IsDestroyed() && slot.raw->activeInHierarchy())
    return slot.board;
  slot = {};
  for (auto* c : e.scene.FindObjectsOfType<engine::Component>())
    if (auto* b = dynamic_cast<IBoardSnapshot*>(c)) {
      slot = {c->gameObject().Ref(), &c->gameObject(), b};
      return b;
    }
  return nullptr;
}

ServiceCenter* ServiceCenter::instance(engine::Engine& e) { return engine::RememberedInstance<ServiceCenter>(e); }

void ServiceCenter::Awake() { engine::Remember<ServiceCenter>(engine(), this); }

int ServiceCenter::AutosaveSecondsIn(const engine::SettingsStore& settings) {
  // An absent setting gives the default, and a stored value outside the limits is pulled to the
  // nearest one.
  return std::clamp(settings.GetInt(PrefKey::AutosaveSeconds, kAutosaveSeconds), kMinAutosaveSeconds,
                    kMaxAutosaveSeconds);
}

void ServiceCenter::ReadAutosaveInterval() { autosaveSeconds = AutosaveSecondsIn(engine().settings); }

void ServiceCenter::OnEnable() {
  gameObject().DontDestroyOnLoad();
  SubscribeEvents<MMBuyCatEvent, BuyBoosterEvent, MMUnlockCatEvent, MMLevelUpEvent>();
  ReadAutosaveInterval();
  // A standard exception from one service skips the services after it and the day count, but the
  // rest of OnEnable still runs.
  try {
    InitServices();
    if (SaveData::IsDifferenceDay(engine())) {
      Log("Diff day");
      engine().settings.SetInt(PrefKey::DayOnline, AddCount(engine().settings.GetInt(PrefKey::DayOnline), 1));
    }
  } catch (const std::exception& e) {
    Log("error inside service center");
    engine::Debug::LogError(e.what());
  }
  // OnEnable can run again, so the token keeps the listener from being added twice.
  if (!sceneLoadedToken) {
    sceneLoadedToken = 1;
    engine().sceneLoaded.push_back([this, ref = gameObject().Ref()](const std::string&) {
      // The listener can outlive this object, so the weak reference is tested before any member is
      // touched.
      if (ref.expired()) return;
      isReloadDataServer = false;
      // A loaded game may bring its own interval.
      ReadAutosaveInterval();
      engine::Debug::LogDebug(std::string("isReloadDataServer : ") + (isReloadDataServer ? "True" : "False"));
    });
  }
  CheckToFixBoosterLevel();
}

void ServiceCenter::OnDestroy() {
  // Only the remembered instance clears the entry, so destroying a duplicate leaves the other one
  // in place.
  if (engine::RememberedInstance<ServiceCenter>(engine()) == this) engine::Remember<ServiceCenter>(engine(), nullptr);
}

void ServiceCenter::InitServices() {
  for (auto& s : services) s->Init();
}

bool ServiceCenter::TutorialDone() const { return SaveData::IsTutorialDone(engine(), 2); }

bool ServiceCenter::Save() { return WriteRecords(false); }

bool ServiceCenter::SaveIfChanged() {
  // After a failed save the storage decides when the next attempt may come; until then nothing is
  // written.
  if (!engine().storage.MayTry("records", engine().time.unscaledTime)) return false;
  return WriteRecords(true);
}

bool ServiceCenter::WriteRecords(bool onlyIfChanged) {
  if (!onlyIfChanged) Log("Save data");
  IBoardSnapshot* board = IBoardSnapshot::Of(engine());
  if (!board || !board->HasSpotList()) return false;
  auto* data = GetService<DataService>();
  if (!data) return false;
  auto* player = data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
  auto* x2 = data->GetSingleData<GoldX2Data>(DataKey::X2DATA);
  auto* spots = data->GetSingleData<SpotDataSave>(DataKey::SLOT_DATA);
  // Until the saved cats are placed the board and the boost show less than was
  // saved (a save from the startup, or a quit before the first frame): the board
  // list and the boost time stay as loaded, and the rest still reaches the files.
  const bool placed = board->IsSavedBoardPlaced();
  if (placed && player && x2) player->timeX2 = SafeSeconds(x2->currentCoolDown);
  // While isReloadDataServer is set the saved spots stay untouched; the next scene load clears the
  // flag.
  if (placed && spots && !isReloadDataServer) {
    spots->list.clear();
    board->AppendOccupiedSpots(spots->list);
  }
  // Reset before the outcome is known, because a failure is retried through lastSaveFailed and not
  // through this timer.
  playSinceSave = 0;
  if (onlyIfChanged) {
    // The periodic save writes on a thread of its own; Update collects the outcome.
    if (data->SaveChangedInBackground()) Log("Save data");
    // True means only that the attempt went ahead, even if nothing had changed; a write error
    // reaches Report later.
    return true;
  }
  auto r = data->SaveAll();
  Report(r);
  return r.ok();
}

void ServiceCenter::Report(const engine::Result<void>& r) {
  lastSaveFailed = !r.ok();
  if (r)
    engine().storage.Succeeded("records");
  else
    engine().storage.Failed("records", r.error(), engine().time.unscaledTime);
}

void ServiceCenter::OnDisable() { UnsubscribeAllEvents(); }

void ServiceCenter::Update() {
  // Collected before the tutorial test, so an outcome never waits for the tutorial to end.
  if (auto* data = GetService<DataService>())
    if (auto outcome = data->TakeBackgroundOutcome()) Report(*outcome);
  if (!TutorialDone()) return;
  const double now = engine().time.unscaledTime;
  // Only time with the game in front of the player counts as play.
  if (engine().hasFocus) playSinceSave += engine().time.unscaledDeltaTime;
  if (lastSaveFailed) {
    // A failed save is tried again as its back-off allows, changed or not.
    if (engine().storage.MayTry("records", now)) WriteRecords(false);
    // The request can be dropped because the retry writes everything.
    saveSoon = false;
    return;
  }
  if (saveSoon || playSinceSave >= autosaveSeconds) {
    // Both triggers are cleared before the attempt, so a save that cannot run, for want of a board
    // for instance, is not tried again every frame.
    saveSoon = false;
    playSinceSave = 0;
    SaveIfChanged();
  }
}

bool ServiceCenter::MayStartOver() const { return !TutorialDone() && !savedProgressOnDisk; }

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

// Replaces a level of 8 or more with the number of owned boosters in its group. The groups depend
// on row order: the first seven rows count for fishingEarnLevel, the rest for discountShopLevel. A
// fishingEarnLevel of 9 with three of the first seven owned becomes 3.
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
  // One save covers both repairs, and none happens when the levels were in range.
  if (repaired) Save();
}

// Clears the settings store only; the loaded records stay as they are.
void ServiceCenter::ResetGame() { engine().settings.DeleteAll(); }

void ServiceCenter::DeleteData() {
  auto* data = GetService<DataService>();
  if (!data) return;
  auto* player = data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
  auto* spots = data->GetSingleData<SpotDataSave>(DataKey::SLOT_DATA);
  // Progress above level 2 is left alone. Below that the loaded records are changed in place, and
  // writing them is left to a later save.
  if (!player || player->level > 2) return;
  player->level = 0;
  player->currentExp = 0;
  if (spots) spots->list.clear();
}

}  // namespace purrlox
