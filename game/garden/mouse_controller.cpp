/*
 * Cycles between nothing, a mouse and a gold bag on the lawn. One countdown, mouseTimer, serves
 * two states: the wait for the next mouse while nothing is out, and the bag's remaining life. A
 * mouse ends its own visit and reports back through ChangeToNoneType; if it was caught, the popup
 * then calls ResetTimer and ShowGoldBag. A tap on the bag or its expiry leads back to nothing.
 */
#include "game/garden/mouse_controller.h"

#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/parts.h"
#include "game/ads/my_money.h"
#include "game/ads/remote_setting_variables.h"
#include "game/config/cat_data_collection.h"
#include "game/core/pooling_system.h"
#include "game/core/service_center.h"
#include "game/core/singletons.h"
#include "game/economy/gold_controller.h"
#include "game/garden/girl.h"
#include "game/garden/mouse.h"
#include "game/persistence/data_key.h"
#include "game/persistence/data_service.h"
#include "game/persistence/save_data.h"
#include "game/core/sound_controller.h"

namespace purrlox {

namespace {
constexpr const char* kBagSound = "Bonus_Gold";
}

const char* ToString(MouseController::MouseType type) {
  switch (type) {
    case MouseController::MouseType::MOUSE: return "mouse";
    case MouseController::MouseType::GOLD_BAG: return "bag";
    case MouseController::MouseType::NONE: break;
  }
  return "none";
}

MouseController* MouseController::instance(engine::Engine& e) { return SimpleSingleton<MouseController>::Instance(e); }

void MouseController::Awake() {
  engine::CheckParts(*this, "MouseController",
                     {{"mouse", parts.mouse},
                      {"goldBag", parts.goldBag},
                      {"goldBagEffect", parts.goldBagEffect},
                      {"catchPopup", parts.catchPopup}});
}

void MouseController::Start() {
  currentType = MouseType::NONE;
  // The first wait is exactly maxTime; ResetTimer draws the later ones at random.
  mouseTimer = maxTime;
}

void MouseController::Update() {
  mouseTimer -= engine().time.deltaTime;
  // The countdown also runs below zero while a mouse is out, where neither branch applies.
  if (mouseTimer < 0 && currentType == MouseType::NONE) ShowMouse();
  if (currentType == MouseType::GOLD_BAG && mouseTimer < 0) ChangeToNoneType();
}

void MouseController::ResetTimer() {
  isShowing = false;
  // With a maxTime of 60, for example, the wait falls between 60 and 90.
  mouseTimer = engine().random.Range(maxTime, maxTime * 1.5f);
  isWatchAds = false;
  currentType = MouseType::NONE;
}

void MouseController::ShowMouse() {
  engine::Debug::Log("Show mouse 1");
  // Below the unlock level a full new wait begins; the level is read again when it ends.
  if (SaveData::HighestCatUnlock(engine()) < RemoteSettingVariables::level_unlock_mouse) {
    ResetTimer();
    return;
  }
  engine::Debug::Log("Show mouse 2");
  Girl* girl = Girl::instance(engine());
  const bool popupOpen = parts.catchPopup->activeInHierarchy();
  // A mouse kept disabled for a missing part never comes out.
  if (!MySingleton<MyMoney>::Instance(engine())->CheckRewardAdsAvailable() || (girl && girl->isShowing) ||
      popupOpen || listPos.empty() || !parts.mouse->enabled()) {
    // These obstacles may pass soon, so the next try comes after kRetryTime instead of a full
    // wait. The empty-list test also guarantees a place to draw below.
    mouseTimer = kRetryTime;
    return;
  }
  place = engine().random.Range(0, static_cast<int>(listPos.size()));
  const engine::Vec2 at = listPos[static_cast<size_t>(place)];
  parts.mouse->ShowMouse(at.x, at.y, 0);
  engine::Debug::Log("show mouse " + std::to_string(place));
  isShowing = true;
  currentType = MouseType::MOUSE;
}

void MouseController::ShowGoldBag(bool isX2) {
  isWatchAds = isX2;
  // The hidden mouse object still stands where it was caught.
  parts.goldBag->transform.SetPosition(parts.mouse->transform().Position());
  parts.goldBag->SetActive(true);
  // From here the countdown measures how long the bag stays.
  mouseTimer = maxGoldBagTime;
  parts.goldBagEffect->SetActive(true);
  currentType = MouseType::GOLD_BAG;
}

void MouseController::ChangeToNoneType() {
  currentType = MouseType::NONE;
  parts.goldBag->SetActive(false);
  ResetTimer();
}

double MouseController::GetGoldValue() {
  auto* data = GetService<DataService>(*this);
  CatDataCollection* catalogue = data ? data->GetSingleData<CatDataCollection>(DataKey::CAT_DATA_COLLECTION) : nullptr;
  if (!catalogue) {
    engine::Debug::LogWarning("mouse gold: no cat catalogue");
    // Without a catalogue the last stored amount stands.
    return goldValue;
  }
  // Kept in the member until the tap, so a cat unlocked after the popup opened does not change
  // this bag.
  goldValue = catalogue->GetCatData(SaveData::HighestCatUnlock(engine())).GetFishingGoldRate() * kGoldFactor;
  engine::Debug::Log("mouse gold = " + std::to_string(goldValue));
  return goldValue;
}

void MouseController::OnGoldBagClick() {
  // The first tap leaves this state, so a second one pays nothing.
  if (currentType != MouseType::GOLD_BAG) return;
  // Read before ChangeToNoneType, whose ResetTimer clears isWatchAds.
  const bool isDouble = isWatchAds;
  const engine::Vec2 at = parts.goldBag->transform.Position();
  ChangeToNoneType();
  // With no object from the pool the burst is skipped, but the gold is still paid.
  if (auto* coin = Singleton<PoolingSystem>::Instance(engine())->CreateNewObjectInPool(PoolID::CollectCoin)) {
    // The burst faces the camera.
    coin->transform.localRotation = 0;
    coin->transform.SetPosition(at);
  }
  if (auto* sound = SoundController::instance(engine())) sound->PlaySFX(kBagSound);
  // A stored value of 500 pays 500 for the plain bag and 1000 after a video.
  Singleton<GoldController>::Instance(engine())->AddGold(isDouble ? 2 * goldValue : goldValue);
}

}  // namespace purrlox
