// The saves' command and dump part. `set-clipboard TEXT` puts TEXT (the rest of the
// line) on the clipboard, as a player pasting from elsewhere would: test set-up.
// The dump's "saves" holds the clipboard, the last message shown, whether a load
// waits for its confirmation, the backups with their figures, the file dialog's
// list, the statistics and the display options.
#include <nlohmann/json.hpp>

#include "app/commands.h"
#include "app/game.h"
#include "engine/engine.h"
#include "game/core/service_center.h"
#include "game/persistence/save_backups.h"
#include "game/persistence/settings_keys.h"
#include "game/saves/file_dialog.h"
#include "game/saves/play_statistics.h"
#include "game/saves/save_manager.h"
#include "game/saves/saves_options.h"

namespace purrlox {
using nlohmann::ordered_json;

namespace {
void DumpSaves(Game& g, ordered_json& j) {
  engine::Engine& e = g.engine();
  ordered_json saves;
  saves["clipboard"] = e.clipboard->GetText();
  auto* manager = e.scene.FindObjectOfType<SaveManager>();
  saves["message"] = manager ? manager->LastMessage() : "";
  saves["pending"] = manager && manager->HasPending();
  ordered_json backups = ordered_json::array();
  for (const BackupInfo& b : SaveBackups(e.data).List())
    backups.push_back({{"name", b.name}, {"when", b.when}, {"level", b.level}, {"gold", b.gold}, {"cats", b.cats}});
  saves["backups"] = std::move(backups);
  ordered_json files = ordered_json::array();
  if (auto* dialog = e.scene.FindObjectOfType<FileDialog>())
    for (const auto& f : dialog->Files()) files.push_back(f.filename().string());
  saves["files"] = std::move(files);
  if (auto* stats = e.scene.FindObjectOfType<PlayStatistics>()) {
    saves["statistics"] = {{"playSeconds", stats->PlaySeconds()},
                           {"merges", stats->Counted(PrefKey::StatMerges)},
                           {"eggsOpened", stats->Counted(PrefKey::StatEggsOpened)},
                           {"goldEarned", stats->TotalGold()},
                           {"sessionGold", stats->sessionGold},
                           {"baskets", stats->Counted(PrefKey::StatBaskets)},
                           {"videos", stats->Counted(PrefKey::StatVideos)},
                           {"bestCat", e.settings.GetInt(PrefKey::StatBestCat)},
                           {"bestCatDate", e.settings.GetString(PrefKey::StatBestCatDate)}};
  }
  if (auto* options = e.scene.FindObjectOfType<SavesOptions>()) {
    saves["notation"] = static_cast<int>(options->Notation());
    saves["reduceMotion"] = options->ReduceMotion();
    saves["uiScale"] = options->UiScale();
  }
  // The interval the autosave runs on, as applied (not just as stored).
  if (auto* center = ServiceCenter::instance(e)) saves["autosaveSeconds"] = center->AutosaveSeconds();
  j["saves"] = std::move(saves);
}
}  // namespace

void RegisterSavesCommands() {
  auto& t = Commands();
  t["set-clipboard"] = [](CommandContext& c) {
    c.game.engine().clipboard->SetText(c.rest.substr(std::min(c.rest.find_first_not_of(" \t"), c.rest.size())));
    return true;
  };
  DumpParts().push_back(DumpSaves);
}

}  // namespace purrlox
