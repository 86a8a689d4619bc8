#include "engine/io/settings_store.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"

namespace engine {
using nlohmann::json;

SettingsStore::SettingsStore(std::filesystem::path p) : path(std::move(p)) { Load(); }

void SettingsStore::Reload() {
  values.clear();
  dirty = false;
  Load();
}

void SettingsStore::Load() {
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) return;
  auto text = ReadFile(path);
  bool good = text.ok();
  if (good) {
    // Each value is {"i": n}, {"f": x} or {"s": "text"} so the type survives a round trip.
    json j = json::parse(text.value(), nullptr, false);
    good = j.is_object();
    if (good) {
      for (auto& [key, v] : j.items()) {
        if (v.is_object() && v.size() == 1) {
          if (v.contains("i") && v["i"].is_number_integer()) {
            values[key] = v["i"].get<int>();
            continue;
          }
          if (v.contains("f") && v["f"].is_number()) {
            values[key] = v["f"].get<float>();
            continue;
          }
          if (v.contains("s") && v["s"].is_string()) {
            values[key] = v["s"].get<std::string>();
            continue;
          }
        }
        Debug::LogWarning("settings store: ignored malformed key " + key);
      }
    }
  }
  if (!good) {
    Debug::LogError("settings store unreadable, moved aside: " + path.string());
    auto moved = DataFolder(path.parent_path()).MoveAside(path.filename().string());
    if (!moved) Debug::LogError(moved.error());
    values.clear();
  }
}

int SettingsStore::GetInt(const std::string& key, int def) const {
  auto it = values.find(key);
  if (it == values.end()) return def;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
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
  values[key] = value;
  dirty = true;
}

void SettingsStore::SetFloat(const std::string& key, float value) {
  auto it = values.find(key);
  if (it != values.end() && it->second == Value(value)) return;
  values[key] = value;
  dirty = true;
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
  auto it = values.find(key);
  if (it != values.end() && it->second == Value(value)) return;
  values[key] = value;
  dirty = true;
}

bool SettingsStore::HasKey(const std::string& key) const { return values.count(key) > 0; }

void SettingsStore::DeleteKey(const std::string& key) {
  if (values.erase(key)) dirty = true;
}

void SettingsStore::DeleteAll() {
  values.clear();
  dirty = true;
}

std::vector<std::string> SettingsStore::Keys() const {
  std::vector<std::string> keys;
  for (auto& [k, v] : values) keys.push_back(k);
  return keys;
}

bool SettingsStore::Save() {
  if (!dirty || path.empty()) return true;
  json j = json::object();
  for (auto& [k, v] : values) {
    if (auto* i = std::get_if<int>(&v)) j[k] = {{"i", *i}};
    else if (auto* f = std::get_if<float>(&v)) j[k] = {{"f", *f}};
    else j[k] = {{"s", std::get<std::string>(v)}};
  }
  auto r = WriteFileAtomic(path, j.dump());
  if (!r) {
    Debug::LogError("settings store not saved: " + r.error());
    return false;
  }
  dirty = false;
  return true;
}

}  // namespace engine
