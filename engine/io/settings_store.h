// The persistent key-value settings store (integers, floats, strings by key).
// Changes are kept in memory and written atomically to one JSON file at the end of
// the frame in which they were made (and on Save), so a crash loses at most one frame.
// Every save also refreshes a last good copy beside the file ("<file>.last"); a
// file that is missing or cannot be read is moved aside and the store is taken from
// that copy, else it starts empty.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/result.h"

namespace engine {

// A key for values read many times a frame: its place in the store is looked up
// once and remembered. The place is checked against the store's layout stamp, which
// every added or removed key (and every load) renews with a value no store has had
// before, so a remembered place never outlives its entry or its store.
class SettingsKey {
 public:
  explicit SettingsKey(std::string name) : name(std::move(name)) {}
  const std::string& Name() const { return name; }

 private:
  friend class SettingsStore;
  std::string name;
  mutable std::uint64_t stamp = 0;      // the layout stamp of the last look-up; 0: none yet
  mutable const void* place = nullptr;  // the entry's value then, null when the key was absent
};

class SettingsStore {
 public:
  // `path` is the store's file; it is read at once when it exists.
  explicit SettingsStore(std::filesystem::path path);

  int GetInt(const std::string& key, int def = 0) const;
  int GetInt(const SettingsKey& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0) const;
  std::string GetString(const std::string& key, const std::string& def = {}) const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  std::vector<std::string> Keys() const;

  // Writes the file (and its last good copy) now when anything changed. An error
  // is returned, not logged: the caller decides how loudly to report it.
  Result<void> Save();
  bool IsDirty() const { return dirty; }
  // True when this start had to take the store from its last good copy.
  bool RestoredFromCopy() const { return restoredFromCopy; }
  // The last good copy's path.
  std::filesystem::path CopyPath() const;
  // Re-reads the file (used by tests that restart the game in one process).
  void Reload();

  using Value = std::variant<int, float, std::string>;
  const std::map<std::string, Value>& Values() const { return values; }

 private:
  void Load();
  bool LoadFrom(const std::filesystem::path& file);
  // The entry of `key`, or null, through its remembered place when that is current.
  const Value* Find(const SettingsKey& key) const;
  // Renews the layout stamp: called whenever an entry is added or removed.
  void NewLayout();
  std::filesystem::path path;
  std::map<std::string, Value> values;
  std::uint64_t layout = 0;
  // The JSON text of each long string value as last written, by key: the record
  // backups are kilobytes of text, mostly unchanged from one save to the next.
  struct WrittenString {
    std::string value;
    std::string text;
  };
  std::map<std::string, WrittenString> writtenStrings;
  bool dirty = false;
  bool restoredFromCopy = false;
};

}  // namespace engine
