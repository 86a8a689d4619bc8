// Shipped resources, loaded by name from the content folder. A name is a path
// relative to the content folder without its extension ("tables/CatPrice"); names
// are also found inside the usual subfolders, so "CatPrice" and
// "CatDataCollection/CatData1" work as the game's code writes them.
#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Resources {
 public:
  explicit Resources(std::filesystem::path contentRoot);
  const std::filesystem::path& Root() const { return root; }
  // The file of resource `name` with one of the known extensions, or nothing.
  std::optional<std::filesystem::path> Find(const std::string& name) const;
  // The text of resource `name`, or nothing when there is none (logged).
  std::optional<std::string> LoadText(const std::string& name) const;
  // Reads resource `name` ahead of its first use (a loading screen's work); later
  // LoadText calls of that name are served from memory. False when it is missing.
  bool Preload(const std::string& name);
  // Names of the resources directly in folder `folder` (without extensions), sorted.
  std::vector<std::string> List(const std::string& folder) const;
  // The content folder next to the running binary, else the built-in one.
  static std::filesystem::path DefaultRoot();
  // Main thread: makes `name` resolve to `file` outside the content folder (pictures
  // the game saved or downloaded). Pictures are cached by name, so a changed file
  // needs a new name.
  void AddFile(const std::string& name, std::filesystem::path file);
  // This resource set's own T, made on first use: a cache of what was made from its
  // files (parsed skeletons, pictures' sizes). Main thread. Each engine has its own
  // resource set, so engines never see each other's caches.
  template <typename T>
  T& Memo() const {
    auto& slot = memos[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

 private:
  mutable std::map<std::type_index, std::shared_ptr<void>> memos;
  std::filesystem::path root;
  mutable std::mutex cacheMutex;
  std::map<std::string, std::string> preloaded;
  std::map<std::string, std::filesystem::path> files;
};

}  // namespace engine
