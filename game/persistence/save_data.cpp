/*
 * Gives named access to the progress flags, counters, options and last date kept in the engine's
 * settings store; only lookup keys are held here. The integer getters supply a default for an
 * absent key, so a fresh store works without setup. Some reads go through remembered keys while
 * the writes go by name, and both must mean the same entry. The date functions build on each
 * other: SaveDate stores the moment, GetLastDate reads it, and IsDifferenceDay compares it with
 * the clock.
 */
#include "game/persistence/save_data.h"

#include <ctime>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "game/persistence/settings_keys.h"

namespace purrlox::SaveData {
using engine::Engine;

namespace {
// The keys read every frame (the shop checks its unlocks, the save point the
// tutorial) are looked up in the store once, not by name on each read.
const engine::SettingsKey& HighestLevelCatKey() {
  static const engine::SettingsKey key(PrefKey::HighestLevelCat);
  return key;
}
const engine::SettingsKey& FirstBuyKey() {
  static const engine::SettingsKey key(PrefKey::FirstBuy);
  return key;
}
// The tutorial's stages are few; a stage past these is read by name.
constexpr int kRememberedStages = 8;
// Gives the remembered key for stages 0 to 7 and nullptr for others, such as 8 or -1. The vector
// is not changed after it is built, so pointers into it stay valid.
const engine::SettingsKey* TutorialKey(int stage) {
  static const auto keys = [] {
    std::vector<engine::SettingsKey> k;
    for (int s = 0; s < kRememberedStages; ++s) k.emplace_back(PrefKey::Tutorial(s));
    return k;
  }();
  return stage >= 0 && stage < kRememberedStages ? &keys[stage] : nullptr;
}
}  // namespace

int HighestCatUnlock(Engine& e) { return e.settings.GetInt(HighestLevelCatKey(), 1); }
void SetHighestCatUnlock(Engine& e, int highestCat) { e.settings.SetInt(PrefKey::HighestLevelCat, highestCat); }
void UnlockNewCat(Engine& e) { e.settings.SetInt(PrefKey::HighestLevelCat, HighestCatUnlock(e) + 1); }
// True for counts 0 and 1; after the second AddFirstBuy on a fresh store it turns false.
bool isTutorialBuy(Engine& e) { return e.settings.GetInt(FirstBuyKey(), 0) < 2; }
void AddFirstBuy(Engine& e) { e.settings.SetInt(PrefKey::FirstBuy, e.settings.GetInt(PrefKey::FirstBuy, 0) + 1); }
int GetQuickBuy(Engine& e) { return e.settings.GetInt(PrefKey::QuickBuy, 1); }
void FinishRoomTutorial(Engine& e) { e.settings.SetInt(PrefKey::RoomTutorial, 1); }
void FinishShopTutorial(Engine& e) { e.settings.SetInt(PrefKey::ShopTutorial, 1); }
void FinishX2Tutorial(Engine& e) { e.settings.SetInt(PrefKey::X2Tutorial, 1); }
void FinishMissionTutorial(Engine& e) { e.settings.SetInt(PrefKey::MissionTutorial, 1); }
bool isFinishRoomTutorial(Engine& e) { return e.settings.GetInt(PrefKey::RoomTutorial, 0) == 1; }
bool isFinishShopTutorial(Engine& e) { return e.settings.GetInt(PrefKey::ShopTutorial, 0) == 1; }
bool isFinishX2Tutorial(Engine& e) { return e.settings.GetInt(PrefKey::X2Tutorial, 0) == 1; }
bool isFinishMissionTutorial(Engine& e) { return e.settings.GetInt(PrefKey::MissionTutorial, 0) == 1; }
void Rating(Engine& e) { e.settings.SetInt(PrefKey::Rating, 1); }
bool isRating(Engine& e) { return e.settings.GetInt(PrefKey::Rating, 0) == 1; }
// The key stores whether sound is on, so muting writes 0; an absent key reads as 1, not muted.
// MuteMusic works the same way.
void MuteSound(Engine& e, bool state) { e.settings.SetInt(PrefKey::Sound, state ? 0 : 1); }
bool isSoundMute(Engine& e) { return e.settings.GetInt(PrefKey::Sound, 1) == 0; }
void MuteMusic(Engine& e, bool state) { e.settings.SetInt(PrefKey::Music, state ? 0 : 1); }
bool isMusicMute(Engine& e) { return e.settings.GetInt(PrefKey::Music, 1) == 0; }
std::string GetPlayFabID(Engine& e) { return e.settings.GetString(PrefKey::PlayFabID); }
void SetPlayFabID(Engine& e, const std::string& id) { e.settings.SetString(PrefKey::PlayFabID, id); }
int GetDayOnline(Engine& e) { return e.settings.GetInt(PrefKey::DayOnline, 0); }
bool IsTutorialDone(Engine& e, int stage) {
  if (const engine::SettingsKey* key = TutorialKey(stage)) return e.settings.GetInt(*key, 0) == 1;
  return e.settings.GetInt(PrefKey::Tutorial(stage), 0) == 1;
}

void SaveDate(Engine& e) {
  // During the first 30 seconds the stored date is left as it was, so IsDifferenceDay can still
  // compare with an earlier run.
  if (e.time.realtimeSinceStartup <= 30) return;
  e.settings.SetString(PrefKey::LastDateGame, engine::WallClock::Format(e.clock.Now()));
}

engine::WallTime GetLastDate(Engine& e) {
  std::string text = e.settings.GetString(PrefKey::LastDateGame);
  engine::Debug::LogDebug("string" + text);
  if (!text.empty()) {
    if (auto t = engine::WallClock::Parse(text)) return *t;
    engine::Debug::LogWarning("unreadable date under LastDateGame: " + text);
  }
  engine::Debug::LogDebug("return date now");
  // With no usable date the last date is taken as now, so IsDifferenceDay sees no change of day on
  // a first start.
  return e.clock.Now();
}

bool IsDifferenceDay(Engine& e) {
  engine::WallTime last = GetLastDate(e);
  engine::WallTime now = e.clock.Now();
  engine::Debug::LogDebug("last date : " + engine::WallClock::Format(last));
  engine::Debug::LogDebug("now : " + engine::WallClock::Format(now));
  // Local calendar parts, so the day turns at local midnight: 23:59 and 00:01 two minutes later
  // count as different days.
  auto parts = [](engine::WallTime t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return std::pair<int, int>(tm.tm_mday, tm.tm_mon);
  };
  auto a = parts(last), b = parts(now);
  return a.first != b.first || a.second != b.second;
}

}  // namespace purrlox::SaveData
