#include "game/board/cat_graphic.h"

#include <map>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_data.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/parts.h"
#include "engine/ui/text.h"
#include "game/board/cat.h"
#include "game/config/cat_data_collection.h"
#include "game/board/spine_play_in_frame.h"
#include "game/core/service_center.h"
#include "game/persistence/data_key.h"

namespace purrlox {

namespace {
constexpr const char* kHideName = "HideName";
constexpr float kNameFade = 0.1f;
constexpr double kNameFadeOutTime = 0.4;  // the "FadeOut" state and its blend

// The cats' skeletons stay parsed for the whole session. Cats change level all the
// time, and the shared skeleton cache lets go of one that no cat holds at the moment,
// so without this the next cat to reach that level would parse it again.
struct KeptCatSkeletons {
  std::map<std::string, std::shared_ptr<const engine::SkeletonData>, std::less<>> byName;
};

// Loads skeleton `name` on `display` and keeps what it loaded for the session.
bool LoadKept(engine::SkeletonAnimation& display, const std::string& name) {
  if (!display.LoadSkeleton(name)) return false;
  display.engine().Local<KeptCatSkeletons>().byName.try_emplace(name, display.Data());
  return true;
}
}  // namespace

CatDataCollection* CatGraphic::GetDataCollection() {
  if (!catData)
    if (auto* data = GetService<DataService>(*this))
      catData = data->GetSingleData<CatDataCollection>(DataKey::CAT_DATA_COLLECTION);
  return catData;
}

void CatGraphic::OnEnable() {
  if (!cat) cat = gameObject().GetComponentInParent<Cat>();
  if (cat) cat->catGraphic = this;
  Subscribe();
  SubscribeEvents<MMMoveCatEvent, MMSwapCatEvent, MMMergeCatEvent, MMAssignCatToSpotEvent, SlideCameraEvent,
                  MMFinishMoveCatEvent, MMFinishMergeCatEvent>();
}

void CatGraphic::Subscribe() {
  if (!cat) return;
  auto redraw = [this] { ChangeGraphic(); };
  cat->OnUpdateLevel.Add(this, redraw);
  cat->OnUnlockCat.Add(this, redraw);
  cat->OnFishing.Add(this, redraw);
  cat->OnSpot.Add(this, redraw);
  cat->OnCatchFish.Add(this, [this] { PlayFishing(); });
  cat->OnRest.Add(this, [this] { Rest(); });
  cat->OnCollectGold.Add(this, [this] { CollectGold(); });
}

void CatGraphic::Awake() {
  engine::CheckParts(*this, "CatGraphic",
                     {{"eggIcon", parts.eggIcon},
                      {"unlockButton", parts.unlockButton},
                      {"freeIcon", parts.freeIcon},
                      {"highlight", parts.highlight},
                      {"animationOnSpot", parts.animationOnSpot},
                      {"animationFishing", parts.animationFishing},
                      {"meshOnSpot", parts.meshOnSpot},
                      {"meshFishing", parts.meshFishing},
                      {"fishingSplit", parts.fishingSplit},
                      {"textNameAnimation", parts.textNameAnimation},
                      {"textName", parts.textName}});
}

void CatGraphic::Start() {
  if (!cat) cat = gameObject().GetComponentInParent<Cat>();
  if (cat) parts.textName->text = cat->GetData().catName;
  SetDisplayOrder(kRestOrder);
  // A cat seated in the frame it was taken from the pool is drawn already; drawing it
  // again would restart the catch its spot has just started.
  if (!drawn) ChangeGraphic();
}

void CatGraphic::OnDisable() {
  if (cat) {
    cat->OnUpdateLevel.Clear();
    cat->OnUnlockCat.Clear();
    cat->OnFishing.Clear();
    cat->OnSpot.Clear();
    cat->OnCatchFish.Clear();
    cat->OnRest.Clear();
    cat->OnCollectGold.Clear();
  }
  UnsubscribeAllEvents();
  drawn = false;
  StopCoroutine(kHideName);
  HideLabelNow();
  DisableHighlight();
  ResetLookScale();
}

void CatGraphic::ChangeGraphic() {
  if (!cat) return;
  drawn = true;
  const CatGameData& data = cat->GetData();
  parts.textName->text = data.catName;
  CatDataCollection* catalogue = GetDataCollection();
  if (catalogue && LoadKept(*parts.animationOnSpot, catalogue->GetAnimationIdle(cat->level)))
    parts.animationOnSpot->SetAnimation(0, SpinePlayInFrame::kAnimation, true);
  if (catalogue && LoadKept(*parts.animationFishing, catalogue->GetAnimationFishing(cat->level))) {
    parts.fishingSplit->SetPivotTime(data.fistTimeConfig);
    parts.fishingSplit->RefreshAnimationData();
  }
  if (cat->isEgg) {
    parts.freeIcon->SetActive(cat->isFree);
    parts.unlockButton->SetActive(true);
    parts.meshOnSpot->SetActive(false);
    parts.meshFishing->SetActive(false);
    parts.eggIcon->SetEnabled(true);
    parts.eggIcon->sprite = data.EggImage;
    return;
  }
  parts.eggIcon->SetEnabled(false);
  parts.freeIcon->SetActive(false);
  parts.unlockButton->SetActive(false);
  parts.meshFishing->SetActive(cat->isFishing);
  parts.meshOnSpot->SetActive(!cat->isFishing);
}

void CatGraphic::ShowName() {
  StopCoroutine(kHideName);
  if (!nameAllowed) return;
  engine::GameObject& label = parts.textNameAnimation->gameObject();
  if (!label.activeSelf()) label.SetActive(true);
  if (!parts.textNameAnimation->IsInState("FadeIn") && !parts.textNameAnimation->IsInState("Shown"))
    parts.textNameAnimation->CrossFade("FadeIn", kNameFade);
}

void CatGraphic::HideName() {
  StopCoroutine(kHideName);
  StartCoroutine(kHideName, HideNameLater());
}

engine::Routine CatGraphic::HideNameLater() {
  co_await engine::Wait(1.5);
  if (!parts.textNameAnimation->gameObject().activeSelf()) co_return;
  parts.textNameAnimation->CrossFade("FadeOut", kNameFade);
  // A faded label is switched off so that it costs nothing to draw.
  co_await engine::Wait(kNameFadeOutTime);
  HideLabelNow();
}

void CatGraphic::HideLabelNow() {
  // A label that never woke has no controller yet and is hidden anyway.
  if (parts.textNameAnimation->Controller()) parts.textNameAnimation->Play("Hidden");
  parts.textNameAnimation->gameObject().SetActive(false);
}

bool CatGraphic::IsNameShown() const {
  return parts.textNameAnimation->gameObject().activeInHierarchy() &&
         (parts.textNameAnimation->IsInState("FadeIn") || parts.textNameAnimation->IsInState("Shown"));
}

void CatGraphic::SetDisplayOrder(int order) {
  engine::SkeletonAnimation* onSpot = parts.animationOnSpot;
  engine::SkeletonAnimation* fishing = parts.animationFishing;
  // Every board event puts every cat back at rest: the displays pose themselves after
  // each change of their own, so only a new layer or order needs a pose here.
  if (!displayStale && onSpot->sortingOrder == order && fishing->sortingOrder == order) return;
  onSpot->sortingOrder = order;
  fishing->sortingOrder = order;
  // The pose carries the layer and order to every part at once.
  onSpot->Apply();
  fishing->Apply();
  displayStale = false;
}

void CatGraphic::SetDisplayLayer(int layer) {
  if (!highlightRenderer) highlightRenderer = parts.highlight->GetComponent<engine::SpriteRenderer>();
  if (highlightRenderer) highlightRenderer->sortingLayer = layer;
  if (parts.animationOnSpot->sortingLayer != layer || parts.animationFishing->sortingLayer != layer) displayStale = true;
  parts.animationOnSpot->sortingLayer = layer;
  parts.animationFishing->sortingLayer = layer;
}

void CatGraphic::EnableHighlight() {
  parts.highlight->SetActive(true);
  SetDisplayLayer(RailtLayer);
  SetDisplayOrder(kRestOrder);
}

void CatGraphic::DisableHighlight() {
  parts.highlight->SetActive(false);
  SetDisplayLayer(DefaultLayer);
  SetDisplayOrder(kRestOrder);
}

bool CatGraphic::IsHighlighted() const { return parts.highlight->activeSelf(); }

void CatGraphic::PlayFishing() {
  if (cat && cat->isFishing && !cat->isEgg) parts.fishingSplit->PlayCatchFish();
}

void CatGraphic::Rest() {}

void CatGraphic::CollectGold() {}

void CatGraphic::OnMMEvent(const MMMoveCatEvent& e) {
  if (!e.cat || !cat) return;
  if (e.cat == cat) {
    SetDisplayOrder(kDragOrder);
    return;
  }
  if (!e.cat->isEgg && !cat->isEgg && e.cat->level == cat->level && gameObject().activeInHierarchy())
    EnableHighlight();
}

engine::GameObject* CatGraphic::VisibleLook() {
  if (!cat || cat->isEgg) return nullptr;
  return cat->isFishing ? parts.meshFishing : parts.meshOnSpot;
}

void CatGraphic::ResetLookScale() {
  for (engine::GameObject* look : {parts.meshOnSpot, parts.meshFishing})
    if (look) {
      engine().tweens.KillTarget(look);
      look->transform.localScale = {1, 1};
    }
}

void CatGraphic::OnMMEvent(const MMMergeCatEvent& e) {
  DisableHighlight();
  if (e.cat1 != cat && e.cat2 != cat) return;
  // The two cats squash against each other while the merge pulls them together.
  engine::GameObject* look = VisibleLook();
  if (!look) return;
  ResetLookScale();
  auto& tweens = engine().tweens;
  engine::Tween squash = tweens.Sequence();
  squash.Append(tweens.Scale(*look, {0.9f, 1.1f}, 0.2f));
  squash.Append(tweens.Scale(*look, {1.25f, 0.75f}, 0.15f).SetEase(engine::Ease::InQuad));
}

void CatGraphic::OnMMEvent(const MMFinishMergeCatEvent& e) {
  if (e.newCat != cat) return;
  ResetLookScale();
  if (engine::GameObject* look = VisibleLook()) {
    look->transform.localScale = {0.6f, 0.6f};
    engine().tweens.Scale(*look, {1, 1}, 0.35f).SetEase(engine::Ease::OutBack);
  }
}

void CatGraphic::OnMMEvent(const SlideCameraEvent& e) {
  nameAllowed = e.area != GameArea::Room;
  if (!nameAllowed) {
    StopCoroutine(kHideName);
    HideLabelNow();
  }
}

}  // namespace purrlox
