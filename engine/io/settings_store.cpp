#include "engine/io/settings_store.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"
#include "engine/io/json_limits.h"
#include "engine/io/json_text.h"

namespace engine {
using nlohmann::json;

namespace {
// Layout stamps are unique across every store of the process, so a key remembered
// in one store (or in one that is gone) never matches another.
std::atomic<std::uint64_t> nextLayout{1};
}  // namespace

SettingsStore::SettingsStore(std::filesystem::path p) : path(std::move(p)) {
  NewLayout();
  Load();
}

void SettingsStore::NewLayout() { layout = nextLayout.fetch_add(1, std::memory_order_relaxed); }

const SettingsStore::Value* SettingsStore::Find(const SettingsKey& key) const {
  if (key.stamp != layout) {
    auto it = values.find(key.name);
    key.place = it == values.end() ? nullptr : &it->second;
    key.stamp = layout;
  }
  return static_cast<const Value*>(key.place);
}

std::filesystem::path SettingsStore::CopyPath() const {
  std::filesystem::path copy = path;
  copy += ".last";
  return copy;
}

void SettingsStore::Reload() {
  values.clear();
  writtenStrings.clear();
  NewLayout();
  dirty = false;
  restoredFromCopy = false;
  Load();
}

void SettingsStore::Load() {
  if (path.empty()) return;
  std::error_code ec;
  bool present = std::filesystem::exists(path, ec);
  if (present && LoadFrom(path)) return;
  if (present) {
    Debug::LogError("settings store unreadable, moved aside: " + path.string());
    auto moved = DataFolder(path.parent_path()).MoveAside(path.filename().string());
    if (!moved) Debug::LogError(moved.error());
  }
  values.clear();
  NewLayout();
  if (!std::filesystem::exists(CopyPath(), ec)) return;
  if (LoadFrom(CopyPath())) {
    Debug::LogWarning("settings store taken from its last good copy: " + CopyPath().string());
    restoredFromCopy = true;
    dirty = true;  // the file itself is written back at the next save
  } else {
    Debug::LogError("last good copy of the settings store unreadable too: " + CopyPath().string());
    values.clear();
    NewLayout();
  }
}

// Reads one file; false (values untouched) when it cannot be taken.
bool SettingsStore::LoadFrom(const std::filesystem::path& file) {
  auto text = ReadFile(file);
  if (!text) return false;
  if (auto limits = CheckJsonLimits(text.value()); !limits) {
    Debug::LogError("settings store " + file.string() + " refused: " + limits.error());
    return false;
  }
  // Each value is {"i": n}, {"f": x} or {"s": "text"} so the type survives a round trip.
  json j = json::parse(text.value(), nullptr, false);
  if (!j.is_object()) return false;
  std::map<std::string, Value> read;
  for (auto& [key, v] : j.items()) {
    if (v.is_object() && v.size() == 1) {
      if (auto i = v.find("i"); i != v.end() && i->is_number_integer()) {
        // Out-of-range integers would wrap; they are dropped like any malformed key.
        bool fits = i->is_number_unsigned() ? i->get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                            : i->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                                  i->get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (fits) {
          read[key] = static_cast<int>(i->get<std::int64_t>());
          continue;
        }
      }
      if (auto f = v.find("f"); f != v.end() && f->is_number()) {
        double d = f->get<double>();
        if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) {
          read[key] = static_cast<float>(d);
          continue;
        }
      }
      if (auto s = v.find("s"); s != v.end() && s->is_string()) {
        read[key] = s->get<std::string>();
        continue;
      }
    }
    Debug::LogWarning("settings store: ignored malformed key " + key);
  }
  values = std::move(read);
  NewLayout();
  return true;
}

int SettingsStore::GetInt(const std::string& key, int def) const {
  auto it = values.find(key);
  if (it == values.end()) return def;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return def;
}

int SettingsStore::GetInt(const SettingsKey& key, int def) const {
  const Value* v = Find(key);
  if (!v) return def;
  if (auto* i = std::get_if<int>(v)) return *i;
  return def;
}

float SettingsStore::GetFloat(const std::string& key, float def) const {
  auto it = values.find(key);
  if (it == values.end()) return def;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return def;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& def) const {
  auto it = values.find(key);
  if (it == values.end()) return def;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return def;
}

void SettingsStore::SetInt(const std::string& key, int value) {
  auto it = values.find(key);
  if (it != values.end() && it->second == Value(value)) return;
  if (it == values.end()) {
    values.emplace(key, value);
    NewLayout();
  } else {
    it->second = value;
  }
  dirty = true;
}

void SettingsStore::SetFloat(const std::string& key, float value) {
  // NaN and infinities have no JSON form; such a value would make the file unreadable.
  if (!std::isfinite(value)) {
    Debug::LogWarning("settings store: refused a non-finite value for " + key);
    return;
  }
  auto it = values.find(key);
  if (it != values.end() && it->second == Value(value)) return;
  if (it == values.end()) {
    values.emplace(key, value);
    NewLayout();
  } else {
    it->second = value;
  }
  dirty = true;
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
  auto it = values.find(key);
  if (it != values.end() && it->second == Value(value)) return;
  if (it == values.end()) {
    values.emplace(key, value);
    NewLayout();
  } else {
    it->second = value;
  }
  dirty = true;
}

bool SettingsStore::HasKey(const std::string& key) const { return values.count(key) > 0; }

void SettingsStore::DeleteKey(const std::string& key) {
  writtenStrings.erase(key);
  if (values.erase(key)) {
    dirty = true;
    NewLayout();
  }
}

void SettingsStore::DeleteAll() {
  values.clear();
  writtenStrings.clear();
  NewLayout();
  dirty = true;
}

std::vector<std::string> SettingsStore::Keys() const {
  std::vector<std::string> keys;
  for (auto& [k, v] : values) keys.push_back(k);
  return keys;
}

namespace {
// String values at least this long keep their written text between saves.
constexpr size_t kRememberedLength = 64;
}  // namespace

Result<void> SettingsStore::Save() {
  if (!dirty || path.empty()) return {};
  // The file is an object of {"i": n}, {"f": x} or {"s": "text"} by key, in key
  // order, without spaces: written as text directly, since this runs after every
  // frame that changed a setting.
  std::string text = "{";
  for (auto& [k, v] : values) {
    if (text.size() > 1) text += ',';
    AppendJsonString(text, k);
    if (auto* i = std::get_if<int>(&v)) {
      text += ":{\"i\":";
      text += std::to_string(*i);
    } else if (auto* f = std::get_if<float>(&v)) {
      text += ":{\"f\":";
      text += json(*f).dump();
    } else {
      text += ":{\"s\":";
      const std::string& value = std::get<std::string>(v);
      if (value.size() < kRememberedLength) {
        AppendJsonString(text, value);
      } else {
        WrittenString& written = writtenStrings[k];
        if (written.text.empty() || written.value != value) {
          written.value = value;
          written.text.clear();
          AppendJsonString(written.text, value);
        }
        text += written.text;
      }
    }
    text += '}';
  }
  text += '}';
  // The file first, then its copy: a kill between the two leaves both readable.
  if (auto r = WriteFileAtomic(path, text); !r) return r;
  if (auto r = WriteFileAtomic(CopyPath(), text); !r) return r;
  dirty = false;
  return {};
}

}  // namespace engine
