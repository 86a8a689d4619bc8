// Gold for the time the game was away: when the player comes back after more than
// five minutes, the fishing cats are paid for the absence at 30 % of the average
// gold per second (seconds under a saved x2 boost count twice, at most three days
// in all), what is left of the x2 boost resumes, and the offline popup offers the
// amount plain, doubled for a video or tripled for gems.
//
// The moment of leaving is kept under "OfflineTime" and moves forward only after
// the player took an offline reward (or on the first leave), so an absence whose
// reward was never taken keeps counting. It is stored as "YYYY-MM-DDTHH:MM:SS"
// local time, the format of the other stored dates. Time the game itself kept
// running without focus (a desktop window in the background) is not an absence:
// its cats fished for real, so it is left out of the measure.
#pragma once
#include <optional>
#include <string>

#include "engine/core/wall_clock.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace purrlox {

class GoldOfflinePopup;
class GoldX2Data;
class PlayerData;
class TemplateList;

// The figures of the last paid absence, for the screens that tell the player about it.
struct OfflineSummary {
  long long secondsAway = 0;  // from the stored moment to the check
  long long paidSeconds = 0;  // the absence paid for, at most the cap
  int x2Seconds = 0;          // seconds of the absence under the saved x2 boost
  bool capped = false;        // the absence was longer than the cap
  double avgPerSecond = 0;    // the average used, with a resumed boost
  double earned = 0;          // the plain amount offered
};

// The factor of the away rate, the single-precision 0.3 as the game has always paid it.
inline constexpr double kOfflineRate = static_cast<double>(0.3f);
// Absences of this many seconds or less pay nothing.
inline constexpr long long kMinOfflineSeconds = 300;

// The plain offline amount for `avg` gold per second over `paidSeconds`, of which
// `x2Seconds` were under x2.
double OfflineEarning(double avg, long long paidSeconds, int x2Seconds);
// Reads a stored moment: the fixed "YYYY-MM-DDTHH:MM:SS" form, or the date-and-time
// texts older versions wrote in the device's culture (numeric dates with "/", "."
// or "-", optional AM/PM marks, Buddhist-era years). Nothing when it cannot be read.
std::optional<engine::WallTime> ParseOfflineTime(const std::string& text);

class CheckingGoldOffline : public engine::Component {
 public:
  // The offline popup and the amounts on its three buttons, wired by its builder.
  struct Parts {
    engine::GameObject* offLineGoldPopup = nullptr;  // carries a GoldOfflinePopup
    engine::Text* earnText = nullptr;
    engine::Text* earnTextX2 = nullptr;
    engine::Text* earnTextX3 = nullptr;
  };
  Parts parts;
  int maxDayoffline = 3;
  bool isRecieveGold = false;
  TemplateList* templateList = nullptr;
  PlayerData* playerData = nullptr;
  GoldX2Data* goldX2Data = nullptr;

  // The last absence that opened the popup (empty until one did).
  std::optional<OfflineSummary> lastOffline;
  // Real seconds the game ran without focus since the stored moment was written.
  double ranWhileAway = 0;

  void Awake() override;
  void Start() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override;

  // Waits, then measures the absence and opens the popup when it pays.
  engine::Routine CheckOffline(bool atStart);
  // The stored moment of leaving, parsed; nothing when none is stored or it is unreadable.
  std::optional<engine::WallTime> GetOfflineTime();
  // Stores `when` as the moment of leaving.
  void SetOfflineTime(engine::WallTime when);
  // Measures the absence up to `now` and opens the popup when it pays; false when it does not.
  bool Check(engine::WallTime now, bool atStart);

 private:
  void FetchData();
  GoldOfflinePopup* Popup();
  int ResumeX2(long long secondsAway);
  double unfocusedSince = -1;  // the game's real time when focus was lost; -1 while focused
};

}  // namespace purrlox
