/*
 * Runs the merge reveal from the unlock event to the closing of the window. FusionPopupOpener
 * turns the event into Show, which activates the object and calls Setup. Setup fills in the new
 * cat and starts the PlayMerge coroutine; that ends in FusionFinish, which brings up the details
 * and, a moment later, the close button. OnEnable resets the two share flags, Share flips them,
 * and OnDisable reads hadShareReward to decide on the confirmation.
 */
#include "game/economy/fusion_popup.h"

#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/parts.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/config/cat_data_collection.h"
#include "game/core/service_center.h"
#include "game/core/singletons.h"
#include "game/economy/gold_controller.h"
#include "game/economy/reward_popup.h"
#include "game/persistence/data_key.h"
#include "game/persistence/data_service.h"
#include "game/persistence/player_data.h"
#include "game/persistence/save_data.h"
#include "game/social/facebook_tracking.h"
#include "game/core/notify_popup.h"
#include "game/core/popup_animation.h"
#include "game/core/service_extension.h"
#include "game/core/sound_controller.h"

namespace purrlox {

namespace {
constexpr float kCatSpread = 220;  // reference units each merged cat starts from the centre

void Play(engine::Engine& e, const char* name) {
  if (SoundController* sound = SoundController::instance(e)) sound->PlaySFX(name);
}
void SetShown(engine::GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
void SetX(engine::Image* image, float x) {
  if (!image) return;
  if (auto* rt = engine::RectTransform::Of(image->gameObject())) rt->anchoredPosition.x = x;
}
}  // namespace

// Looks up only what is still null, so an empty result is tried again on the next call. The return
// value covers the cat collection alone; a missing player record does not stop Setup.
bool FusionPopup::Fetch() {
  if (auto* data = GetService<DataService>(*this)) {
    if (!catDataCollection) catDataCollection = data->GetSingleData<CatDataCollection>(DataKey::CAT_DATA_COLLECTION);
    if (!playerData) playerData = data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
  }
  return catDataCollection != nullptr;
}

void FusionPopup::Show(int levelFrom) {
  gameObject().SetActive(true);
  ++shownCount;
  Setup(levelFrom);
}

// An earlier showing left the details up and the animation part hidden, so both are put back, and
// the share reward becomes available again.
void FusionPopup::OnEnable() {
  Fetch();
  Play(engine(), "MergeFirstTime");
  SetShown(fusionFinish, true);
  SetShown(infoPanel, false);
  SetShown(closeButton, false);
  SetShown(shareButton, false);
  SetShown(_tag, true);
  canGetShareReward = true;
  hadShareReward = false;
}

void FusionPopup::Setup(int levelFusion) {
  level = levelFusion;
  if (!Fetch()) return;
  const int total = catDataCollection->GetTotalCat();
  // The top level has no next cat, so the result stops there: with 50 cats, merging level 49 gives
  // 50 and merging level 50 gives 50 again.
  const int next = levelFusion + 1 > total ? total : levelFusion + 1;
  const CatGameData& from = catDataCollection->GetCatData(levelFusion);
  const CatGameData& to = catDataCollection->GetCatData(next);
  for (engine::Image* image : {cat1, cat2})
    if (image) image->sprite = from.catIcon;
  if (resultCat) resultCat->sprite = to.catIcon;
  // Both bars use the merged cats' level, not the new one: level 10 of 50 fills them to 0.2. The
  // casts prevent an integer division, which would give 0.
  const float fill = static_cast<float>(levelFusion) / static_cast<float>(total);
  if (progressRevenue) progressRevenue->fillAmount = fill;
  if (progressSpeed) progressSpeed->fillAmount = fill;
  if (nameText) {
    nameText->text = to.catName;
    UpdateFont(*this, *nameText);
  }
  if (levelText) levelText->text = "Lv." + std::to_string(next);
  _catData = &to;
  // Without the stop, a second Setup during a running merge could leave two coroutines moving the
  // same images.
  StopCoroutine("PlayMerge");
  StartCoroutine("PlayMerge", PlayMerge());
}

engine::Routine FusionPopup::PlayMerge() {
  // The two cats slide together, then the new cat shows.
  SetShown(resultCat ? &resultCat->gameObject() : nullptr, false);
  const int steps = 14;
  for (int i = 0; i <= steps; ++i) {
    // Step 0 puts the cats at -220 and 220, step 7 at -110 and 110, step 14 both at 0. Both ends
    // are included, so at the default 0.7 s there are fifteen waits of 0.05 s.
    const float x = kCatSpread * (1 - static_cast<float>(i) / steps);
    SetX(cat1, -x);
    SetX(cat2, x);
    co_await engine::WaitRealtime(mergeSeconds / steps);
  }
  FusionFinish();
}

void FusionPopup::FusionFinish() {
  SetShown(fusionFinish, false);
  SetShown(resultCat ? &resultCat->gameObject() : nullptr, true);
  Play(engine(), "SFX_unlock_new_cat");
  SetShown(infoPanel, true);
  SetShown(shareButton, true);
  StartCoroutine("ShowCloseLater", ShowCloseLater());
}

engine::Routine FusionPopup::ShowCloseLater() {
  co_await engine::WaitRealtime(0.05);
  SetShown(closeButton, true);
}

void FusionPopup::Share() {
  FacebookTracking::SendEvent(engine(), "SHARE_FB_TAP");
  std::string link = _catData && !_catData->gifURL.empty() ? _catData->gifURL : std::string();
  // With no link nothing opens, yet the reward below is still given. Later taps in the same
  // showing share the link again but stop at the flag.
  if (!link.empty() && shareLink) shareLink(link);
  // The reward does not wait for the share's outcome, and comes once per showing.
  if (!canGetShareReward) return;
  if (GoldController* gold = Singleton<GoldController>::Instance(engine())) gold->EnableX2Gold();
  if (x2Image) x2Image->sprite = x2Sprite;
  hadShareReward = true;
  canGetShareReward = false;
  SetShown(_tag, false);
  engine::Debug::Log("share finish");
}

void FusionPopup::CheckRewardPopup() {
  if (rewardPopup && rewardPopup->gameObject().activeInHierarchy()) rewardPopup->PlaySoundSFX();
  if (!SaveData::IsTutorialDone(engine(), 1)) FacebookTracking::SendEvent(engine(), "TU1_7_ConfirmNewCat_DONE");
  ClosePopup(gameObject());
}

void FusionPopup::OnDisable() {
  // Share only sets the flag; the confirmation is held back until the popup goes away.
  if (hadShareReward && successPopup) {
    successPopup->Setup(GetText(*this, TextName::x2Granted), 2);
    successPopup->gameObject().SetActive(true);
    Play(engine(), "Bonus_Gold");
  }
  if (OnFinish) OnFinish();
}

void FusionPopupOpener::Awake() { engine::CheckParts(*this, "FusionPopupOpener", {{"popup", parts.popup}}); }

void FusionPopupOpener::OnEnable() { SubscribeEvents<MMUnlockCatEvent>(); }

void FusionPopupOpener::OnDisable() { UnsubscribeEvents<MMUnlockCatEvent>(); }

// A new level 8 is passed on as 7, and Setup adds the one back to find the cat to reveal.
void FusionPopupOpener::OnMMEvent(const MMUnlockCatEvent& e) {
  // The two merged cats were one level below the new one.
  parts.popup->Show(e.newLevel - 1);
}

}  // namespace purrlox
