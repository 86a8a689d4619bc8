// The data store: the one place where the game's shared records live while it runs.
// Records are fetched by key and type and changed in place; saved records are
// written back to JSON files in "DataGame" by SaveAll.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/result.h"
#include "game/persistence/game_service.h"

namespace purrlox {

// Where a saved record lives: its key, its default ("-": a fresh record, else the
// name of a shipped text resource) and its file name without extension.
struct DataMapping {
  std::string key;
  std::string defaultPath;
  std::string storedPath;
};

// How a record type becomes text and back (its ToJsonText/FromJsonText pair).
struct RecordCodec {
  std::type_index type;
  std::function<std::shared_ptr<void>()> make;
  std::function<std::string(const void*)> serialize;
  std::function<bool(const std::string&, void*, std::string&)> parse;

  template <typename T>
  static RecordCodec For() {
    return RecordCodec{
        std::type_index(typeid(T)),
        [] { return std::static_pointer_cast<void>(std::make_shared<T>()); },
        [](const void* p) { return ToJsonText(*static_cast<const T*>(p)); },
        [](const std::string& text, void* p, std::string& error) {
          return FromJsonText(text, *static_cast<T*>(p), error);
        }};
  }
};

class DataService : public IGameService {
 public:
  // Registers `value` under `key` among the temporary (never written) objects. A key registers once.
  template <typename T>
  bool AddSingleData(const std::string& key, std::shared_ptr<T> value) {
    return AddErased(key, std::type_index(typeid(T)), std::static_pointer_cast<void>(std::move(value)));
  }
  // Loads one saved record (from its file, or a fresh default) and keeps it under mapping.key.
  template <typename T>
  T* LoadSingleData(const DataMapping& mapping) {
    return static_cast<T*>(LoadErased(mapping, RecordCodec::For<T>()));
  }
  // The object under `key` when it is a T (saved records first, then temporary ones), else null.
  template <typename T>
  T* GetSingleData(const std::string& key) const {
    return static_cast<T*>(GetErased(key, std::type_index(typeid(T))));
  }
  // Replaces the object of a known key; an unknown key is ignored.
  template <typename T>
  void SetSingleData(const std::string& key, std::shared_ptr<T> value) {
    SetErased(key, std::type_index(typeid(T)), std::static_pointer_cast<void>(std::move(value)));
  }
  // Loads every "*.json" of a folder (seeding it from shipped resources when missing) into a list.
  template <typename T>
  std::vector<T>* LoadMultipleData(const DataMapping& mapping) {
    auto list = std::make_shared<std::vector<T>>();
    auto codec = RecordCodec::For<T>();
    LoadFolderErased(mapping, [&](const std::string& text) {
      T item;
      std::string error;
      if (!FromJsonText(text, item, error)) return false;
      list->push_back(std::move(item));
      return true;
    });
    std::vector<T>* raw = list.get();
    if (!StoreArrayErased(mapping.key, std::type_index(typeid(std::vector<T>)), list)) return nullptr;
    return raw;
  }
  template <typename T>
  std::vector<T>* GetDataArray(const std::string& key, [[maybe_unused]] const T* def = nullptr) const {
    return GetSingleData<std::vector<T>>(key);
  }

  // Writes every loaded record to its file, in load order. After a failure the
  // other records are still written, and the first failure is returned (the caller
  // reports it).
  virtual engine::Result<void> SaveAll() = 0;
  // True when some saved record differs from what its file last received.
  virtual bool HasUnsavedChanges() const = 0;
  // Starts writing the records that differ from their files on a thread of its own,
  // so the frame goes on; false when none differs or a background save is running.
  virtual bool SaveChangedInBackground() = 0;
  // The outcome of the background save finished since the last call, once.
  virtual std::optional<engine::Result<void>> TakeBackgroundOutcome() = 0;
  // Waits for a background save in flight (SaveAll does so itself).
  virtual void FinishBackgroundSave() = 0;

 protected:
  virtual bool AddErased(const std::string& key, std::type_index type, std::shared_ptr<void> value) = 0;
  virtual void* LoadErased(const DataMapping& mapping, const RecordCodec& codec) = 0;
  virtual void* GetErased(const std::string& key, std::type_index type) const = 0;
  virtual void SetErased(const std::string& key, std::type_index type, std::shared_ptr<void> value) = 0;
  virtual void LoadFolderErased(const DataMapping& mapping, const std::function<bool(const std::string&)>& add) = 0;
  virtual bool StoreArrayErased(const std::string& key, std::type_index type, std::shared_ptr<void> list) = 0;
};

}  // namespace purrlox
