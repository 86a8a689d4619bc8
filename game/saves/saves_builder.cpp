#include "game/saves/saves_builder.h"

#include <string>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/checking_gold_offline.h"
#include "game/saves/away_summary.h"
#include "game/saves/backup_list.h"
#include "game/saves/backup_schedule.h"
#include "game/saves/file_dialog.h"
#include "game/saves/play_statistics.h"
#include "game/saves/save_manager.h"
#include "game/saves/saves_options.h"
#include "game/core/garden_parts.h"
#include "game/core/ui_kit.h"
#include "game/core/popup_marker.h"

namespace purrlox {

namespace {
using namespace ui_kit;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Above the offers (30), so a message about a save shows over anything.
constexpr int kSavesCanvasOrder = 40;
// The menu's entry sits with the main screen's buttons, under every popup.
constexpr int kSavesEntryCanvasOrder = 6;
const Color kDim{0, 0, 0, 0.55f};
const Color kWindow = Color::Hex(0xFFE6B3);
const Color kRow = Color::Hex(0xFFF1D6);

engine::Button* AddButton(engine::Scene& s, const std::string& name, GameObject* parent, Vec2 size, Vec2 at,
                          Color color, const std::string& caption, float font = 40,
                          Color textColor = Palette::Light, Vec2 anchor = {0.5f, 0.5f}) {
  GameObject* o = UiObject(s, name, parent, size, at, anchor);
  AddPanel(*o, color, 24);
  if (!caption.empty()) AddText(*UiObject(s, name + "Text", o, size, {0, 0}), font, caption,
                                engine::TextAnchor::MiddleCenter, textColor);
  return o->AddComponent<engine::Button>();
}

engine::Text* Caption(engine::Scene& s, GameObject* parent, const std::string& name, Vec2 size, Vec2 at, float font,
                      const std::string& text) {
  return AddText(*UiObject(s, name, parent, size, at), font, text);
}

GameObject* PopupRoot(engine::Scene& s, const std::string& name, GameObject* canvas, Vec2 windowSize,
                      GameObject*& window) {
  GameObject* root = UiObject(s, name, canvas, {1080, 1920}, {0, 0});
  engine::RectTransform::Of(*root)->Stretch();
  AddPanel(*root, kDim, 0);
  root->AddComponent<PopupMarker>();
  window = UiObject(s, name + "Window", root, windowSize, {0, 0});
  AddPanel(*window, kWindow, 40);
  return root;
}

void CloseButton(engine::Scene& s, const std::string& name, GameObject* window, GameObject* root) {
  engine::Button* b = AddButton(s, name, window, {100, 100}, {-20, -20}, Palette::Locked, "X", 44, Palette::Light,
                                {1, 1});
  b->onClick.AddListener([root] { root->SetActive(false); });
}

GameObject* BuildMenu(engine::Scene& s, GameObject* canvas, SaveManager* saves, FileDialog* files,
                      GameObject* backups, GameObject* stats, SavesOptions* options) {
  GameObject* window = nullptr;
  GameObject* root = PopupRoot(s, "savesMenuPopup", canvas, {900, 1500}, window);
  Caption(s, window, "savesMenuTitle", {700, 90}, {0, 660}, 60, "Saves and options");
  CloseButton(s, "closeSavesMenuBtn", window, root);
  float y = 520;
  auto entry = [&](const std::string& name, const std::string& caption, Color color) {
    engine::Button* b = AddButton(s, name, window, {760, 110}, {0, y}, color, caption, 40);
    y -= 130;
    return b;
  };
  entry("copySaveBtn", "Copy save to clipboard", Palette::Green)->onClick.AddListener([saves] {
    saves->CopyToClipboard();
  });
  entry("saveFileBtn", "Save to file...", Palette::Green)->onClick.AddListener([files] {
    files->Open(FileDialog::Mode::Save);
  });
  entry("loadClipboardBtn", "Load from clipboard", Palette::Violet)->onClick.AddListener([saves] {
    saves->LoadFromClipboard();
  });
  entry("loadFileBtn", "Load from file...", Palette::Violet)->onClick.AddListener([files] {
    files->Open(FileDialog::Mode::Load);
  });
  entry("restoreBackupBtn", "Restore a backup", Palette::Violet)->onClick.AddListener([backups] {
    backups->SetActive(true);
  });
  entry("statisticsBtn", "Statistics", Palette::Gold)->onClick.AddListener([stats] { stats->SetActive(true); });

  engine::Button* notation = entry("notationBtn", "", Palette::Cocoa);
  options->notationText = AddText(*UiObject(s, "notationText", &notation->gameObject(), {760, 110}, {0, 0}), 38, "",
                                  engine::TextAnchor::MiddleCenter, Palette::Light);
  notation->onClick.AddListener([options] { options->NextNotation(); });
  engine::Button* motion = entry("reduceMotionBtn", "", Palette::Cocoa);
  options->reduceMotionText = AddText(*UiObject(s, "reduceMotionText", &motion->gameObject(), {760, 110}, {0, 0}),
                                      38, "", engine::TextAnchor::MiddleCenter, Palette::Light);
  motion->onClick.AddListener([options] { options->ToggleReduceMotion(); });

  GameObject* scaleRow = UiObject(s, "uiScaleRow", window, {760, 110}, {0, y});
  AddPanel(*scaleRow, Palette::Cocoa, 24, false);
  options->uiScaleText = AddText(*UiObject(s, "uiScaleText", scaleRow, {460, 110}, {0, 0}), 38, "",
                                 engine::TextAnchor::MiddleCenter, Palette::Light);
  AddButton(s, "uiScaleDownBtn", scaleRow, {130, 90}, {-305, 0}, Palette::Locked, "-", 56)
      ->onClick.AddListener([options] { options->StepUiScale(-10); });
  AddButton(s, "uiScaleUpBtn", scaleRow, {130, 90}, {305, 0}, Palette::Locked, "+", 56)
      ->onClick.AddListener([options] { options->StepUiScale(10); });
  root->SetActive(false);
  return root;
}

FileDialog* BuildFileDialog(engine::Scene& s, GameObject* canvas, SaveManager* saves) {
  GameObject* window = nullptr;
  GameObject* root = PopupRoot(s, "fileDialogPopup", canvas, {940, 1500}, window);
  auto* dialog = root->AddComponent<FileDialog>();
  dialog->saves = saves;
  dialog->titleText = Caption(s, window, "fileDialogTitle", {700, 90}, {0, 660}, 60, "");
  CloseButton(s, "closeFileDialogBtn", window, root);
  AddButton(s, "dataFolderTab", window, {400, 100}, {-210, 540}, Palette::Violet, "Game folder", 38)
      ->onClick.AddListener([dialog] { dialog->ShowPlace(0); });
  AddButton(s, "homeFolderTab", window, {400, 100}, {210, 540}, Palette::Violet, "Home folder", 38)
      ->onClick.AddListener([dialog] { dialog->ShowPlace(1); });
  dialog->placeText = Caption(s, window, "filePlaceText", {860, 60}, {0, 450}, 28, "");
  for (int i = 0; i < FileDialog::kRows; ++i) {
    engine::Button* row = AddButton(s, "fileRow" + std::to_string(i), window, {860, 100}, {0, 350.f - i * 115},
                                    kRow, "", 34);
    dialog->rows.push_back(row);
    dialog->rowTexts.push_back(AddText(*UiObject(s, "fileRowText" + std::to_string(i), &row->gameObject(),
                                                 {820, 100}, {0, 0}), 32, ""));
    row->onClick.AddListener([dialog, i] { dialog->PressRow(i); });
  }
  dialog->saveHereButton = AddButton(s, "saveHereBtn", window, {560, 120}, {0, -640}, Palette::Green,
                                     "Save a new file here", 40);
  dialog->saveHereButton->onClick.AddListener([dialog] { dialog->SaveHere(); });
  root->SetActive(false);
  return dialog;
}

GameObject* BuildBackupList(engine::Scene& s, GameObject* canvas, SaveManager* saves) {
  GameObject* window = nullptr;
  GameObject* root = PopupRoot(s, "backupListPopup", canvas, {940, 1560}, window);
  auto* list = root->AddComponent<BackupList>();
  list->saves = saves;
  Caption(s, window, "backupListTitle", {700, 90}, {0, 690}, 60, "Restore a backup");
  CloseButton(s, "closeBackupListBtn", window, root);
  list->emptyText = Caption(s, window, "backupListEmpty", {800, 80}, {0, 300}, 38, "No backups yet");
  for (int i = 0; i < kBackupsKept; ++i) {
    engine::Button* row = AddButton(s, "backupRow" + std::to_string(i), window, {860, 110}, {0, 560.f - i * 125},
                                    kRow, "", 34);
    list->rows.push_back(row);
    list->rowTexts.push_back(AddText(*UiObject(s, "backupRowText" + std::to_string(i), &row->gameObject(),
                                               {820, 110}, {0, 0}), 34, ""));
    row->onClick.AddListener([list, i] { list->PressRow(i); });
  }
  root->SetActive(false);
  return root;
}

GameObject* BuildStatistics(engine::Scene& s, GameObject* canvas, PlayStatistics* stats) {
  GameObject* window = nullptr;
  GameObject* root = PopupRoot(s, "statisticsPopup", canvas, {880, 1080}, window);
  Caption(s, window, "statisticsTitle", {700, 90}, {0, 460}, 60, "Statistics");
  CloseButton(s, "closeStatisticsBtn", window, root);
  stats->statisticsText = AddText(*UiObject(s, "statisticsText", window, {780, 840}, {0, -40}), 40, "",
                                  engine::TextAnchor::UpperLeft);
  root->SetActive(false);
  return root;
}

void BuildConfirm(engine::Scene& s, GameObject* canvas, SaveManager* saves) {
  GameObject* window = nullptr;
  GameObject* root = PopupRoot(s, "saveConfirmPopup", canvas, {880, 700}, window);
  saves->confirmPopup = root;
  saves->confirmText = Caption(s, window, "saveConfirmText", {800, 400}, {0, 100}, 40, "");
  AddButton(s, "saveConfirmYesBtn", window, {340, 120}, {-190, -240}, Palette::Green, "Load", 44)
      ->onClick.AddListener([saves] { saves->ConfirmPending(); });
  AddButton(s, "saveConfirmNoBtn", window, {340, 120}, {190, -240}, Palette::Locked, "Cancel", 44)
      ->onClick.AddListener([saves] { saves->CancelPending(); });
  root->SetActive(false);
}

void BuildMessage(engine::Scene& s, GameObject* canvas, SaveManager* saves) {
  GameObject* window = nullptr;
  GameObject* root = PopupRoot(s, "saveMessagePopup", canvas, {880, 560}, window);
  saves->messagePopup = root;
  saves->messageText = Caption(s, window, "saveMessageText", {800, 320}, {0, 70}, 40, "");
  AddButton(s, "saveMessageOkBtn", window, {300, 120}, {0, -190}, Palette::Green, "OK", 44)
      ->onClick.AddListener([root] { root->SetActive(false); });
  root->SetActive(false);
}
// The summary panel under the offline earnings popup's window, shown with it.
void BuildAwaySummary(engine::Scene& s) {
  auto* check = s.FindObjectOfType<CheckingGoldOffline>();
  if (!check || !check->offLineGoldPopup) return;
  GameObject* panel = UiObject(s, "awaySummary", check->offLineGoldPopup, {900, 250}, {0, -720});
  AddPanel(*panel, Palette::Cream, 32, false);
  auto* summary = panel->AddComponent<AwaySummary>();
  summary->checkingGoldOffline = check;
  summary->summaryText = AddText(*UiObject(s, "awaySummaryText", panel, {860, 230}, {0, 0}), 36, "");
}
}  // namespace

void BuildSaves(engine::Engine& e, GardenParts&) {
  auto& s = e.scene;
  GameObject* canvas = s.CreateObject("SavesCanvas");
  canvas->AddComponent<engine::Canvas>()->sortingOrder = kSavesCanvasOrder;
  GameObject* core = s.CreateObject("Saves");
  auto* saves = core->AddComponent<SaveManager>();
  core->AddComponent<BackupSchedule>()->saves = saves;
  auto* stats = core->AddComponent<PlayStatistics>();
  auto* options = core->AddComponent<SavesOptions>();

  GameObject* entryCanvas = s.CreateObject("SavesEntryCanvas");
  entryCanvas->AddComponent<engine::Canvas>()->sortingOrder = kSavesEntryCanvasOrder;
  engine::Button* entry = AddButton(s, "savesBtn", entryCanvas, {130, 130}, {100, -760}, Palette::Cream, "", 40,
                                    Palette::Light, {0, 1});
  AddPicture(*UiObject(s, "savesBtnIcon", &entry->gameObject(), {100, 100}, {0, 0}), "art/ui/icon_settings");

  FileDialog* files = BuildFileDialog(s, canvas, saves);
  GameObject* backups = BuildBackupList(s, canvas, saves);
  GameObject* statsPopup = BuildStatistics(s, canvas, stats);
  GameObject* menu = BuildMenu(s, canvas, saves, files, backups, statsPopup, options);
  // The file dialog, backup list and statistics were built first but open over the menu.
  for (GameObject* p : {&files->gameObject(), backups, statsPopup}) p->SetAsLastSibling();
  BuildAwaySummary(s);
  BuildConfirm(s, canvas, saves);
  BuildMessage(s, canvas, saves);
  entry->onClick.AddListener([menu, options] {
    options->Refresh();
    menu->SetActive(true);
  });
}

}  // namespace purrlox
