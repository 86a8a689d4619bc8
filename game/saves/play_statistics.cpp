/*
 * Gathers play time, event counts and earned gold in memory and adds them to the settings store in
 * batches. Events feed the pending values, Flush moves them to the store on a timer and on loss of
 * focus, disable and quit, and the reading methods add stored and pending values so the panel is
 * current between flushes. The best cat is the exception: it goes straight to the store.
 */
#include "game/saves/play_statistics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/engine.h"
#include "engine/scene/parts.h"
#include "engine/ui/text.h"
#include "game/core/service_center.h"
#include "game/config/template_list.h"
#include "game/persistence/data_key.h"
#include "game/persistence/player_data.h"
#include "game/persistence/save_data.h"
#include "game/persistence/settings_keys.h"

namespace purrlox {

namespace {
// The store holds these totals as int, so they stop at 2147483647 instead of wrapping to a
// negative number.
int Saturated(long long n) { return static_cast<int>(std::clamp<long long>(n, 0, 2147483647)); }

std::string GoldText(engine::Engine& e, double gold) {
  ServiceCenter* center = ServiceCenter::instance(e);
  auto* data = center ? center->GetService<DataService>() : nullptr;
  auto* templates = data ? data->GetSingleData<TemplateList>(DataKey::TEMPLATE) : nullptr;
  return templates ? templates->ParseToStringNoDecimal(gold) : std::to_string(static_cast<long long>(gold));
}
}  // namespace

// Shows the two largest units and cuts off the rest: 93784 s reads "1 d 02 h" and 3725 s reads "1
// h 02 min". Negative input reads "0 s".
std::string FormatDuration(long long s) {
  char buf[64];
  if (s >= 86400)
    std::snprintf(buf, sizeof buf, "%lld d %02lld h", s / 86400, (s / 3600) % 24);
  else if (s >= 3600)
    std::snprintf(buf, sizeof buf, "%lld h %02lld min", s / 3600, (s / 60) % 60);
  else if (s >= 60)
    std::snprintf(buf, sizeof buf, "%lld min %02lld s", s / 60, s % 60);
  else
    std::snprintf(buf, sizeof buf, "%lld s", s < 0 ? 0 : s);
  return buf;
}

void PlayStatistics::OnEnable() {
  SubscribeEvents<MMFinishMergeCatEvent, MMOpenEggEvent, MMGoldChangeEvent, CollectFishEvent, WatchAdsEvent,
                  MMUnlockCatEvent>();
}

void PlayStatistics::OnDisable() {
  // This list must match the one in OnEnable, or an event type would stay subscribed after the
  // component is disabled.
  UnsubscribeEvents<MMFinishMergeCatEvent, MMOpenEggEvent, MMGoldChangeEvent, CollectFishEvent, WatchAdsEvent,
                    MMUnlockCatEvent>();
  Flush();
}

void PlayStatistics::Awake() {
  engine::CheckParts(*this, "PlayStatistics", {{"statisticsText", parts.statisticsText}});
}

void PlayStatistics::Start() {
  ServiceCenter* center = ServiceCenter::instance(engine());
  auto* data = center ? center->GetService<DataService>() : nullptr;
  // Starts the baseline at the saved balance, so gold already owned does not count as earned at
  // the first change.
  if (auto* player = data ? data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA) : nullptr) lastGold = player->Gold;
  // A game from before the statistics still has a best cat.
  auto& prefs = engine().settings;
  int highest = SaveData::HighestCatUnlock(engine());
  // Only ever raises the stored level. No date is written, since the day that cat was unlocked is
  // not known here.
  if (prefs.GetInt(PrefKey::StatBestCat, 0) < highest) prefs.SetInt(PrefKey::StatBestCat, highest);
}

void PlayStatistics::Update() {
  // Play time grows only with focus, but the flush countdown below runs either way.
  if (engine().hasFocus) unsavedPlay += engine().time.unscaledDeltaTime;
  flushIn -= engine().time.unscaledDeltaTime;
  if (flushIn <= 0) {
    // As often as the autosave: a crash then loses no more of them than of the game.
    flushIn = ServiceCenter::AutosaveSecondsIn(engine().settings);
    Flush();
  }
  // The text is rebuilt only while it can be seen, about once a second.
  if (parts.statisticsText->gameObject().activeInHierarchy()) {
    refreshIn -= engine().time.unscaledDeltaTime;
    if (refreshIn <= 0) Refresh();
  }
}

void PlayStatistics::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) Flush();
}

void PlayStatistics::OnApplicationQuit() { Flush(); }

void PlayStatistics::Flush() {
  auto& prefs = engine().settings;
  // Only whole seconds are stored and the fraction is carried over: 12.7 adds 12 and leaves 0.7,
  // so frequent flushes lose no time.
  if (long long whole = static_cast<long long>(unsavedPlay); whole > 0) {
    unsavedPlay -= static_cast<double>(whole);
    prefs.SetInt(PrefKey::StatPlaySeconds, Saturated(prefs.GetInt(PrefKey::StatPlaySeconds, 0) + whole));
  }
  // The sum is made in long long so that it cannot overflow before Saturated limits it.
  for (const Pending& p : pending) prefs.SetInt(p.key, Saturated(static_cast<long long>(prefs.GetInt(p.key, 0)) + p.count));
  pending.clear();
  if (unsavedGold > 0) {
    char buf[40];
    // TotalGold includes unsavedGold, so it must be read before that is zeroed. Seventeen
    // significant digits bring a double back exactly when the text is parsed.
    std::snprintf(buf, sizeof buf, "%.17g", TotalGold());
    unsavedGold = 0;
    prefs.SetString(PrefKey::StatGoldEarned, buf);
  }
}

// Keys are matched by text, but the list keeps just the pointer, so a key must outlive the next
// Flush; the PrefKey literals passed here do.
void PlayStatistics::Count(const char* key) {
  for (Pending& p : pending)
    if (std::strcmp(p.key, key) == 0) {
      if (p.count < 2147483647) ++p.count;
      return;
    }
  pending.push_back({key, 1});
}

// Adds what Flush has not yet written, so a merge shows up before it is stored.
int PlayStatistics::Counted(const char* key) const {
  long long n = engine().settings.GetInt(key, 0);
  for (const Pending& p : pending)
    if (std::strcmp(p.key, key) == 0) n += p.count;
  return Saturated(n);
}

void PlayStatistics::OnMMEvent(const MMFinishMergeCatEvent&) { Count(PrefKey::StatMerges); }
void PlayStatistics::OnMMEvent(const MMOpenEggEvent&) { Count(PrefKey::StatEggsOpened); }
void PlayStatistics::OnMMEvent(const CollectFishEvent&) { Count(PrefKey::StatBaskets); }
void PlayStatistics::OnMMEvent(const WatchAdsEvent&) { Count(PrefKey::StatVideos); }

void PlayStatistics::OnMMEvent(const MMGoldChangeEvent& e) {
  // Each rise of the balance is gold earned; spending only lowers the baseline.
  if (lastGold >= 0 && e.newGold > lastGold && std::isfinite(e.newGold)) {
    double earned = e.newGold - lastGold;
    sessionGold += earned;
    unsavedGold += earned;
  }
  lastGold = e.newGold;
}

void PlayStatistics::OnMMEvent(const MMUnlockCatEvent& e) {
  auto& prefs = engine().settings;
  // Unlocking a level at or below the record leaves both level and date alone, so the date stays
  // that of the record.
  if (e.newLevel <= prefs.GetInt(PrefKey::StatBestCat, 0)) return;
  prefs.SetInt(PrefKey::StatBestCat, e.newLevel);
  prefs.SetString(PrefKey::StatBestCatDate, engine::WallClock::Format(engine().clock.Now()));
}

long long PlayStatistics::PlaySeconds() const {
  return engine().settings.GetInt(PrefKey::StatPlaySeconds, 0) + static_cast<long long>(unsavedPlay);
}

double PlayStatistics::TotalGold() const {
  std::string text = engine().settings.GetString(PrefKey::StatGoldEarned);
  double v = 0;
  if (!text.empty()) {
    char* end = nullptr;
    v = std::strtod(text.c_str(), &end);
    // Stored text that is not wholly one finite number of at least 0 counts as 0, so one bad value
    // cannot spread into later totals.
    if (!end || *end != '\0' || !std::isfinite(v) || v < 0) v = 0;
  }
  return v + unsavedGold;
}

std::vector<std::pair<std::string, std::string>> PlayStatistics::Lines() const {
  auto& prefs = engine().settings;
  std::string best = "-";
  if (int cat = prefs.GetInt(PrefKey::StatBestCat, 0); cat > 0) {
    best = "level " + std::to_string(cat);
    std::string when = prefs.GetString(PrefKey::StatBestCatDate);
    if (when.size() >= 10) best += " (" + when.substr(0, 10) + ")";
  }
  // The order here is the order on the panel. Days played is shown as at least 1, even when the
  // stored count is still 0.
  return {
      {"Play time", FormatDuration(PlaySeconds())},
      {"Days played", std::to_string(std::max(1, SaveData::GetDayOnline(engine())))},
      {"Merges", std::to_string(Counted(PrefKey::StatMerges))},
      {"Eggs opened", std::to_string(Counted(PrefKey::StatEggsOpened))},
      {"Gold earned", GoldText(engine(), TotalGold())},
      {"Gold this session", GoldText(engine(), sessionGold)},
      {"Baskets collected", std::to_string(Counted(PrefKey::StatBaskets))},
      {"Videos watched", std::to_string(Counted(PrefKey::StatVideos))},
      {"Best cat", best},
  };
}

void PlayStatistics::Refresh() {
  // Restarts the countdown that Update runs while the panel is visible.
  refreshIn = 1;
  std::string text;
  for (const auto& [label, value] : Lines()) text += label + ": " + value + "\n";
  parts.statisticsText->text = text;
}

}  // namespace purrlox
