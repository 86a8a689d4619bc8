/*
 * Runs a timed offer on a free spot: Update counts one timer down, switching between idling and
 * showing, and Offer picks the spot and level that SetCatLevel displays. A tap stores that spot
 * and level and asks for a video, whose answer is queued to the main thread, where AddFreeCat
 * takes a pooled cat and raises the event that assigns it to a spot. HideDummyCat ends a showing
 * and also runs at Start, so the garden begins without an offer.
 */
#include "game/board/cat_dummy.h"

#include <algorithm>
#include <string>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/scene/parts.h"
#include "game/ads/my_money.h"
#include "game/board/cat.h"
#include "game/config/cat_data_collection.h"
#include "game/board/move_to_spot_system.h"
#include "game/board/spot.h"
#include "game/board/spot_manager.h"
#include "game/core/game_events.h"
#include "game/core/pooling_system.h"
#include "game/core/service_center.h"
#include "game/core/singletons.h"
#include "game/persistence/data_key.h"
#include "game/persistence/save_data.h"
#include "game/social/facebook_tracking.h"

namespace purrlox {

namespace {
constexpr float kScaleTime = 0.3f;
const engine::Vec2 kDropHeight{0, 7};
}  // namespace

void CatDummy::Awake() {
  engine::CheckParts(*this, "CatDummy", {{"animation", parts.animation}, {"tapArea", parts.tapArea}});
}

void CatDummy::Start() {
  if (auto* data = GetService<DataService>(*this))
    catData = data->GetSingleData<CatDataCollection>(DataKey::CAT_DATA_COLLECTION);
  if (!spotManager) spotManager = Singleton<SpotManager>::Instance(engine());
  // The first offer is tried only after a full idle time, 80 s by default.
  timer = maxIdleTime;
  HideDummyCat();
}

void CatDummy::Update() {
  timer -= engine().time.deltaTime;
  // The spot was taken (a bought cat, a drag) or hidden: leave it and come back later.
  if (isShowing && spot && (spot->isHaveCat() || !spot->IsShown())) {
    timer = maxIdleTime;
    HideDummyCat();
    return;
  }
  if (timer >= 0) return;
  if (!isShowing) {
    isShowing = true;
    timer = maxShowTime;
    Offer();
  } else {
    timer = maxIdleTime;
    HideDummyCat();
  }
}

bool CatDummy::Offer() {
  if (!spotManager) spotManager = Singleton<SpotManager>::Instance(engine());
  std::vector<Spot*> empty = spotManager->FindEmptySpots();
  // The floor of 1 keeps empty.front() below valid even if minFreeSpots is set to 0 or less.
  if (static_cast<int>(empty.size()) < std::max(1, minFreeSpots)) return false;
  if (SaveData::HighestCatUnlock(engine()) < kMinHighestLevel) return false;
  spot = empty.front();
  transform().SetPosition(spot->transform().Position() + SeatOffset(false));
  // With 12 as the highest level and the default 2 below, the offer is level 10; the floor of 1
  // matters only for a larger setting.
  SetCatLevel(std::max(1, SaveData::HighestCatUnlock(engine()) - levelsBelowHighest));
  return true;
}

void CatDummy::SetCatLevel(int level) {
  if (SaveData::HighestCatUnlock(engine()) < kMinHighestLevel) return;
  engine::SkeletonAnimation& look = *parts.animation;
  if (catData) look.LoadSkeleton(catData->GetAnimationIdle(level));
  look.color = {1, 1, 1, kAlpha};
  // Switched on before ScaleTo, which only sets the scale, with no tween, on an inactive look.
  look.gameObject().SetActive(true);
  look.SetAnimation(0, "animation", true);
  catLevel = level;
  isShowing = true;
  isWaitingForVideo = false;
  if (spot) spot->AddDummyCat(this);
  parts.tapArea->SetEnabled(true);
  ScaleTo(1, false);
}

void CatDummy::HideDummyCat() {
  isShowing = false;
  if (!spotManager) spotManager = Singleton<SpotManager>::Instance(engine());
  spotManager->RemoveAllDummys();
  parts.tapArea->SetEnabled(false);
  ScaleTo(0, true);
}

void CatDummy::ScaleTo(float to, bool hideAtEnd) {
  engine::GameObject& look = parts.animation->gameObject();
  // Stops a scale still running, such as a hide cut short by a new showing, so two tweens don't
  // pull on one look.
  engine().tweens.KillTarget(&look);
  if (!look.activeSelf()) {
    look.transform.localScale = {to, to};
    return;
  }
  if (to > 0 && look.transform.localScale.x <= 0) look.transform.localScale = {0, 0};
  engine::Tween t = engine().tweens.Scale(look, {to, to}, kScaleTime).SetEase(engine::Ease::OutBack);
  if (hideAtEnd)
    t.OnComplete([ref = look.Ref()] {
      if (auto o = ref.lock(); o && !o->IsDestroyed()) o->SetActive(false);
    });
}

void CatDummy::OnClickCat() {
  if (!isShowing || isWaitingForVideo) return;
  engine::Debug::Log("Click CatDummy level " + std::to_string(catLevel));
  FacebookTracking::SendEvent(engine(), "OFFER_CAT_MAINSCREEN_Tapped");
  if (!myMoney) myMoney = MySingleton<MyMoney>::Instance(engine());
  // The spot and level are those on offer at the tap; the video may outlast the showing.
  rewardSpot = spot;
  rewardLevel = catLevel;
  engine::Engine* e = &engine();
  // The callback holds its own copy of the alive pointer, whose flag OnDestroy sets to false; the
  // queued step reads it before touching this component, which may be gone by then.
  bool started = myMoney->ShowRewardAds([this, e, alive = alive](bool success) {
    e->mainThread.Enqueue([this, success, alive] {
      if (!*alive) return;
      isWaitingForVideo = false;
      if (success) AddFreeCat();
    });
  });
  isWaitingForVideo = started;
}

bool CatDummy::AddFreeCat() {
  if (!spotManager) spotManager = Singleton<SpotManager>::Instance(engine());
  Spot* target = rewardSpot;
  // Seating on a spot that was filled during the video would orphan the cat already there.
  if (!target || target->isHaveCat() || !target->IsShown()) {
    std::vector<Spot*> empty = spotManager->FindEmptySpots();
    target = empty.empty() ? nullptr : empty.front();
  }
  if (!target || rewardLevel < 1) {
    engine::Debug::LogWarning("No free spot for the waiting cat");
    return false;
  }
  engine::GameObject* o = Singleton<PoolingSystem>::Instance(engine())->CreateNewObjectInPool(PoolID::Cat);
  Cat* cat = o ? o->GetComponent<Cat>() : nullptr;
  if (!cat) return false;
  // Set before SetLevel, whose notification makes the cat redraw from these flags; a pooled cat
  // may still carry older values.
  cat->isEgg = true;
  cat->isFree = true;
  cat->isFishing = false;
  o->transform.SetPosition(target->transform().Position() + kDropHeight);
  cat->SetLevel(rewardLevel);
  Raise(MMAssignCatToSpotEvent(cat, target));
  timer = maxIdleTime;
  HideDummyCat();
  FacebookTracking::SendEvent(engine(), "OFFER_CAT_MAINSCREEN_DONE");
  return true;
}

}  // namespace purrlox
