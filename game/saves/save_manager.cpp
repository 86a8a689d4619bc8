/*
 * Turns the running game into a bundle, and a bundle back into the running game. Clipboard text,
 * save files and backups are all made from CaptureBundle. On the way in, a checked bundle waits in
 * `pending` until the player answers; ConfirmPending then hands it to Replace, which backs up,
 * overwrites the records and settings, writes them out and reloads the garden. The two directions
 * share ServiceCenter's isReloadDataServer flag: once Replace has set it, CaptureBundle no longer
 * reads the board.
 */
#include "game/saves/save_manager.h"

#include <system_error>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/singleton.h"
#include "engine/ui/text.h"
#include "game/core/service_center.h"
#include "game/config/template_list.h"
#include "game/persistence/backup_data.h"
#include "game/persistence/data_key.h"
#include "game/persistence/gold_boost_data.h"
#include "game/persistence/save_backups.h"
#include "game/persistence/save_transfer.h"
#include "game/persistence/settings_keys.h"
#include "game/saves/play_statistics.h"
#include "game/core/garden_parts.h"

namespace purrlox {
using engine::Debug::Log;

namespace {
// Keeps the digits of the formatted time, eight before the dash and six after: 2031-04-05 06:07:08
// becomes 20310405-060708. With fewer than eight digits the second substr would throw.
std::string FileStamp(engine::WallTime now) {
  std::string f = engine::WallClock::Format(now), s;
  for (char c : f)
    if (c >= '0' && c <= '9') s += c;
  return s.substr(0, 8) + "-" + s.substr(8, 6);
}
}  // namespace

SaveManager* SaveManager::instance(engine::Engine& e) { return engine::RememberedInstance<SaveManager>(e); }

void SaveManager::Awake() { engine::Remember<SaveManager>(engine(), this); }

// If another manager has registered itself in the meantime, its entry must stay, so the slot is
// cleared only while it names this object.
void SaveManager::OnDestroy() {
  if (engine::RememberedInstance<SaveManager>(engine()) == this) engine::Remember<SaveManager>(engine(), nullptr);
}

SaveBundle SaveManager::CaptureBundle() const {
  // The statistics gather in memory between their writes: the save takes them as they stand.
  if (auto* stats = engine().scene.FindObjectOfType<PlayStatistics>()) stats->Flush();
  SaveBundle b;
  auto* data = GetService<DataService>(*this);
  if (data) {
    if (auto* p = data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA)) b.player = *p;
    if (auto* s = data->GetSingleData<SpotDataSave>(DataKey::SLOT_DATA)) b.spots = *s;
    if (auto* m = data->GetSingleData<MissionDataList>(DataKey::MISSION_DATA)) b.missions = *m;
    // The countdown travels inside the player record as a whole number, its fraction cut off: 59.8
    // is kept as 59.
    if (auto* x2 = data->GetSingleData<GoldX2Data>(DataKey::X2DATA))
      b.player.timeX2 = static_cast<int>(x2->currentCoolDown);
  }
  // The board as it stands, as the next save would write it.
  if (IBoardSnapshot* board = IBoardSnapshot::Of(engine()); board && board->HasSpotList()) {
    // Once Replace has set the flag, the records hold the new game while the scene still shows the
    // old one, so the spots copied above must stand.
    ServiceCenter* center = ServiceCenter::instance(engine());
    if (!center || !center->isReloadDataServer) {
      b.spots.list.clear();
      board->AppendOccupiedSpots(b.spots.list);
    }
  }
  // Has to come after the Flush above: the counters live in these settings, and the save would
  // miss the latest ones.
  b.settings = BundledSettings(engine().settings);
  b.savedAt = engine::WallClock::Format(engine().clock.Now());
  return b;
}

void SaveManager::CopyToClipboard() {
  if (engine().clipboard->SetText(ExportSaveText(CaptureBundle())))
    Show("Your save is on the clipboard: paste it anywhere to keep it.");
  else
    Show("The clipboard could not take the save.");
}

std::optional<std::filesystem::path> SaveManager::SaveToFile(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    Show("That folder does not exist.");
    return std::nullopt;
  }
  std::string base = "purrlox-save-" + FileStamp(engine().clock.Now());
  std::filesystem::path file = folder / (base + kSaveFileSuffix);
  // Two saves within one second share a stamp: the second gets -1 before the suffix, the next -2,
  // so an earlier file is not overwritten. If the check itself fails, exists gives false and the
  // loop ends.
  for (int n = 1; std::filesystem::exists(file, ec); ++n) file = folder / (base + "-" + std::to_string(n) + kSaveFileSuffix);
  auto w = engine::WriteFileAtomic(file, ExportSaveText(CaptureBundle()) + "\n");
  if (!w) {
    engine::Debug::LogError("could not write save file: " + w.error());
    Show("The save could not be written there.");
    return std::nullopt;
  }
  Show("Saved to " + file.string());
  return file;
}

void SaveManager::LoadFromClipboard() { LoadFromText(engine().clipboard->GetText(), "clipboard"); }

void SaveManager::LoadFromFile(const std::filesystem::path& file) {
  std::error_code ec;
  auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    Show("That file could not be read.");
    return;
  }
  // Tested before reading, so an oversized file is not brought into memory. A file of exactly the
  // limit passes.
  if (size > kMaxSaveTextBytes) {
    Show("This text is too large to be a Purrlox save.");
    return;
  }
  auto text = engine::ReadFile(file);
  if (!text) {
    Show("That file could not be read.");
    return;
  }
  LoadFromText(text.value(), file.filename().string());
}

// Clipboard and file meet here. A refused text leaves the game untouched, and its error is shown
// to the player word for word, so ImportSaveText's errors must read well on screen.
void SaveManager::LoadFromText(const std::string& text, const std::string& source) {
  auto bundle = ImportSaveText(text);
  if (!bundle) {
    engine::Debug::LogWarning("import from " + source + " refused: " + bundle.error());
    Show(bundle.error());
    return;
  }
  Ask(bundle.value(), "Load this save? " + DescribeBundle(engine(), bundle.value()) +
                          ". Your current game is kept as a backup.");
}

void SaveManager::AskRestore(const std::string& backupName) {
  auto bundle = SaveBackups(engine().data).Read(backupName);
  if (!bundle) {
    Show(bundle.error());
    return;
  }
  std::string when = bundle.value().savedAt;
  // Cuts the time to the minute: 2031-04-05T06:07:08 is shown as 2031-04-05 06:07. A shorter text
  // is shown whole, as substr would throw if it started past the end.
  if (when.size() >= 16) when = when.substr(0, 10) + " " + when.substr(11, 5);
  Ask(bundle.value(), "Restore the backup of " + when + "? " +
                          DescribeBundle(engine(), bundle.value()) + ". Your current game is kept as a backup.");
}

void SaveManager::ConfirmPending() {
  if (confirmPopup) confirmPopup->SetActive(false);
  if (!pending) return;
  // `pending` is emptied before Replace runs, so a second press finds nothing to load.
  SaveBundle bundle = std::move(*pending);
  pending.reset();
  Replace(bundle);
}

void SaveManager::CancelPending() {
  pending.reset();
  if (confirmPopup) confirmPopup->SetActive(false);
}

bool SaveManager::WriteBackup() {
  auto written = SaveBackups(engine().data).Write(CaptureBundle(), engine().clock.Now());
  if (!written) {
    engine::Debug::LogError("could not write a backup: " + written.error());
    return false;
  }
  // Noted only after a successful write, so a failed attempt does not pass for a fresh backup.
  engine().settings.SetString(PrefKey::LastBackupTime, engine::WallClock::Format(engine().clock.Now()));
  return true;
}

// The backup must be captured before isReloadDataServer is set, or it would leave out the board as
// it stands, and before the records are overwritten in place below.
bool SaveManager::Replace(const SaveBundle& bundle) {
  if (!WriteBackup()) {
    Show("Your current game could not be kept as a backup, so nothing was changed.");
    return false;
  }
  auto* data = GetService<DataService>(*this);
  if (!data) return false;
  ServiceCenter* center = ServiceCenter::instance(engine());
  // From here until the garden restarts no save point may rebuild the board from the old spots.
  if (center) center->isReloadDataServer = true;
  if (auto* p = data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA)) *p = bundle.player;
  if (auto* s = data->GetSingleData<SpotDataSave>(DataKey::SLOT_DATA)) *s = bundle.spots;
  if (auto* m = data->GetSingleData<MissionDataList>(DataKey::MISSION_DATA)) *m = bundle.missions;
  // Ends the old game's countdown; the loaded game's remaining time is in player.timeX2, where
  // CaptureBundle put it.
  if (auto* x2 = data->GetSingleData<GoldX2Data>(DataKey::X2DATA)) x2->currentCoolDown = 0;
  ApplyBundledSettings(bundle, engine().settings);
  // The settings-store copies follow, or the next start would take the new game for a broken one.
  if (auto* backup = engine().scene.FindObjectOfType<BackupData>()) {
    backup->SavePlayerData(bundle.player);
    backup->SaveMissionData(bundle.missions);
    backup->SaveSpotData(bundle.spots);
  }
  auto saved = data->SaveAll();
  if (!saved) engine::Debug::LogError("loaded save not fully written: " + saved.error());
  if (auto prefs = engine().settings.Save(); !prefs) engine::Debug::LogError("settings store not saved: " + prefs.error());
  Log("loaded a save: level " + std::to_string(bundle.player.level));
  lastMessage = "Save loaded.";
  engine().LoadSceneAsync(kGardenSceneName);
  return true;
}

// The popup and its text are optional: without them the message still reaches the log and
// LastMessage.
void SaveManager::Show(const std::string& message) {
  lastMessage = message;
  Log("saves: " + message);
  if (messageText) messageText->text = message;
  if (messagePopup) messagePopup->SetActive(true);
}

// One question waits at a time: a second Ask replaces the first bundle together with its question.
void SaveManager::Ask(const SaveBundle& bundle, const std::string& question) {
  pending = bundle;
  lastMessage = question;
  if (confirmText) confirmText->text = question;
  if (confirmPopup) confirmPopup->SetActive(true);
}

// The gold is written in the running game's notation, or as a plain number while the templates are
// not available. Spots with a catLevel of 0 do not count as cats.
std::string DescribeBundle(engine::Engine& e, const SaveBundle& bundle) {
  int cats = 0;
  for (const auto& s : bundle.spots.list)
    if (s.catLevel > 0) ++cats;
  std::string gold;
  ServiceCenter* center = ServiceCenter::instance(e);
  auto* data = center ? center->GetService<DataService>() : nullptr;
  auto* templates = data ? data->GetSingleData<TemplateList>(DataKey::TEMPLATE) : nullptr;
  gold = templates ? templates->ParseToStringNoDecimal(bundle.player.Gold) : std::to_string(bundle.player.Gold);
  return "Level " + std::to_string(bundle.player.level) + ", " + gold + " gold, " + std::to_string(cats) +
         (cats == 1 ? " cat" : " cats");
}

}  // namespace purrlox
