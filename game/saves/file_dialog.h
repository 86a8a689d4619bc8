// A small file dialog of the game's own: two places (the game's data folder and the
// home folder), the save files found there ("*.txt", newest first), and in save mode
// a button that writes a new save file into the place shown.
#pragma once
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/parts.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace purrlox {

class SaveManager;

class FileDialog : public engine::Component {
 public:
  enum class Mode { Save, Load };
  static constexpr int kRows = 8;

  // Wired by its builder and checked on first need: when the dialog first opens.
  struct Parts {
    SaveManager* saves = nullptr;
    engine::Text* titleText = nullptr;
    engine::Text* placeText = nullptr;
    engine::Button* saveHereButton = nullptr;
    std::array<engine::Button*, kRows> rows{};  // each with a text
    std::array<engine::Text*, kRows> rowTexts{};
  };
  Parts parts;

  Mode mode = Mode::Load;
  int place = 0;  // 0 the data folder, 1 the home folder

  // A dialog that is not whole hides itself.
  void Awake() override;
  // Opens the dialog in `mode` on the data folder.
  void Open(Mode mode);
  void ShowPlace(int place);
  // The folder of a place; empty when it has none (no home folder).
  std::filesystem::path Folder(int place) const;
  // The save files of the place shown, newest first (at most kRows).
  const std::vector<std::filesystem::path>& Files() const { return files; }
  void PressRow(int index);
  void SaveHere();
  void Close();
  bool HasParts();

 private:
  void Refresh();
  std::vector<std::filesystem::path> files;
  engine::PartsOnce partsCheck;
};

}  // namespace purrlox
