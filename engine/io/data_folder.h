// The application's persistent data folder. Every file the game keeps goes through
// here, so a port only replaces this layer. Paths are relative to the folder root;
// writes are atomic (temporary file in the same folder, flushed, renamed over).
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace engine {

class DataFolder {
 public:
  // `root` is created on first write when missing.
  explicit DataFolder(std::filesystem::path root);

  // The default root: $XDG_DATA_HOME/purrlox, else ~/.local/share/purrlox.
  static std::filesystem::path DefaultRoot();

  const std::filesystem::path& Root() const { return root; }
  std::filesystem::path Full(const std::string& relative) const;

  bool Exists(const std::string& relative) const;
  bool DirectoryExists(const std::string& relative) const;
  Result<void> CreateDirectory(const std::string& relative) const;
  Result<std::string> ReadText(const std::string& relative) const;
  // Writes atomically: a crash at any moment leaves the old or the new contents.
  Result<void> WriteText(const std::string& relative, const std::string& text) const;
  Result<void> Remove(const std::string& relative) const;
  // Files directly in `relative` whose names end with `suffix`, sorted by name.
  std::vector<std::string> List(const std::string& relative, const std::string& suffix) const;
  // Moves a damaged file aside as "<name>.corrupt" (older copies become
  // "<name>.corrupt.1" .. ".corrupt.<keep-1>", the oldest dropped). Returns the new name.
  Result<std::string> MoveAside(const std::string& relative, int keep = 3) const;
  // Removes the temporary files ("<name>.tmp<pid>") that interrupted writes left in
  // the folder `relative` (not below it); those of a process still running are kept.
  // Returns how many were removed.
  int RemoveStaleTemporaries(const std::string& relative = "") const;

 private:
  std::filesystem::path root;
};

// Atomic write of an absolute path (shared by the data folder and the settings store).
Result<void> WriteFileAtomic(const std::filesystem::path& path, const std::string& text);
Result<std::string> ReadFile(const std::filesystem::path& path);
// Called after every completed atomic write, with the file's path; the browser build
// copies the data folder to the browser's storage there. One per process; null: none.
void SetAfterWriteHook(void (*hook)(const std::filesystem::path& path));

}  // namespace engine
