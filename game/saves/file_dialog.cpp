/*
 * Lists the save files of one folder at a time and lets the player load one or write a new one.
 * Open picks the mode and goes to the data folder; ShowPlace changes folder and calls Refresh,
 * which rebuilds the file list and the rows. An empty path from Folder means there is no such
 * place, and the other methods check for it.
 */
#include "game/saves/file_dialog.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/saves/save_manager.h"

namespace purrlox {

bool FileDialog::HasParts() {
  return partsCheck.Check(*this, "FileDialog",
                          {{"saves", parts.saves},
                           {"titleText", parts.titleText},
                           {"placeText", parts.placeText},
                           {"saveHereButton", parts.saveHereButton},
                           {"rows", engine::EveryPart(parts.rows)},
                           {"rowTexts", engine::EveryPart(parts.rowTexts)}});
}

void FileDialog::Awake() {
  if (!HasParts()) gameObject().SetActive(false);
}

void FileDialog::Open(Mode m) {
  if (!HasParts()) return;
  mode = m;
  gameObject().SetActive(true);
  parts.titleText->text = mode == Mode::Save ? "Save to file" : "Load from file";
  parts.saveHereButton->gameObject().SetActive(mode == Mode::Save);
  ShowPlace(0);
}

// Any place other than 0 is taken as the home folder. The error_code form of is_directory keeps a
// file system error from throwing.
std::filesystem::path FileDialog::Folder(int p) const {
  if (p == 0) return engine().data.Root();
  const char* home = std::getenv("HOME");
  std::error_code ec;
  if (!home || !*home || !std::filesystem::is_directory(home, ec)) return {};
  return home;
}

void FileDialog::ShowPlace(int p) {
  place = p;
  std::filesystem::path folder = Folder(p);
  parts.placeText->text = folder.empty() ? "(no home folder)" : folder.string();
  Refresh();
}

void FileDialog::Refresh() {
  files.clear();
  std::filesystem::path folder = Folder(place);
  std::error_code ec;
  std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> found;
  if (!folder.empty()) {
    // An unreadable folder ends the loop at once and gives an empty list. An error on a single
    // entry does not end the scan, because a successful increment clears ec.
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
      if (!it->is_regular_file(ec) || it->path().extension() != kSaveFileSuffix) continue;
      found.emplace_back(it->last_write_time(ec), it->path());
    }
  }
  // Sorting comes before the cut to kRows, so the newest files are the ones kept. Equal times fall
  // back to the path, which keeps the order steady between refreshes.
  std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
  for (auto& f : found)
    if (files.size() < static_cast<size_t>(kRows)) files.push_back(f.second);
  for (size_t i = 0; i < parts.rows.size(); ++i) {
    bool used = i < files.size();
    parts.rows[i]->gameObject().SetActive(used);
    if (used) parts.rowTexts[i]->text = files[i].filename().string();
  }
  parts.saveHereButton->interactable = !folder.empty();
}

void FileDialog::PressRow(int index) {
  if (index < 0 || index >= static_cast<int>(files.size())) return;
  // In save mode the rows only show what is there; pressing one does nothing.
  if (mode == Mode::Load) {
    // A copy, because Refresh rebuilds the list and a reference into it would not survive that.
    std::filesystem::path file = files[index];
    Close();
    parts.saves->LoadFromFile(file);
  }
}

void FileDialog::SaveHere() {
  std::filesystem::path folder = Folder(place);
  if (folder.empty()) return;
  // After a successful save the dialog stays open and lists the folder again, so the new file
  // appears.
  if (parts.saves->SaveToFile(folder)) Refresh();
}

void FileDialog::Close() { gameObject().SetActive(false); }

}  // namespace purrlox
