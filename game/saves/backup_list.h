// The "Restore a backup" list: one row per rolling backup, newest first, with its
// date, level and gold; pressing a row asks before restoring it.
#pragma once
#include <array>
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
  // Wired by its builder and checked when the list first shows.
  struct Parts {
    SaveManager* saves = nullptr;
    std::array<engine::Button*, kBackupsKept> rows{};  // each with a text
    std::array<engine::Text*, kBackupsKept> rowTexts{};
    engine::Text* emptyText = nullptr;  // shown while there is no backup
  };
  Parts parts;

  void Awake() override;
  void OnEnable() override;
  void Refresh();
  void PressRow(int index);
  const std::vector<BackupInfo>& Shown() const { return shown; }

 private:
  std::vector<BackupInfo> shown;
};

}  // namespace purrlox
