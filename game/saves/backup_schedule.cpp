/*
 * Decides when rolling backups are written and leaves the writing to the save manager. Start sets
 * the first moment and may write one backup for a long absence; Update then counts focused play
 * time and writes one as each moment passes.
 */
#include "game/saves/backup_schedule.h"

#include <chrono>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/parts.h"
#include "game/persistence/save_data.h"
#include "game/persistence/settings_keys.h"
#include "game/saves/save_manager.h"

namespace purrlox {

namespace {
constexpr double kHour = 3600;
constexpr double kDayAway = 86400;
}  // namespace

const std::vector<double>& BackupSchedule::Moments() {
  static const std::vector<double> moments{60, 300, 1200, 3600};
  return moments;
}

// The comparison is strict, so a moment just reached yields the following one: 60 gives 300. From
// 3600 on the result is the next full hour, so 4000 gives 7200.
double BackupSchedule::NextMoment(double played) {
  for (double m : Moments())
    if (m > played) return m;
  return (static_cast<long long>(played / kHour) + 1) * kHour;
}

void BackupSchedule::Awake() { engine::CheckParts(*this, "BackupSchedule", {{"saves", parts.saves}}); }

void BackupSchedule::Start() {
  // Set before the early returns: if next stayed 0, the first Update would already be due.
  next = NextMoment(playSeconds);
  if (!SaveData::IsTutorialDone(engine(), 2)) return;
  // The last moment the game is known to have run: its last day stamp or its last backup.
  auto lastPlayed = engine::WallClock::Parse(engine().settings.GetString(PrefKey::LastDateGame));
  if (!lastPlayed) return;
  // The later of the two stamps counts, so a backup newer than the day stamp shortens the absence.
  if (auto backup = engine::WallClock::Parse(engine().settings.GetString(PrefKey::LastBackupTime));
      backup && *backup > *lastPlayed)
    lastPlayed = backup;
  double away = std::chrono::duration<double>(engine().clock.Now() - *lastPlayed).count();
  if (away > kDayAway) {
    engine::Debug::Log("backup after a day away");
    parts.saves->WriteBackup();
  }
}

void BackupSchedule::Update() {
  if (!engine().hasFocus) return;
  playSeconds += engine().time.unscaledDeltaTime;
  if (playSeconds < next) return;
  // Moves on even when the tutorial is not done, so a moment passed during it is skipped, not made
  // up later. A long frame that jumps several moments also gives one backup.
  next = NextMoment(playSeconds);
  if (SaveData::IsTutorialDone(engine(), 2)) parts.saves->WriteBackup();
}

}  // namespace purrlox
