/*
 * Works out what the player earned while away and offers it in a popup. The start and each
 * regained focus launch CheckOffline, which waits, stops if the tutorial is not done, and then
 * calls Check. Check measures from the moment stored in the settings, takes off the time the
 * engine kept running unfocused, settles the x2 boost and fills the popup. Losing focus or
 * quitting renews the stored moment once isRecieveGold is set; a moment that is absent when focus
 * is lost, or that Check finds unreadable or ahead of the clock, is replaced as well.
 */
#include "game/economy/checking_gold_offline.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/parts.h"
#include "engine/ui/text.h"
#include "game/core/service_center.h"
#include "game/core/singletons.h"
#include "game/economy/gold_controller.h"
#include "game/economy/gold_offline_popup.h"
#include "game/config/template_list.h"
#include "game/persistence/data_key.h"
#include "game/persistence/gold_boost_data.h"
#include "game/persistence/player_data.h"
#include "game/persistence/save_data.h"
#include "game/persistence/settings_keys.h"

namespace purrlox {

namespace {
using engine::Debug::Log;

constexpr long long kSecondsPerDay = 86400;

bool Contains(const std::string& text, const char* mark) { return text.find(mark) != std::string::npos; }

// Afternoon and morning marks of the cultures the game was played in.
bool HasPmMark(const std::string& t) {
  for (const char* m : {"PM", "pm", "P.M.", "p.m.", "\xEC\x98\xA4\xED\x9B\x84" /* ko */, "\xE4\xB8\x8B\xE5\x8D\x88" /* zh */,
                        "\xE5\x8D\x88\xE5\xBE\x8C" /* ja */, "CH", "ch" /* vi */})
    if (Contains(t, m)) return true;
  return false;
}
bool HasAmMark(const std::string& t) {
  for (const char* m : {"AM", "am", "A.M.", "a.m.", "\xEC\x98\xA4\xEC\xA0\x84" /* ko */, "\xE4\xB8\x8A\xE5\x8D\x88" /* zh */,
                        "\xE5\x8D\x88\xE5\x89\x8D" /* ja */, "SA", "sa" /* vi */})
    if (Contains(t, m)) return true;
  return false;
}

// The culture-dependent date-and-time texts: three date numbers, then hours,
// minutes and optionally seconds, with an optional AM/PM mark anywhere.
std::optional<engine::WallTime> ParseCultureText(const std::string& text) {
  // Collects every run of digits in order; all other characters merely separate them, so the
  // spacing and the place of an AM/PM mark do not matter.
  std::vector<long long> numbers;
  char dateSeparator = 0;
  for (size_t i = 0; i < text.size();) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    long long v = 0;
    size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      // Longer runs belong to no date or time, and the limit keeps each number small enough for
      // the int casts below.
      if (++digits > 6) return std::nullopt;
      v = v * 10 + (text[i] - '0');
      ++i;
    }
    numbers.push_back(v);
    // Only the character right after the first number is kept; it helps to tell day-first dates
    // apart further down.
    if (numbers.size() == 1 && i < text.size()) dateSeparator = text[i];
  }
  if (numbers.size() != 5 && numbers.size() != 6) return std::nullopt;
  long long y, mo, d;
  // Four or more digits in front mean year, month, day, as in 2024-03-05.
  if (numbers[0] >= 1000) {
    y = numbers[0], mo = numbers[1], d = numbers[2];
  } else {
    y = numbers[2];
    // Day first where the date reads d.M.y, where the first number cannot be a month;
    // otherwise month first, the invariant and US order.
    const bool dayFirst = dateSeparator == '.' || (numbers[0] > 12 && numbers[1] <= 12);
    // "25/12/2023" is read day first because 25 cannot be a month, "3.4.2024" because of the dot,
    // while "3/4/2024" becomes March 4.
    mo = dayFirst ? numbers[1] : numbers[0];
    d = dayFirst ? numbers[0] : numbers[1];
  }
  // A two-digit year counts from 2000, so 24 becomes 2024.
  if (y < 100) y += 2000;
  // For example, 2567 becomes 2024.
  if (y >= 2400) y -= 543;  // a Buddhist-era year
  long long h = numbers[3];
  const long long mi = numbers[4];
  const long long s = numbers.size() == 6 ? numbers[5] : 0;
  if (h > 23) return std::nullopt;
  // 3 PM becomes 15 and 12 AM becomes 0; 12 PM, and an hour already in 24-hour form such as 15
  // with a PM mark, stay as they are.
  if (HasPmMark(text) && h < 12) h += 12;
  else if (HasAmMark(text) && h == 12) h = 0;
  return engine::WallClock::FromLocal(static_cast<int>(y), static_cast<int>(mo), static_cast<int>(d),
                                     static_cast<int>(h), static_cast<int>(mi), static_cast<int>(s));
}
}  // namespace

double OfflineEarning(double avg, long long paidSeconds, int x2Seconds) {
  const double p = static_cast<double>(paidSeconds);
  const double c = static_cast<double>(x2Seconds);
  // Boosted seconds count twice. With avg 10, 1000 paid seconds and 200 of them boosted, this is
  // (8000 + 4000) x kOfflineRate.
  return avg * (p - c) * kOfflineRate + avg * kOfflineRate * 2 * c;
}

std::optional<engine::WallTime> ParseOfflineTime(const std::string& text) {
  if (text.empty()) return std::nullopt;
  // The fixed form goes first, so the guessing about number order is left to texts it cannot read.
  if (auto t = engine::WallClock::Parse(text)) return t;
  return ParseCultureText(text);
}

void CheckingGoldOffline::FetchData() {
  auto* data = GetService<DataService>(*this);
  if (!data) return;
  if (!templateList) templateList = data->GetSingleData<TemplateList>(DataKey::TEMPLATE);
  if (!playerData) playerData = data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
  if (!goldX2Data) goldX2Data = data->GetSingleData<GoldX2Data>(DataKey::X2DATA);
}

GoldOfflinePopup* CheckingGoldOffline::Popup() { return parts.offLineGoldPopup->GetComponent<GoldOfflinePopup>(); }

void CheckingGoldOffline::Awake() {
  engine::CheckParts(*this, "CheckingGoldOffline",
                     {{"offLineGoldPopup", parts.offLineGoldPopup},
                      {"earnText", parts.earnText},
                      {"earnTextX2", parts.earnTextX2},
                      {"earnTextX3", parts.earnTextX3}});
}

void CheckingGoldOffline::Start() { StartCoroutine("CheckOffline", CheckOffline(true)); }

void CheckingGoldOffline::OnApplicationFocus(bool hasFocus) {
  engine::Engine& e = engine();
  if (hasFocus) {
    // A negative unfocusedSince means no loss of focus is pending, so a focus gain without one
    // adds nothing. Several losses add up in ranWhileAway until a new moment is stored.
    if (unfocusedSince >= 0) ranWhileAway += e.time.unscaledTime - unfocusedSince;
    unfocusedSince = -1;
    StartCoroutine("CheckOffline", CheckOffline(false));
    return;
  }
  unfocusedSince = e.time.unscaledTime;
  // Without the flag the earlier moment stays, so the next check still measures from the same
  // point. Clearing the flag here also keeps a quit that follows from storing the moment again.
  if (isRecieveGold) {
    isRecieveGold = false;
    SetOfflineTime(e.clock.Now());
  }
  if (e.settings.GetString(PrefKey::OfflineTime).empty()) SetOfflineTime(e.clock.Now());
}

void CheckingGoldOffline::OnApplicationQuit() {
  if (!isRecieveGold) return;
  isRecieveGold = false;
  SetOfflineTime(engine().clock.Now());
}

std::optional<engine::WallTime> CheckingGoldOffline::GetOfflineTime() {
  return ParseOfflineTime(engine().settings.GetString(PrefKey::OfflineTime));
}

void CheckingGoldOffline::SetOfflineTime(engine::WallTime when) {
  // The running time belongs to the moment it was counted from; kept over, it would shorten the
  // next absence.
  ranWhileAway = 0;
  engine().settings.SetString(PrefKey::OfflineTime, engine::WallClock::Format(when));
}

engine::Routine CheckingGoldOffline::CheckOffline(bool atStart) {
  if (atStart) Log("check offline : " + gameObject().name);
  co_await engine::Wait(1.5);
  // Until then nothing is measured and the stored moment stays untouched.
  if (!SaveData::IsTutorialDone(engine(), 2)) co_return;
  FetchData();
  co_await engine::Wait(0.1);
  Check(engine().clock.Now(), atStart);
}

// Takes the absence off the remaining x2 time and returns how many of the seconds away were
// boosted. With 300 left, 1000 seconds away end the boost and return 300; 100 seconds away leave
// 200, restart the wallet's boost with them and return 100.
int CheckingGoldOffline::ResumeX2(long long secondsAway) {
  if (!playerData) return 0;
  const int t = playerData->timeX2;
  if (t < 1) return 0;
  if (t < secondsAway) {
    playerData->timeX2 = 0;
    if (goldX2Data) goldX2Data->currentCoolDown = 0;
    return t;
  }
  // Here secondsAway is at most `t`, so the cast to int cannot overflow.
  playerData->timeX2 = t - static_cast<int>(secondsAway);
  if (goldX2Data) goldX2Data->currentCoolDown = static_cast<float>(playerData->timeX2);
  if (auto* wallet = Singleton<GoldController>::Instance(engine())) wallet->EnableX2Gold(playerData->timeX2);
  return static_cast<int>(secondsAway);
}

// Returns true only when the popup was shown; every earlier way out returns false.
bool CheckingGoldOffline::Check(engine::WallTime now, bool atStart) {
  // Repeated for a call that does not come through CheckOffline; pointers already found are kept.
  FetchData();
  engine::Engine& e = engine();
  const std::string text = e.settings.GetString(PrefKey::OfflineTime);
  Log("OfflineTime : " + text);
  if (text.empty()) return false;
  std::optional<engine::WallTime> left = ParseOfflineTime(text);
  if (!left) {
    // An unreadable moment would block every later absence: measure from now on.
    engine::Debug::LogWarning("unreadable OfflineTime, measuring from now: " + text);
    SetOfflineTime(now);
    return false;
  }
  // Older versions stored the culture's own text; keep the one fixed form from now on.
  if (!engine::WallClock::Parse(text)) SetOfflineTime(*left);
  // 1000.7 seconds elapsed with 200 of them running give 800 seconds away. Running time beyond the
  // elapsed time gives 0, which leaves -1 to mean a clock set back.
  const double elapsed = std::chrono::duration<double>(now - *left).count();
  // A clock set back is caught before the running time is taken off.
  const long long secondsAway =
      elapsed < 0 ? -1 : static_cast<long long>(std::max(0.0, std::trunc(elapsed - ranWhileAway)));
  if (secondsAway < 0) {
    // The clock was set back: the stored moment has not come yet. Start measuring
    // from now, so the coming absences count in full.
    engine::Debug::LogWarning("OfflineTime lies ahead of the clock, measuring from now: " + text);
    SetOfflineTime(now);
    // The absence cannot be measured, so nothing is taken off and the saved boost resumes with all
    // its remaining time. After a mere focus change the boost is left alone.
    if (atStart) ResumeX2(0);
    return false;
  }
  Log("Offline time : " + std::to_string(secondsAway) + "- " + engine::WallClock::Format(*left));
  // An absence of exactly the minimum is still too short. The stored moment is not moved here.
  if (secondsAway <= kMinOfflineSeconds) {
    // A quick restart keeps the rest of the boost the last save carried.
    if (atStart) ResumeX2(secondsAway);
    return false;
  }
  // Settled against the whole absence, not the capped one, and before the earnings, which need the
  // boosted seconds.
  const int x2Seconds = ResumeX2(secondsAway);
  const long long cap = static_cast<long long>(maxDayoffline) * kSecondsPerDay;
  // With maxDayoffline at 1, an absence of 100000 seconds is paid as 86400.
  const long long paid = std::min(cap, secondsAway);
  auto* wallet = Singleton<GoldController>::Instance(e);
  const double avg = wallet ? wallet->CalculateGoldAvg() : 0;
  const double earned = OfflineEarning(avg, paid, x2Seconds);
  // Kept before the popup is checked, so the figures are there even when nothing can be shown.
  lastOffline = OfflineSummary{secondsAway, paid, x2Seconds, secondsAway > cap, avg, earned};

  GoldOfflinePopup* popup = Popup();
  if (!popup || !popup->HasParts()) {
    engine::Debug::LogError("offline earnings: no whole popup to offer them in");
    return false;
  }
  auto shortForm = [this](double v) {
    // Without the template list the amount appears as a plain rounded number.
    return templateList ? templateList->ParseToStringNoDecimal(v) : std::to_string(std::llround(v));
  };
  parts.earnText->text = "+" + shortForm(earned);
  parts.earnTextX2->text = "+" + shortForm(2 * earned);
  parts.earnTextX3->text = "+" + shortForm(3 * earned);
  parts.offLineGoldPopup->SetActive(true);
  // The popup receives the single amount; the double and triple figures above are only written as
  // texts.
  popup->Setup(earned);
  Log("Show offline earning ...");
  return true;
}

}  // namespace purrlox
