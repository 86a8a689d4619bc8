/*
 * Keeps the backup folder: a bundle is written under a name made from the moment, and the oldest
 * files beyond the limit are then removed. Listing, reading and pruning accept only names of the
 * form Write produces, so other files in the folder are neither shown nor deleted. Sorting depends
 * on that form too, because Older cuts names at fixed positions. Nothing is cached between calls.
 */
#include "game/persistence/save_backups.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"

namespace purrlox {

namespace {
constexpr const char* kPrefix = "backup-";

// "backup-" then 8 digits, "-", 6 digits, an optional "-<n>" and ".json": nothing
// that could step outside the folder.
bool IsBackupName(const std::string& name) {
  // 27 is the shortest form: 7 for the prefix, 15 for the stamp, 5 for the extension. The length
  // test keeps the later substr and compare calls within the name.
  if (name.rfind(kPrefix, 0) != 0 || name.size() < 27 || name.size() > 40) return false;
  if (name.compare(name.size() - 5, 5, ".json") != 0) return false;
  std::string stem = name.substr(7, name.size() - 12);
  for (size_t i = 0; i < stem.size(); ++i) {
    char c = stem[i];
    bool dash = i == 8 || (i == 15 && stem.size() > 15);
    if (dash ? c != '-' : (c < '0' || c > '9')) return false;
  }
  // 16 would be a stamp with a trailing dash and no counter.
  return stem.size() == 15 || stem.size() > 16;
}

std::string Stamp(engine::WallTime now) {
  std::string f = engine::WallClock::Format(now);  // YYYY-MM-DDTHH:MM:SS
  std::string s;
  for (char c : f)
    if (c >= '0' && c <= '9') s += c;
  return s.substr(0, 8) + "-" + s.substr(8, 6);
}

// Orders names by moment, then by their same-second counter.
bool Older(const std::string& a, const std::string& b) {
  std::string ka = a.substr(7, 15), kb = b.substr(7, 15);
  if (ka != kb) return ka < kb;
  // The counter begins at 23, after prefix, stamp and dash, and is compared as a number, so -10
  // sorts after -2; a name without one counts as 0.
  auto counter = [](const std::string& n) { return n.size() > 27 ? std::stoi(n.substr(23, n.size() - 28)) : 0; };
  return counter(a) < counter(b);
}
}  // namespace

std::vector<std::string> SaveBackups::Names() const {
  std::vector<std::string> names;
  for (const std::string& n : data.List(kBackupFolder, ".json"))
    if (IsBackupName(n)) names.push_back(n);
  std::sort(names.begin(), names.end(), Older);
  return names;
}

engine::Result<std::string> SaveBackups::Write(const SaveBundle& bundle, engine::WallTime now) {
  if (!data.DirectoryExists(kBackupFolder)) {
    auto made = data.CreateDirectory(kBackupFolder);
    if (!made) return engine::Error{made.error()};
  }
  std::string base = kPrefix + Stamp(now);
  std::string name = base + ".json";
  // A second backup in the same second gets -1, the next -2, so an existing file is not
  // overwritten.
  for (int n = 1; data.Exists(std::string(kBackupFolder) + "/" + name); ++n) name = base + "-" + std::to_string(n) + ".json";
  SaveBundle copy = bundle;
  copy.savedAt = engine::WallClock::Format(now);
  auto w = data.WriteText(std::string(kBackupFolder) + "/" + name, BundleToJson(copy));
  if (!w) return engine::Error{w.error()};
  engine::Debug::Log("backup written " + name);
  // Reached only after a successful write, so a failed one costs no old backup; a failed removal
  // is logged and the write still succeeds.
  Prune();
  return name;
}

std::vector<BackupInfo> SaveBackups::List() const {
  std::vector<BackupInfo> out;
  auto names = Names();
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    auto bundle = Read(*it);
    if (!bundle) {
      engine::Debug::LogWarning("backup " + *it + " unreadable: " + bundle.error());
      continue;
    }
    BackupInfo info;
    info.name = *it;
    info.when = bundle.value().savedAt;
    info.level = bundle.value().player.level;
    info.gold = bundle.value().player.Gold;
    for (const auto& s : bundle.value().spots.list)
      if (s.catLevel > 0) ++info.cats;
    out.push_back(std::move(info));
  }
  return out;
}

engine::Result<SaveBundle> SaveBackups::Read(const std::string& name) const {
  if (!IsBackupName(name)) return engine::Error{"There is no such backup."};
  auto text = data.ReadText(std::string(kBackupFolder) + "/" + name);
  if (!text) return engine::Error{"The backup could not be read."};
  return BundleFromJson(text.value());
}

void SaveBackups::Prune(int keep) const {
  auto names = Names();
  // Names are oldest first: with 12 files and keep 10, indexes 0 and 1 go. Adding keep on the left
  // avoids the unsigned wrap that size() - keep would give with fewer files.
  for (size_t i = 0; i + keep < names.size(); ++i) {
    auto r = data.Remove(std::string(kBackupFolder) + "/" + names[i]);
    if (!r) engine::Debug::LogError("could not remove old backup " + names[i] + ": " + r.error());
  }
}

}  // namespace purrlox
