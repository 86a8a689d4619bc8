/*
 * Fills a fixed set of rows from the rolling backups whenever the list is enabled, and passes a
 * pressed row on to the save manager. The row index is the link: row i stands for entry i of the
 * list read at the last Refresh.
 */
#include "game/saves/backup_list.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/parts.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/service_center.h"
#include "game/config/template_list.h"
#include "game/persistence/data_key.h"
#include "game/saves/save_manager.h"

namespace purrlox {

// A list that is not whole hides itself.
void BackupList::Awake() {
  if (!engine::CheckParts(*this, "BackupList",
                          {{"saves", parts.saves},
                           {"rows", engine::EveryPart(parts.rows)},
                           {"rowTexts", engine::EveryPart(parts.rowTexts)},
                           {"emptyText", parts.emptyText}}))
    gameObject().SetActive(false);
}

void BackupList::OnEnable() { Refresh(); }

void BackupList::Refresh() {
  shown = SaveBackups(engine().data).List();
  auto* data = GetService<DataService>(*this);
  auto* templates = data ? data->GetSingleData<TemplateList>(DataKey::TEMPLATE) : nullptr;
  // Runs over the rows, not the backups, so rows without a backup are hidden and backups beyond
  // the last row are not shown.
  for (size_t i = 0; i < parts.rows.size(); ++i) {
    bool used = i < shown.size();
    parts.rows[i]->gameObject().SetActive(used);
    if (!used) continue;
    const BackupInfo& b = shown[i];
    // Keeps the first 10 characters and the 5 after the separator: a stamp shaped
    // YYYY-MM-DDThh:mm:ss becomes date, hours and minutes. A shorter stamp is shown whole.
    std::string when = b.when.size() >= 16 ? b.when.substr(0, 10) + " " + b.when.substr(11, 5) : b.when;
    std::string gold = templates ? templates->ParseToStringNoDecimal(b.gold) : std::to_string(b.gold);
    parts.rowTexts[i]->text = when + "   Lv " + std::to_string(b.level) + "   " + gold + " gold";
  }
  parts.emptyText->gameObject().SetActive(shown.empty());
}

void BackupList::PressRow(int index) {
  // The check is against the entries shown, which can be fewer than the rows.
  if (index < 0 || index >= static_cast<int>(shown.size())) return;
  parts.saves->AskRestore(shown[index].name);
}

}  // namespace purrlox
