// Rolling backups of the whole saved game: one bundle file per moment in
// "DataGame/backups", named after the moment ("backup-YYYYMMDD-HHMMSS.json"), the
// newest ten kept. A backup is read back with the same checks as an imported save.
#pragma once
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/core/wall_clock.h"
#include "game/persistence/save_bundle.h"

namespace engine {
class DataFolder;
}

namespace purrlox {

inline constexpr const char* kBackupFolder = "DataGame/backups";
inline constexpr int kBackupsKept = 10;

// What the restore list shows of one backup.
struct BackupInfo {
  std::string name;   // file name inside the backup folder
  std::string when;   // "YYYY-MM-DDTHH:MM:SS" of the capture
  int level = 0;
  double gold = 0;
  int cats = 0;
};

class SaveBackups {
 public:
  explicit SaveBackups(const engine::DataFolder& folder) : data(folder) {}

  // Writes `bundle` as a new backup taken at `now`, then keeps the newest ten.
  // Returns the new file's name.
  engine::Result<std::string> Write(const SaveBundle& bundle, engine::WallTime now);
  // The readable backups, newest first (unreadable files are logged and left out).
  std::vector<BackupInfo> List() const;
  // Reads one backup by a name from List(); any other name is refused.
  engine::Result<SaveBundle> Read(const std::string& name) const;
  // Removes all but the newest `keep` backup files.
  void Prune(int keep = kBackupsKept) const;

 private:
  std::vector<std::string> Names() const;  // backup file names, oldest first
  const engine::DataFolder& data;
};

}  // namespace purrlox
