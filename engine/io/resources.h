// Shipped resources, loaded by name from the content folder. A name is a path
// relative to the content folder without its extension ("tables/CatPrice"); names
// are also found inside the usual subfolders, so "CatPrice" and
// "CatDataCollection/CatData1" work as the game's code writes them.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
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
  // Names of the resources directly in folder `folder` (without extensions), sorted.
  std::vector<std::string> List(const std::string& folder) const;
  // The content folder next to the running binary, else the built-in one.
  static std::filesystem::path DefaultRoot();
  // Main thread: makes `name` resolve to `file` outside the content folder (pictures
  // the game saved or downloaded). Pictures are cached by name, so a changed file
  // needs a new name.
  void AddFile(const std::string& name, std::filesystem::path file);

 private:
  std::filesystem::path root;
  std::map<std::string, std::filesystem::path> files;
};

}  // namespace engine
