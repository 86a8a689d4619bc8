/*
 * Lists what a level-up paid. SetReward writes the lines and the level while the object may still
 * be hidden; showing the object then runs OnEnable, which plays the sound, and Close hides it and
 * hands the stored level to the OnClosed listeners. The parts are checked once through HasParts,
 * whichever of Awake and SetReward comes first.
 */
#include "game/economy/reward_popup.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/ui/text.h"
#include "game/core/service_center.h"
#include "game/economy/reward_system.h"
#include "game/config/template_list.h"
#include "game/persistence/data_key.h"
#include "game/economy/fusion_popup.h"
#include "game/core/sound_controller.h"

namespace purrlox {

namespace {
constexpr const char* kLevelUpSound = "LevelUp";

// `value` without decimals, whatever its size.
std::string WholeNumber(double value) {
  char out[64];
  // "%.0f" alone would round 2.9 up to 3; truncating first gives 2.
  std::snprintf(out, sizeof out, "%.0f", std::trunc(value));
  return out;
}

// Shows a reward line with `text` in its second child.
void ShowLine(engine::GameObject* line, const std::string& text) {
  line->SetActive(true);
  const auto& children = line->Children();
  // A line with fewer than two children is shown with the text it already has.
  if (children.size() < 2) return;
  if (auto* label = children[1]->GetComponentInChildren<engine::Text>(true)) label->text = text;
}
}  // namespace

bool RewardPopup::HasParts() {
  return partsCheck.Check(*this, "RewardPopup",
                          {{"gemReward", parts.gemReward},
                           {"goldReward", parts.goldReward},
                           {"normalSpotReward", parts.normalSpotReward},
                           {"fishingSpotReward", parts.fishingSpotReward},
                           {"levelText", parts.levelText}});
}

// A popup that is not whole hides itself when it wakes.
void RewardPopup::Awake() {
  if (!HasParts()) gameObject().SetActive(false);
}

void RewardPopup::OnEnable() {
  if (fusionPopup && fusionPopup->gameObject().activeInHierarchy()) return;
  engine::Debug::Log("reward popup");
  PlaySoundSFX();
}

void RewardPopup::PlaySoundSFX() {
  if (auto* sound = SoundController::instance(engine())) sound->PlaySFX(kLevelUpSound);
}

void RewardPopup::SetReward(const std::vector<RewardData>& datas, int level) {
  // Filled in before it is first shown.
  if (!HasParts()) return;
  if (!templateList)
    if (auto* data = GetService<DataService>(*this)) templateList = data->GetSingleData<TemplateList>(DataKey::TEMPLATE);
  _level = level;
  // All four lines are hidden first, so a reward of an earlier level does not stay listed. Two
  // entries of the same item share one line, and the later text wins.
  for (auto* line : {parts.gemReward, parts.goldReward, parts.normalSpotReward, parts.fishingSpotReward})
    line->SetActive(false);
  for (const RewardData& d : datas) {
    const std::string plain = "+ " + WholeNumber(d.value);
    switch (d.item) {
      case RewardItem::Gem: ShowLine(parts.gemReward, plain); break;
      case RewardItem::Gold:
        // Without the template list gold falls back to the plain number: 1500.7 is written as "+
        // 1500".
        ShowLine(parts.goldReward, templateList ? "+ " + templateList->ParseToStringNoDecimal(d.value) : plain);
        break;
      case RewardItem::NormalSpot: ShowLine(parts.normalSpotReward, plain); break;
      case RewardItem::FishingSpot: ShowLine(parts.fishingSpotReward, plain); break;
    }
  }
  parts.levelText->text = std::to_string(level);
}

void RewardPopup::Close() {
  // The popup is hidden before the listeners run, so they find it already closed.
  gameObject().SetActive(false);
  OnClosed(_level);
}

}  // namespace purrlox
