/*
 * Creates the objects behind the save features and ties them together with click listeners.
 * BuildSaves first makes one canvas and one object carrying the long-lived components, then fills
 * the canvas with popups that start hidden, and connects the settings popup's buttons to both. The
 * components receive plain pointers to the texts and popups they write to, and the listeners
 * capture plain pointers back, so these objects have to live and go together. Buttons and texts of
 * the settings popup are found by name, which makes those names a contract with the code that
 * builds it.
 */
#include "game/saves/saves_builder.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/checking_gold_offline.h"
#include "game/garden/camera_setting_for_canvas.h"
#include "game/saves/away_summary.h"
#include "game/saves/backup_list.h"
#include "game/saves/backup_schedule.h"
#include "game/saves/file_dialog.h"
#include "game/saves/play_statistics.h"
#include "game/saves/save_manager.h"
#include "game/saves/saves_options.h"
#include "game/core/garden_parts.h"
#include "game/core/ui_kit.h"
#include "game/core/fit_to_parent.h"
#include "game/core/language_text.h"
#include "game/core/popup_marker.h"
#include "game/core/screen_builder.h"

namespace purrlox {

namespace {
using namespace ui_kit;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Above the offers (30), so a message about a save shows over anything.
constexpr int kSavesCanvasOrder = 40;
// The look of the settings popup they open from: a cream window with a border.
const Color kDim{0.16f, 0.11f, 0.08f, 0.5f};
const Color kRow = Color::Hex(0xFBEBD3);
// The border is the rim of a larger panel left showing around a smaller one. The inner panel
// therefore loses twice this width in each direction: an 880 by 700 window gets an 872 by 692
// fill.
constexpr float kBorder = 4;

// With an empty caption no text object is made. The list rows use this: they add their own text,
// because they must keep a pointer to it and this function returns only the button.
engine::Button* AddButton(engine::Scene& s, const std::string& name, GameObject* parent, Vec2 size, Vec2 at,
                          Color color, const std::string& caption, float font = 40,
                          Color textColor = Palette::Light, Vec2 anchor = {0.5f, 0.5f}) {
  GameObject* o = UiObject(s, name, parent, size, at, anchor);
  AddPanel(*o, color, 24);
  if (!caption.empty()) AddText(*UiObject(s, name + "Text", o, size, {0, 0}), font, caption,
                                engine::TextAnchor::MiddleCenter, textColor);
  return o->AddComponent<engine::Button>();
}

// Returns the text so that it can be filled later. The confirmation and message texts start empty
// and are written by SaveManager when it has something to say.
engine::Text* Caption(engine::Scene& s, GameObject* parent, const std::string& name, Vec2 size, Vec2 at, float font,
                      const std::string& text) {
  return AddText(*UiObject(s, name, parent, size, at), font, text);
}

// The text follows the player's language.
void Localised(engine::Text* text, TextName name) {
  if (text) text->gameObject().AddComponent<LanguageText>()->textName = name;
}

// Makes two objects with different roles: the returned root dims the whole screen and is what gets
// shown or hidden, while `window` comes back through the reference as the parent for the contents.
// The root is still active on return; each builder here switches it off once it is filled.
GameObject* PopupRoot(engine::Scene& s, const std::string& name, GameObject* canvas, Vec2 windowSize,
                      GameObject*& window) {
  GameObject* root = UiObject(s, name, canvas, {1080, 1920}, {0, 0});
  engine::RectTransform::Of(*root)->Stretch();
  AddPanel(*root, kDim, 0);
  root->AddComponent<PopupMarker>();
  window = UiObject(s, name + "Window", root, windowSize, {0, 0});
  AddPanel(*window, Palette::Border, 40);
  GameObject* fill = UiObject(s, name + "WindowFill", window, windowSize - Vec2{2 * kBorder, 2 * kBorder}, {0, 0});
  AddPanel(*fill, Palette::Cream, 40 - kBorder, false);
  window->AddComponent<FitToParent>();
  return root;
}

// Hides the root rather than the window, or the dimming panel would stay over the screen.
void CloseButton(engine::Scene& s, const std::string& name, GameObject* window, GameObject* root) {
  // On the corner, as on the settings popup these windows open from.
  AddCloseButton(s, name, window, {10, 10})->onClick.AddListener([root] { root->SetActive(false); });
}

// A missing button costs a warning and its own entry only; the calls after it still connect the
// rest.
void OnClick(GameObject* root, const std::string& name, std::function<void()> action) {
  if (auto* b = FindComponentIn<engine::Button>(root, name))
    b->onClick.AddListener(std::move(action));
  else
    engine::Debug::LogWarning("saves: the settings have no button " + name);
}

// The entries on the settings' saves and display pages.
void WireSettings(engine::Scene& s, SaveManager* saves, FileDialog* files, GameObject* backups, GameObject* stats,
                  SavesOptions* options) {
  // The settings popup must be in the scene by now. Without it the popups still exist, but none of
  // the entries below opens them.
  GameObject* popup = FindAny(s, "settingPopup");
  if (!popup) {
    engine::Debug::LogWarning("saves: no settings popup to put the save entries in");
    return;
  }
  OnClick(popup, "copySaveBtn", [saves] { saves->CopyToClipboard(); });
  OnClick(popup, "saveFileBtn", [files] { files->Open(FileDialog::Mode::Save); });
  OnClick(popup, "loadClipboardBtn", [saves] { saves->LoadFromClipboard(); });
  OnClick(popup, "loadFileBtn", [files] { files->Open(FileDialog::Mode::Load); });
  OnClick(popup, "restoreBackupBtn", [backups] { backups->SetActive(true); });
  OnClick(popup, "statisticsBtn", [stats] { stats->SetActive(true); });

  // SavesOptions writes its current values into these four texts, so the names must match the ones
  // in the settings popup.
  options->notationText = FindComponentIn<engine::Text>(popup, "notationText");
  options->reduceMotionText = FindComponentIn<engine::Text>(popup, "reduceMotionText");
  options->uiScaleText = FindComponentIn<engine::Text>(popup, "uiScaleText");
  options->autosaveText = FindComponentIn<engine::Text>(popup, "autosaveText");
  OnClick(popup, "notationBtn", [options] { options->NextNotation(); });
  OnClick(popup, "reduceMotionBtn", [options] { options->ToggleReduceMotion(); });
  // The scale buttons pass a change in percent points, while the autosave buttons below pass only
  // a direction and leave the size of the step to StepAutosave.
  OnClick(popup, "uiScaleDownBtn", [options] { options->StepUiScale(-10); });
  OnClick(popup, "uiScaleUpBtn", [options] { options->StepUiScale(10); });
  OnClick(popup, "autosaveDownBtn", [options] { options->StepAutosave(-1); });
  OnClick(popup, "autosaveUpBtn", [options] { options->StepAutosave(1); });
  // Writes the values again when the display page is opened, so it shows what the settings hold by
  // then.
  OnClick(popup, "settingsDisplayTab", [options] { options->Refresh(); });
}

// The dialog component sits on the popup's own root, so it is switched on and off with it.
FileDialog* BuildFileDialog(engine::Scene& s, GameObject* canvas, SaveManager* saves) {
  GameObject* window = nullptr;
  GameObject* root = PopupRoot(s, "fileDialogPopup", canvas, {940, 1180}, window);
  auto* dialog = root->AddComponent<FileDialog>();
  dialog->saves = saves;
  dialog->titleText = Caption(s, window, "fileDialogTitle", {700, 90}, {0, 505}, 60, "");
  CloseButton(s, "closeFileDialogBtn", window, root);
  AddButton(s, "dataFolderTab", window, {400, 96}, {-210, 395}, Palette::Violet, "Game folder", 38)
      ->onClick.AddListener([dialog] { dialog->ShowPlace(0); });
  AddButton(s, "homeFolderTab", window, {400, 96}, {210, 395}, Palette::Violet, "Home folder", 38)
      ->onClick.AddListener([dialog] { dialog->ShowPlace(1); });
  dialog->placeText = Caption(s, window, "filePlaceText", {860, 50}, {0, 312}, 28, "");
  // Rows are 82 high and 92 apart, leaving a gap of 10. There is room for eight: the eighth is
  // centred at 240 - 7 * 92 = -404 and ends at -445, just above the save button, whose top is at
  // -455. A larger kRows needs a new layout.
  for (int i = 0; i < FileDialog::kRows; ++i) {
    engine::Button* row = AddButton(s, "fileRow" + std::to_string(i), window, {860, 82}, {0, 240.f - i * 92},
                                    kRow, "", 34);
    // `rows` and `rowTexts` are filled in step, so one index names a button and its text in both.
    dialog->rows.push_back(row);
    dialog->rowTexts.push_back(AddText(*UiObject(s, "fileRowText" + std::to_string(i), &row->gameObject(),
                                                 {820, 82}, {0, 0}), 32, ""));
    // The index is captured by value: each listener keeps its own row number after the loop has
    // ended.
    row->onClick.AddListener([dialog, i] { dialog->PressRow(i); });
  }
  dialog->saveHereButton = AddButton(s, "saveHereBtn", window, {560, 110}, {0, -510}, Palette::Green,
                                     "Save a new file here", 40);
  dialog->saveHereButton->onClick.AddListener([dialog] { dialog->SaveHere(); });
  root->SetActive(false);
  return dialog;
}

GameObject* BuildBackupList(engine::Scene& s, GameObject* canvas, SaveManager* saves) {
  GameObject* window = nullptr;
  GameObject* root = PopupRoot(s, "backupListPopup", canvas, {940, 1180}, window);
  auto* list = root->AddComponent<BackupList>();
  list->saves = saves;
  Localised(Caption(s, window, "backupListTitle", {700, 90}, {0, 505}, 60, "Restore a backup"),
            TextName::restoreABackup);
  CloseButton(s, "closeBackupListBtn", window, root);
  list->emptyText = Caption(s, window, "backupListEmpty", {800, 80}, {0, 300}, 38, "No backups yet");
  // One row for each backup that can be kept. At 100 apart, ten fit: the tenth is centred at -504
  // and ends at -548, inside the window's lower edge at -590. Raising kBackupsKept beyond that
  // needs a new layout.
  for (int i = 0; i < kBackupsKept; ++i) {
    engine::Button* row = AddButton(s, "backupRow" + std::to_string(i), window, {860, 88}, {0, 396.f - i * 100},
                                    kRow, "", 34);
    list->rows.push_back(row);
    list->rowTexts.push_back(AddText(*UiObject(s, "backupRowText" + std::to_string(i), &row->gameObject(),
                                               {820, 88}, {0, 0}), 34, ""));
    row->onClick.AddListener([list, i] { list->PressRow(i); });
  }
  root->SetActive(false);
  return root;
}

// PlayStatistics is not on this popup but on the lasting "Saves" object, since it counts while the
// popup is closed. The popup only lends it a text to write into.
GameObject* BuildStatistics(engine::Scene& s, GameObject* canvas, PlayStatistics* stats) {
  GameObject* window = nullptr;
  GameObject* root = PopupRoot(s, "statisticsPopup", canvas, {880, 1080}, window);
  Localised(Caption(s, window, "statisticsTitle", {700, 90}, {0, 460}, 60, "Statistics"), TextName::statistics);
  CloseButton(s, "closeStatisticsBtn", window, root);
  stats->statisticsText = AddText(*UiObject(s, "statisticsText", window, {780, 840}, {0, -40}), 40, "",
                                  engine::TextAnchor::UpperLeft);
  root->SetActive(false);
  return root;
}

// Has no close button on purpose of its answers: the popup must be left through ConfirmPending or
// CancelPending, which hide it and also empty the waiting bundle. Merely hiding it would leave
// that bundle pending.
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

// Nothing waits for an answer here, so OK only hides the popup.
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
  // Without the offline earnings popup there is nothing to attach the panel to, and the summary is
  // left out.
  if (!check || !check->parts.offLineGoldPopup) return;
  GameObject* panel = UiObject(s, "awaySummary", check->parts.offLineGoldPopup, {900, 250}, {0, -720});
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
  // Sized like the dialogs' canvas on every window shape.
  canvas->AddComponent<CameraSettingForCanvas>();
  // Kept apart from the canvas and not switched off here, so its components do not depend on which
  // popup is open.
  GameObject* core = s.CreateObject("Saves");
  auto* saves = core->AddComponent<SaveManager>();
  core->AddComponent<BackupSchedule>()->saves = saves;
  auto* stats = core->AddComponent<PlayStatistics>();
  auto* options = core->AddComponent<SavesOptions>();

  FileDialog* files = BuildFileDialog(s, canvas, saves);
  GameObject* backups = BuildBackupList(s, canvas, saves);
  GameObject* statsPopup = BuildStatistics(s, canvas, stats);
  // Comes after the three builders above because its listeners capture the dialog and the popups
  // they return.
  WireSettings(s, saves, files, backups, statsPopup, options);
  BuildAwaySummary(s);
  BuildConfirm(s, canvas, saves);
  BuildMessage(s, canvas, saves);
}

}  // namespace purrlox
