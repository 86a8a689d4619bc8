/*
 * Holds records in two maps, one for persistent and one for temporary objects, with byKey as one
 * index over both for fetching. Loading builds a record from its file, its recovery text or a
 * default, and onDisk remembers the matching text. Records are edited in place through raw
 * pointers, so HasUnsavedChanges and the background save find changes by serializing again and
 * comparing with onDisk. A background writer receives finished text, and what it wrote reaches
 * onDisk only through AbsorbBackgroundSave. Records marked held are left out of both kinds of
 * save.
 */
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
  // The index stores the address of the entry inside the map; std::map keeps that address valid as
  // more keys are added.
  byKey.emplace(key, &temporaryData.emplace(key, Entry{type, std::move(value)}).first->second);
  return true;
}

// Tries the sources in order: an existing file, then recoveryText if that file cannot be read or
// parsed, then a fresh record. Only when there is no file at all is the mapping's default used.
// The returned pointer is owned by the store; a key already in use gives null.
void* DataProviderService::LoadErased(const DataMapping& mapping, const RecordCodec& codec) {
  if (persistenceData.count(mapping.key) || temporaryData.count(mapping.key)) {
    engine::Debug::LogWarning("data key already loaded: " + mapping.key);
    return nullptr;
  }
  const std::string file = Rel(mapping.storedPath) + ".json";
  engine::Debug::LogDebug(GetPath(mapping.storedPath) + ".json");

  auto record = codec.make();
  std::string error;
  enum class Origin { File, Backup, Fresh } origin = Origin::Fresh;
  bool held = false;
  std::string onDisk;
  if (eng.data.Exists(file)) {
    Log("file exist");
    auto text = eng.data.ReadText(file);
    if (text && codec.parse(text.value(), record.get(), error)) {
      origin = Origin::File;
      // Taken from the parsed record, not from the file, so different spacing or fields missing
      // from the file do not count as unsaved changes.
      onDisk = codec.serialize(record.get());
    } else {
      if (!text) error = text.error();
      // A failed parse may have filled part of the record, so each further attempt starts from a
      // new one.
      record = codec.make();
      std::optional<std::string> stored = recoveryText ? recoveryText(mapping.key) : std::nullopt;
      std::string backupError;
      if (stored && !stored->empty() && codec.parse(*stored, record.get(), backupError)) {
        origin = Origin::Backup;
      } else {
        record = codec.make();
        if (stored && !stored->empty())
          engine::Debug::LogWarning("backup of " + mapping.key + " unreadable too: " + backupError);
      }
      // The damaged file must be out of the way before anything is written under its name. If the
      // move fails, held keeps later saves off it, while the game still runs on the recovered or
      // fresh record.
      auto moved = eng.data.MoveAside(file);
      if (moved) {
        engine::Debug::LogError("data file " + file + " is damaged (" + error + "), moved aside");
        Log(origin == Origin::Backup ? "restored " + mapping.key + " from its backup"
                                     : "started " + mapping.key + " from a fresh record");
        const std::string written = codec.serialize(record.get());
        auto w = eng.data.WriteText(file, written);
        if (w) onDisk = written;
        else engine::Debug::LogError(w.error());
      } else {
        held = true;
        engine::Debug::LogError("data file " + file + " is damaged (" + error + ") and cannot be moved aside (" +
                                moved.error() + "); it is left as it is and not saved over");
      }
    }
  } else {
    engine::Debug::LogDebug("file not exist");
    std::string text;
    if (mapping.defaultPath == "-") {
      text = codec.serialize(record.get());
    } else {
      auto shipped = eng.resources.LoadText(mapping.defaultPath);
      // A missing resource falls back to the fresh record's own text, which then passes through
      // the same parse.
      text = shipped ? *shipped : codec.serialize(record.get());
      if (!codec.parse(text, record.get(), error)) {
        engine::Debug::LogError("default " + mapping.defaultPath + " does not parse (" + error + ")");
        record = codec.make();
        text = codec.serialize(record.get());
      }
    }
    auto w = eng.data.WriteText(file, text);
    // After a failed write onDisk stays empty, so the record counts as changed and the next
    // background save tries it again.
    if (w) onDisk = text;
    else engine::Debug::LogError(w.error());
  }
  // Taken before the move below, which leaves record empty.
  void* raw = record.get();
  Persistent entry{Entry{codec.type, std::move(record)}, codec, held, std::move(onDisk)};
  byKey.emplace(mapping.key, &persistenceData.emplace(mapping.key, std::move(entry)).first->second.entry);
  mappingList.push_back(mapping);
  return raw;
}

void* DataProviderService::GetErased(const std::string& key, std::type_index type) const {
  auto it = byKey.find(key);
  if (it == byKey.end()) return nullptr;
  // The type must match exactly, because the caller casts the untyped pointer straight to its T.
  return it->second->type == type ? it->second->value.get() : nullptr;
}

void DataProviderService::SetErased(const std::string& key, std::type_index type, std::shared_ptr<void> value) {
  if (auto it = persistenceData.find(key); it != persistenceData.end()) {
    // The entry stays where it is, so byKey remains valid. Pointers fetched earlier still lead to
    // the old object, so callers must fetch again after a replacement.
    if (it->second.entry.type == type) it->second.entry.value = std::move(value);
    return;
  }
  if (auto it = temporaryData.find(key); it != temporaryData.end()) {
    if (it->second.type == type) it->second.value = std::move(value);
  }
}

DataProviderService::~DataProviderService() { FinishBackgroundSave(); }

// Serializes on the calling thread, so the writer works on text of its own and the game may go on
// changing the records.
bool DataProviderService::SaveChangedInBackground() {
  if (writer && writer->Busy()) return false;
  // Must come before backgroundKeys is cleared, since finished jobs are matched to it by index,
  // and before the comparison below, which needs the updated onDisk.
  AbsorbBackgroundSave();
  std::vector<engine::BackgroundWriter::Job> jobs;
  backgroundKeys.clear();
  for (const auto& m : mappingList) {
    auto it = persistenceData.find(m.key);
    if (it == persistenceData.end() || !it->second.codec || it->second.held) continue;
    std::string text = it->second.codec->serialize(it->second.entry.value.get());
    if (text == it->second.onDisk) continue;
    jobs.push_back({Rel(m.storedPath) + ".json", std::move(text)});
    backgroundKeys.push_back(m.key);
  }
  if (jobs.empty()) return false;
  if (!writer) writer = std::make_unique<engine::BackgroundWriter>(eng.data);
  return writer->Post(std::move(jobs));
}

std::optional<engine::Result<void>> DataProviderService::AbsorbBackgroundSave() {
  if (!writer) return std::nullopt;
  auto done = writer->TakeFinished();
  if (!done) return std::nullopt;
  // Only jobs that were written update onDisk. If the first of two succeeds and the second fails,
  // the second record still differs and goes into the next batch.
  for (size_t i = 0; i < done->jobs.size() && i < backgroundKeys.size(); ++i)
    if (done->written[i])
      if (auto it = persistenceData.find(backgroundKeys[i]); it != persistenceData.end())
        it->second.onDisk = std::move(done->jobs[i].text);
  return std::move(done->result);
}

std::optional<engine::Result<void>> DataProviderService::TakeBackgroundOutcome() { return AbsorbBackgroundSave(); }

void DataProviderService::FinishBackgroundSave() {
  if (writer) writer->Wait();
}

engine::Result<void> DataProviderService::SaveAll() {
  // A background save still writing would finish after this one and put older text back.
  FinishBackgroundSave();
  // Taken in before the writes below; absorbed later, the older batch would replace the newer
  // onDisk text.
  AbsorbBackgroundSave();
  engine::Result<void> first;
  for (const auto& m : mappingList) {
    auto it = persistenceData.find(m.key);
    if (it == persistenceData.end() || !it->second.codec) continue;
    if (it->second.held) {
      // A held record counts as a failure here, so the caller learns that it was not saved.
      if (first.ok()) first = engine::Error{"the damaged file of " + m.key + " is kept, not saved over"};
      continue;
    }
    const std::string file = Rel(m.storedPath) + ".json";
    const std::string text = it->second.codec->serialize(it->second.entry.value.get());
    auto w = eng.data.WriteText(file, text);
    // A write that reports success but leaves no file is tried once more.
    if (w && !eng.data.Exists(file)) w = eng.data.WriteText(file, text);
    if (w)
      it->second.onDisk = text;
    else if (first.ok())
      first = engine::Error{m.key + ": " + w.error()};
  }
  return first;
}

bool DataProviderService::HasUnsavedChanges() const {
  for (const auto& m : mappingList) {
    auto it = persistenceData.find(m.key);
    // Held records are skipped, as no save could ever bring them level with their files.
    if (it == persistenceData.end() || !it->second.codec || it->second.held) continue;
    if (it->second.codec->serialize(it->second.entry.value.get()) != it->second.onDisk) return true;
  }
  return false;
}

void DataProviderService::LoadFolderErased(const DataMapping& mapping,
                                           const std::function<bool(const std::string&)>& add) {
  const std::string folder = Rel(mapping.storedPath);
  // An existing folder is used as it is, even when empty; shipped resources seed it only when it
  // is missing.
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
    // The text is added even if writing its copy failed, so the list is complete for this run.
    if (!add(*text)) engine::Debug::LogError("skipped unreadable resource " + mapping.defaultPath + "/" + name);
  }
}

bool DataProviderService::StoreArrayErased(const std::string& key, std::type_index type, std::shared_ptr<void> list) {
  if (persistenceData.count(key) || temporaryData.count(key)) {
    engine::Debug::LogWarning("data key already loaded: " + key);
    return false;
  }
  // Without a codec, and with no entry in mappingList, the list is passed over by the save loops.
  byKey.emplace(key, &persistenceData.emplace(key, Persistent{Entry{type, std::move(list)}, std::nullopt, false, {}})
                          .first->second.entry);
  return true;
}

}  // namespace purrlox
