// The "Restore a backup" list: one row per rolling backup, newest first, with its
// date, level and gold; pressing a row asks before restoring it.
#pragma once
#include <vector>

#include "engine/scene/component.h"
#include "game/persistence/save_backups.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace purrlox {

class SaveManager;

class BackupList : public engine::Component {
 public:
  SaveManager* saves = nullptr;
  std::vector<engine::Button*> rows;  // kBackupsKept rows
  std::vector<engine::Text*> rowTexts;
  engine::Text* emptyText = nullptr;

  void OnEnable() override;
  void Refresh();
  void PressRow(int index);
  const std::vector<BackupInfo>& Shown() const { return shown; }

 private:
  std::vector<BackupInfo> shown;
};

}  // namespace purrlox
