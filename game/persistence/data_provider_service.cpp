#include "game/persistence/data_provider_service.h"

#include "engine/core/log.h"
#include "engine/engine.h"

namespace purrlox {
using engine::Debug::Log;

namespace {
constexpr const char* kFolder = "DataGame";
std::string Rel(const std::string& storedPath) { return std::string(kFolder) + "/" + storedPath; }
}  // namespace

DataProviderService::DataProviderService(engine::Engine& engine) : eng(engine) {}

std::string DataProviderService::GetPath(const std::string& path) const {
  return eng.data.Full(Rel(path)).string();
}

void DataProviderService::Init() {
  if (!eng.data.DirectoryExists(kFolder)) {
    auto r = eng.data.CreateDirectory(kFolder);
    if (!r) engine::Debug::LogError(r.error());
  }
  initialised = true;
}

bool DataProviderService::AddErased(const std::string& key, std::type_index type, std::shared_ptr<void> value) {
  if (temporaryData.count(key) || persistenceData.count(key)) {
    engine::Debug::LogWarning("data key already registered: " + key);
    return false;
  }
  temporaryData.emplace(key, Entry{type, std::move(value)});
  return true;
}

void* DataProviderService::LoadErased(const DataMapping& mapping, const RecordCodec& codec) {
  if (persistenceData.count(mapping.key) || temporaryData.count(mapping.key)) {
    engine::Debug::LogWarning("data key already loaded: " + mapping.key);
    return nullptr;
  }
  const std::string file = Rel(mapping.storedPath) + ".json";
  engine::Debug::LogDebug(GetPath(mapping.storedPath) + ".json");

  auto record = codec.make();
  std::string error;
  bool loaded = false;
  if (eng.data.Exists(file) && eng.settings.GetInt("Tutorial_2") == 1) {
    Log("file exist");
    auto text = eng.data.ReadText(file);
    if (text && codec.parse(text.value(), record.get(), error)) {
      loaded = true;
    } else {
      if (!text) error = text.error();
      engine::Debug::LogError("data file " + file + " is damaged (" + error + "), moved aside");
      auto moved = eng.data.MoveAside(file);
      if (!moved) engine::Debug::LogError(moved.error());
      record = codec.make();
      std::optional<std::string> stored = recoveryText ? recoveryText(mapping.key) : std::nullopt;
      if (stored && !stored->empty() && codec.parse(*stored, record.get(), error)) {
        Log("restored " + mapping.key + " from its backup");
      } else {
        record = codec.make();
        Log("started " + mapping.key + " from a fresh record");
      }
      auto w = eng.data.WriteText(file, codec.serialize(record.get()));
      if (!w) engine::Debug::LogError(w.error());
      loaded = true;
    }
  }
  if (!loaded) {
    engine::Debug::LogDebug("file not exist");
    std::string text;
    if (mapping.defaultPath == "-") {
      text = codec.serialize(record.get());
    } else {
      auto shipped = eng.resources.LoadText(mapping.defaultPath);
      text = shipped ? *shipped : codec.serialize(record.get());
      if (!codec.parse(text, record.get(), error)) {
        engine::Debug::LogError("default " + mapping.defaultPath + " does not parse (" + error + ")");
        record = codec.make();
        text = codec.serialize(record.get());
      }
    }
    auto w = eng.data.WriteText(file, text);
    if (!w) engine::Debug::LogError(w.error());
  }
  void* raw = record.get();
  persistenceData.emplace(mapping.key, Persistent{Entry{codec.type, std::move(record)}, codec});
  mappingList.push_back(mapping);
  return raw;
}

void* DataProviderService::GetErased(const std::string& key, std::type_index type) const {
  if (auto it = persistenceData.find(key); it != persistenceData.end())
    return it->second.entry.type == type ? it->second.entry.value.get() : nullptr;
  if (auto it = temporaryData.find(key); it != temporaryData.end())
    return it->second.type == type ? it->second.value.get() : nullptr;
  return nullptr;
}

void DataProviderService::SetErased(const std::string& key, std::type_index type, std::shared_ptr<void> value) {
  if (auto it = persistenceData.find(key); it != persistenceData.end()) {
    if (it->second.entry.type == type) it->second.entry.value = std::move(value);
    return;
  }
  if (auto it = temporaryData.find(key); it != temporaryData.end()) {
    if (it->second.type == type) it->second.value = std::move(value);
  }
}

engine::Result<void> DataProviderService::SaveAll() {
  engine::Result<void> first;
  for (const auto& m : mappingList) {
    auto it = persistenceData.find(m.key);
    if (it == persistenceData.end() || !it->second.codec) continue;
    const std::string file = Rel(m.storedPath) + ".json";
    const std::string text = it->second.codec->serialize(it->second.entry.value.get());
    auto w = eng.data.WriteText(file, text);
    if (w && !eng.data.Exists(file)) w = eng.data.WriteText(file, text);
    if (!w) {
      engine::Debug::LogError("could not save " + m.key + ": " + w.error());
      if (first.ok()) first = engine::Error{w.error()};
    }
  }
  return first;
}

void DataProviderService::LoadFolderErased(const DataMapping& mapping,
                                           const std::function<bool(const std::string&)>& add) {
  const std::string folder = Rel(mapping.storedPath);
  if (eng.data.DirectoryExists(folder)) {
    for (const auto& name : eng.data.List(folder, ".json")) {
      auto text = eng.data.ReadText(folder + "/" + name);
      if (!text || !add(text.value())) engine::Debug::LogError("skipped unreadable record " + folder + "/" + name);
    }
    return;
  }
  auto made = eng.data.CreateDirectory(folder);
  if (!made) engine::Debug::LogError(made.error());
  for (const auto& name : eng.resources.List(mapping.defaultPath)) {
    auto text = eng.resources.LoadText(mapping.defaultPath + "/" + name);
    if (!text) continue;
    auto w = eng.data.WriteText(folder + "/" + name + ".json", *text);
    if (!w) engine::Debug::LogError(w.error());
    if (!add(*text)) engine::Debug::LogError("skipped unreadable resource " + mapping.defaultPath + "/" + name);
  }
}

bool DataProviderService::StoreArrayErased(const std::string& key, std::type_index type, std::shared_ptr<void> list) {
  if (persistenceData.count(key) || temporaryData.count(key)) {
    engine::Debug::LogWarning("data key already loaded: " + key);
    return false;
  }
  persistenceData.emplace(key, Persistent{Entry{type, std::move(list)}, std::nullopt});
  return true;
}

}  // namespace purrlox
