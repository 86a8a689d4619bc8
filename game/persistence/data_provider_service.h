// The data store's implementation over the engine's data folder and settings store.
// Damaged files are never lost: a file that does not parse (or is too large or
// deep to parse safely, or has the wrong shape) is moved aside as
// "<name>.json.corrupt" (the newest few kept) and the record is taken from its
// recovery source (the settings-store backup) or started fresh. A file that exists
// is always read first; nothing is written over a file that was not read.
#pragma once
#include <map>
#include <unordered_map>

#include "engine/io/background_writer.h"
#include "game/persistence/data_service.h"

namespace engine {
class Engine;
}

namespace purrlox {

class DataProviderService : public DataService {
 public:
  explicit DataProviderService(engine::Engine& engine);

  void Init() override;
  engine::Result<void> SaveAll() override;
  bool HasUnsavedChanges() const override;
  bool SaveChangedInBackground() override;
  std::optional<engine::Result<void>> TakeBackgroundOutcome() override;
  void FinishBackgroundSave() override;
  ~DataProviderService() override;

  // Supplies a stored copy of a record's text by key, used when its file is damaged.
  std::function<std::optional<std::string>(const std::string& key)> recoveryText;

  const std::vector<DataMapping>& Mappings() const { return mappingList; }

  // "<data folder>/DataGame/<path>".
  std::string GetPath(const std::string& path) const;

 protected:
  bool AddErased(const std::string& key, std::type_index type, std::shared_ptr<void> value) override;
  void* LoadErased(const DataMapping& mapping, const RecordCodec& codec) override;
  void* GetErased(const std::string& key, std::type_index type) const override;
  void SetErased(const std::string& key, std::type_index type, std::shared_ptr<void> value) override;
  void LoadFolderErased(const DataMapping& mapping, const std::function<bool(const std::string&)>& add) override;
  bool StoreArrayErased(const std::string& key, std::type_index type, std::shared_ptr<void> list) override;

 private:
  struct Entry {
    std::type_index type;
    std::shared_ptr<void> value;
  };
  struct Persistent {
    Entry entry;
    std::optional<RecordCodec> codec;  // absent for folder lists, which are not saved
    // A damaged file that could not be moved aside stays as it is: never written over.
    bool held = false;
    std::string onDisk;  // the text the file holds as far as this run knows
  };
  // Takes in what a finished background save wrote; its outcome, when one finished.
  std::optional<engine::Result<void>> AbsorbBackgroundSave();
  engine::Engine& eng;
  std::unique_ptr<engine::BackgroundWriter> writer;  // started by the first background save
  std::vector<std::string> backgroundKeys;           // the records of the batch in flight, in order
  std::map<std::string, Persistent> persistenceData;
  std::map<std::string, Entry> temporaryData;
  // Every key of both maps (a key is in one of them) to its entry: records are
  // fetched by key many times a frame. Entries are never removed, and map entries
  // never move, so the index only grows with the maps.
  std::unordered_map<std::string, Entry*> byKey;
  std::vector<DataMapping> mappingList;
  bool initialised = false;
};

}  // namespace purrlox
