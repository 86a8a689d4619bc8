/*
 * Turns resource names into files and text. LoadText relies on Find, which asks the files
 * registered by AddFile first and then probes the folder and extension lists below under the
 * content root. Failures in LoadText are logged and give nothing back.
 */
#include "engine/io/resources.h"

#include <unistd.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"

#ifndef PURRLOX_CONTENT_DIR
#define PURRLOX_CONTENT_DIR "content"
#endif

namespace engine {
namespace fs = std::filesystem;

namespace {
// Order matters, as the first hit wins: all extensions are tried in one folder before the next.
// The empty entries let a full path, or a name with its extension, match as given.
const char* const kFolders[] = {"", "tables/", "text/", "scenes/", "anim/", "art/", "audio/", "cats/"};
const char* const kExtensions[] = {"", ".json", ".txt", ".svg", ".png", ".wav", ".ogg"};
}  // namespace

Resources::Resources(fs::path contentRoot) : root(std::move(contentRoot)) {}

fs::path Resources::DefaultRoot() {
  if (const char* env = std::getenv("PURRLOX_CONTENT"); env && *env) return env;
  char buf[4096];
  // readlink writes no terminating zero, so one byte of the buffer is kept free for it.
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) {
    buf[n] = 0;
    fs::path exe(buf);
    for (fs::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
      std::error_code ec;
      if (fs::is_directory(dir / "content" / "tables", ec)) return dir / "content";
    }
  }
  return PURRLOX_CONTENT_DIR;
}

void Resources::AddFile(const std::string& name, fs::path file) { files[name] = std::move(file); }

std::optional<fs::path> Resources::Find(const std::string& name) const {
  // A registered file wins over a shipped one of the same name, and is returned without checking
  // that it exists.
  if (auto it = files.find(name); it != files.end()) return it->second;
  if (name.empty() || name.find("..") != std::string::npos) return std::nullopt;
  std::error_code ec;
  for (const char* folder : kFolders) {
    for (const char* ext : kExtensions) {
      fs::path p = root / (std::string(folder) + name + ext);
      if (fs::is_regular_file(p, ec)) return p;
    }
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& name) const {
  auto p = Find(name);
  if (!p) {
    Debug::LogWarning("resource not found: " + name);
    return std::nullopt;
  }
  auto text = ReadFile(*p);
  if (!text) {
    Debug::LogWarning("resource unreadable: " + text.error());
    return std::nullopt;
  }
  return std::move(text.value());
}

std::vector<std::string> Resources::List(const std::string& folder) const {
  std::vector<std::string> names;
  std::error_code ec;
  fs::path dir = root / folder;
  if (!fs::is_directory(dir, ec)) {
    for (const char* f : kFolders)
      if (fs::is_directory(root / (std::string(f) + folder), ec)) {
        dir = root / (std::string(f) + folder);
        break;
      }
  }
  // Names are stems and duplicates stay: a folder holding x.json and x.png lists "x" twice. A
  // missing folder sets ec, which gives an empty list.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) names.push_back(it->path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace engine
