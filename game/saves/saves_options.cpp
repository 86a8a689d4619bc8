/*
 * Keeps the display and autosave choices in the settings store and carries them into the running
 * game. The store is the only source: getters read it each time, and a change is stored first,
 * then applied, then shown by Refresh. Start applies the stored notation and scale, so a new scene
 * begins with the player's choices.
 */
#include "game/saves/saves_options.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene/parts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/core/game_events.h"
#include "game/core/service_center.h"
#include "game/config/template_list.h"
#include "game/persistence/data_key.h"
#include "game/persistence/player_data.h"
#include "game/persistence/settings_keys.h"

namespace purrlox {

void SavesOptions::Awake() {
  engine::CheckParts(*this, "SavesOptions",
                     {{"notationText", parts.notationText},
                      {"reduceMotionText", parts.reduceMotionText},
                      {"uiScaleText", parts.uiScaleText},
                      {"autosaveText", parts.autosaveText}});
}

void SavesOptions::Start() {
  ApplyNotation();
  ApplyUiScale();
  Refresh();
}

NumberNotation SavesOptions::Notation() const {
  return NotationFromSetting(engine().settings.GetInt(PrefKey::NumberNotation, 0));
}

// The value must be stored first, because ApplyNotation and Refresh read it back from the
// settings.
void SavesOptions::SetNotation(NumberNotation n) {
  engine().settings.SetInt(PrefKey::NumberNotation, static_cast<int>(n));
  ApplyNotation();
  Refresh();
}

// Wraps around after the third notation: 2 + 1 = 3, and 3 % 3 is 0 again.
void SavesOptions::NextNotation() { SetNotation(NotationFromSetting((static_cast<int>(Notation()) + 1) % 3)); }

bool SavesOptions::ReduceMotion() const { return engine().settings.GetInt(PrefKey::ReduceMotion, 0) == 1; }

void SavesOptions::ToggleReduceMotion() {
  engine().settings.SetInt(PrefKey::ReduceMotion, ReduceMotion() ? 0 : 1);
  Refresh();
}

int SavesOptions::UiScale() const {
  return std::clamp(engine().settings.GetInt(PrefKey::UiScale, 100), kMinUiScale, kMaxUiScale);
}

void SavesOptions::StepUiScale(int delta) {
  engine().settings.SetInt(PrefKey::UiScale, std::clamp(UiScale() + delta, kMinUiScale, kMaxUiScale));
  ApplyUiScale();
  Refresh();
}

int SavesOptions::AutosaveSeconds() const { return ServiceCenter::AutosaveSecondsIn(engine().settings); }

// From 45, up gives 60 and down gives 30. At either end no step qualifies and the value stays: 600
// remains 600 going up.
void SavesOptions::StepAutosave(int direction) {
  static constexpr int kSteps[] = {10, 20, 30, 60, 120, 300, 600};
  const int now = AutosaveSeconds();
  int next = now;
  // A stored value between two steps moves to the nearer one in that direction.
  if (direction > 0) {
    for (int v : kSteps)
      if (v > now) {
        next = v;
        break;
      }
  } else {
    // No break here: the steps ascend, so the last one below `now` is the nearest.
    for (int v : kSteps)
      if (v < now) next = v;
  }
  engine().settings.SetInt(PrefKey::AutosaveSeconds, next);
  if (auto* center = ServiceCenter::instance(engine())) center->ReadAutosaveInterval();
  Refresh();
}

void SavesOptions::ApplyNotation() {
  auto* data = GetService<DataService>(*this);
  auto* templates = data ? data->GetSingleData<TemplateList>(DataKey::TEMPLATE) : nullptr;
  if (!templates || templates->notation == Notation()) return;
  templates->notation = Notation();
  // The amounts on screen are written again at once.
  if (auto* player = data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA)) Raise(MMGoldChangeEvent(player->Gold));
}

void SavesOptions::ApplyUiScale() {
  const float scale = UiScale() / 100.0f;
  for (auto* canvas : engine().scene.FindObjectsOfType<engine::Canvas>()) {
    if (!canvas->IsRootCanvas() || canvas->renderMode != engine::CanvasRenderMode::Overlay) continue;
    // Remembers each canvas's first resolution, as dividing the current one again would compound.
    // At 125 %, 1080 by 1920 becomes 864 by 1536, which draws everything larger; at 100 % the
    // first size returns.
    auto [it, added] = baseResolution.try_emplace(canvas, canvas->referenceResolution);
    canvas->referenceResolution = {it->second.x / scale, it->second.y / scale};
  }
}

void SavesOptions::Refresh() {
  // Indexed by the notation's number, so the order must follow NumberNotation.
  static const char* names[] = {"15K", "1.5e4", "15e3"};
  parts.notationText->text = names[static_cast<int>(Notation())];
  parts.reduceMotionText->text = ReduceMotion() ? "On" : "Off";
  parts.uiScaleText->text = std::to_string(UiScale()) + " %";
  const int seconds = AutosaveSeconds();
  // Only whole minutes are shown as minutes: 120 gives "2 min", 90 gives "90 s".
  parts.autosaveText->text = seconds % 60 == 0 ? std::to_string(seconds / 60) + " min" : std::to_string(seconds) + " s";
}

}  // namespace purrlox
