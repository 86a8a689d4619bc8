// The player's own copies of the saved game: export to the clipboard or a file,
// import from either (checked, shown, and confirmed before it replaces anything),
// and restoring one of the rolling backups. Whatever replaces the current game
// first keeps the current game as a backup; the garden then restarts on the new one.
#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "game/persistence/save_bundle.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace purrlox {

// Files a save can be written to or read from: their folder and the suffix they carry.
inline constexpr const char* kSaveFileSuffix = ".txt";

class SaveManager : public engine::Component {
 public:
  // The popups it reports through, wired by its builder and checked when it wakes.
  struct Parts {
    engine::GameObject* messagePopup = nullptr;
    engine::Text* messageText = nullptr;
    engine::GameObject* confirmPopup = nullptr;
    engine::Text* confirmText = nullptr;
  };
  Parts parts;

  static SaveManager* instance(engine::Engine& e);
  void Awake() override;
  void OnDestroy() override;

  // The game as it stands: the records (the board taken from the spots) and the game's settings keys.
  SaveBundle CaptureBundle() const;
  // Writes the current game as one line of text.
  void CopyToClipboard();
  // Writes the current game to a new file in `folder`; the file's full path, or nothing.
  std::optional<std::filesystem::path> SaveToFile(const std::filesystem::path& folder);
  // Reads a save and asks before loading it.
  void LoadFromClipboard();
  void LoadFromFile(const std::filesystem::path& file);
  void LoadFromText(const std::string& text, const std::string& source);
  // Asks before restoring the named backup.
  void AskRestore(const std::string& backupName);
  // The confirmation's answers.
  void ConfirmPending();
  void CancelPending();

  // Keeps the current game as a backup, then replaces it by `bundle` and restarts
  // the garden. False (and nothing changed) when the backup could not be written.
  bool Replace(const SaveBundle& bundle);
  // Writes a rolling backup of the current game now; false when it failed.
  bool WriteBackup();

  // The last sentence shown to the player.
  const std::string& LastMessage() const { return lastMessage; }
  bool HasPending() const { return pending.has_value(); }

 private:
  void Show(const std::string& message);
  void Ask(const SaveBundle& bundle, const std::string& question);
  std::optional<SaveBundle> pending;
  std::string lastMessage;
};

// "Level 12, 1.5M gold, 7 cats": what a bundle holds, for the confirmation and lists.
std::string DescribeBundle(engine::Engine& e, const SaveBundle& bundle);

}  // namespace purrlox
