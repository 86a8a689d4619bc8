// The data store's implementation over the engine's data folder and settings store.
// Damaged files are never lost: a file that does not parse is moved aside as
// "<name>.json.corrupt" (the newest few kept) and the record is taken from its
// recovery source (the settings-store backup) or started fresh.
#pragma once
#include <map>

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
  };
  engine::Engine& eng;
  std::map<std::string, Persistent> persistenceData;
  std::map<std::string, Entry> temporaryData;
  std::vector<DataMapping> mappingList;
  bool initialised = false;
};

}  // namespace purrlox
