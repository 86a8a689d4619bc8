// The saves' components check their parts once when they wake: wired, they run;
// with a part missing, the error names the object, the component and the part, the
// component stays disabled and a window that starts hidden never shows.
#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/saves/backup_list.h"
#include "game/saves/file_dialog.h"
#include "game/saves/save_manager.h"
#include "../parts_cases.h"

using namespace purrlox;

namespace {
using engine::Button;
using engine::Text;
using testing_support::On;
using testing_support::OnHidden;
using testing_support::Woken;

// The save manager with its message and confirmation popups, built as one batch.
SaveManager* Manager(engine::Scene& s, bool wired) {
  s.BeginBatch();
  auto* saves = On<SaveManager>(s, "Saves");
  SaveManager::Parts& p = saves->parts;
  p.messagePopup = s.CreateObject("saveMessagePopup");
  p.messageText = On<Text>(s, "saveMessageText", p.messagePopup);
  p.confirmPopup = s.CreateObject("saveConfirmPopup");
  p.confirmText = wired ? On<Text>(s, "saveConfirmText", p.confirmPopup) : nullptr;
  p.messagePopup->SetActive(false);
  p.confirmPopup->SetActive(false);
  s.EndBatch();
  return saves;
}

// A text that is no save is refused with a message.
Woken ManagerRefusesNonsense(engine::Engine& e, bool wired) {
  SaveManager* saves = Manager(e.scene, wired);
  // Half-wired, the save manager stays out of reach, so nothing calls into it.
  if (SaveManager::instance(e) != saves) return {saves, false};
  saves->LoadFromText("not a save", "clipboard");
  return {saves, saves->parts.messagePopup->activeSelf() && !saves->parts.messageText->text.empty()};
}

// Opened to load, the dialog lists the data folder's save files.
Woken DialogOpensOnTheDataFolder(engine::Engine& e, bool wired) {
  auto& s = e.scene;
  auto* dialog = OnHidden<FileDialog>(s, "fileDialogPopup");
  engine::GameObject* root = &dialog->gameObject();
  FileDialog::Parts& p = dialog->parts;
  p.saves = Manager(s, true);
  p.titleText = On<Text>(s, "fileDialogTitle", root);
  p.placeText = On<Text>(s, "filePlaceText", root);
  p.saveHereButton = On<Button>(s, "saveHereBtn", root);
  for (size_t i = 0; i < p.rows.size(); ++i) {
    p.rows[i] = On<Button>(s, "fileRow", root);
    p.rowTexts[i] = On<Text>(s, "fileRowText", &p.rows[i]->gameObject());
  }
  if (!wired) p.rowTexts[3] = nullptr;
  EXPECT_TRUE(e.data.WriteText("mine.txt", "a save").ok());
  dialog->Open(FileDialog::Mode::Load);
  const bool listed = dialog->Files().size() == 1 && p.rows[0]->gameObject().activeSelf() &&
                      p.rowTexts[0]->text == "mine.txt" && !p.rows[1]->gameObject().activeSelf();
  return {dialog, root->activeSelf() && p.titleText->text == "Load from file" && listed};
}

// Shown with no backup yet, the list says so.
Woken BackupListSaysItIsEmpty(engine::Engine& e, bool wired) {
  auto& s = e.scene;
  auto* list = OnHidden<BackupList>(s, "backupListPopup");
  engine::GameObject* root = &list->gameObject();
  BackupList::Parts& p = list->parts;
  p.saves = wired ? Manager(s, true) : nullptr;
  for (size_t i = 0; i < p.rows.size(); ++i) {
    p.rows[i] = On<Button>(s, "backupRow", root);
    p.rowTexts[i] = On<Text>(s, "backupRowText", &p.rows[i]->gameObject());
  }
  p.emptyText = On<Text>(s, "backupListEmpty", root);
  p.emptyText->gameObject().SetActive(false);
  root->SetActive(true);  // as the settings' restore button opens it
  return {list, p.emptyText->gameObject().activeSelf() && !p.rows[0]->gameObject().activeSelf()};
}
}  // namespace

TEST(SavesParts, AMissingPartIsReportedByNameWhenTheComponentWakes) {
  testing_support::ExpectPartsChecked({
      {"Saves", "SaveManager", "confirmText", false, ManagerRefusesNonsense},
      {"fileDialogPopup", "FileDialog", "rowTexts", true, DialogOpensOnTheDataFolder},
      {"backupListPopup", "BackupList", "saves", true, BackupListSaysItIsEmpty},
  });
}
