/*
 * Offers a free cat at a higher level. Setup fills in the popup and puts a cat of the current
 * level on an empty spot as an egg; UpgradeByAd or UpgradeByGem then raises that same cat to the
 * offered level, while Close leaves it as it is. Two counters in the settings, offers shown and
 * offers taken, outlive the popup, and their ratio is reported whenever an offer ends.
 */
#include "game/economy/free_offer_ui.h"

#include <string>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/my_money.h"
#include "game/board/cat.h"
#include "game/config/cat_data_collection.h"
#include "game/board/cat_graphic.h"
#include "game/board/spot.h"
#include "game/board/spot_manager.h"
#include "game/core/game_events.h"
#include "game/core/pooling_system.h"
#include "game/core/service_center.h"
#include "game/core/singletons.h"
#include "game/economy/popup_motion.h"
#include "game/economy/shop_ui.h"
#include "game/persistence/data_key.h"
#include "game/persistence/player_data.h"
#include "game/persistence/settings_keys.h"
#include "game/social/facebook_tracking.h"

namespace purrlox {

namespace {
// The new cat starts this far above its spot.
constexpr engine::Vec2 kDropHeight{0, 2.5f};

std::string NameWithLevel(const CatGameData& cat, int level) {
  return cat.catName + " (Level " + std::to_string(level) + ")";
}

void ShowIcon(engine::Image* image, const std::string& icon) {
  image->sprite = icon;
  image->SetNativeSize();
}
}  // namespace

void FreeOfferUI::FetchData() {
  auto* data = GetService<DataService>(*this);
  if (!data) return;
  if (!catDataCollection) catDataCollection = data->GetSingleData<CatDataCollection>(DataKey::CAT_DATA_COLLECTION);
  if (!playerData) playerData = data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
}

bool FreeOfferUI::HasParts() {
  return partsCheck.Check(*this, "FreeOfferUI",
                          {{"currentImage", parts.currentImage},
                           {"upgradeImage", parts.upgradeImage},
                           {"currentName", parts.currentName},
                           {"upgradeName", parts.upgradeName},
                           {"exitButton", parts.exitButton},
                           {"shopUI", parts.shopUI}});
}

// A popup that is not whole hides itself when it wakes.
void FreeOfferUI::Awake() {
  if (!HasParts()) gameObject().SetActive(false);
}

void FreeOfferUI::OnEnable() {
  engine::SettingsStore& prefs = engine().settings;
  // Counts every time the popup is enabled, which makes this the denominator of the ratio in
  // SendRatio.
  prefs.SetInt(PrefKey::OfferUpgradeShow, prefs.GetInt(PrefKey::OfferUpgradeShow, 0) + 1);
  PlayOpen(gameObject());
  // The exit button is hidden on each opening and returns after kExitDelay seconds, so the player
  // sees the offer before being able to dismiss it.
  parts.exitButton->gameObject().SetActive(false);
  StartCoroutine("ShowExitLater", ShowExitLater());
}

engine::Routine FreeOfferUI::ShowExitLater() {
  co_await engine::WaitRealtime(kExitDelay);
  parts.exitButton->gameObject().SetActive(true);
}

// Returns true only when a cat was placed. Levels run from 1 to the total number of cats, both
// ends included. The pictures and names are filled in before a spot is searched for, so a false
// result can leave them changed, but the board is untouched.
bool FreeOfferUI::Setup(int current, int update) {
  if (!HasParts()) return false;
  FetchData();
  currentLevel = current;
  updateLevel = update;
  const int total = catDataCollection ? catDataCollection->GetTotalCat() : CatDataCollection::catTotal;
  if (!catDataCollection || current < 1 || update < 1 || current > total || update > total) {
    engine::Debug::Log("no cat to free offer");
    return false;
  }
  const CatGameData& from = catDataCollection->GetCatData(current);
  const CatGameData& to = catDataCollection->GetCatData(update);
  ShowIcon(parts.currentImage, from.catIcon);
  ShowIcon(parts.upgradeImage, to.catIcon);
  parts.currentName->text = NameWithLevel(from, current);
  parts.upgradeName->text = NameWithLevel(to, update);

  engine::Engine& e = engine();
  // Checked before the pool is asked for a cat, so no cat is taken out without a place to put it.
  std::vector<Spot*> free = Singleton<SpotManager>::Instance(e)->FindEmptySpots();
  if (free.empty()) {
    engine::Debug::Log("no slot to free offer");
    return false;
  }
  engine::GameObject* o = Singleton<PoolingSystem>::Instance(e)->CreateNewObjectInPool(PoolID::Cat);
  Cat* cat = o ? o->GetComponent<Cat>() : nullptr;
  if (!cat) return false;
  spot = free.front();
  newCat = cat;
  // Flags, level and position are all set before the events go out, so listeners meet a finished
  // cat. The purchase is announced before the assignment to the spot.
  cat->isEgg = true;
  cat->isFree = false;
  cat->isFishing = false;
  cat->SetLevel(currentLevel);
  o->transform.SetPosition(spot->transform().Position() + kDropHeight);
  Raise(MMBuyCatEvent(cat));
  Raise(MMAssignCatToSpotEvent(cat, spot));
  if (cat->catGraphic) cat->catGraphic->ChangeGraphic();
  return true;
}

// The success counter goes up before the cat is checked, so an accepted offer counts even if its
// cat has gone.
void FreeOfferUI::Upgrade() {
  engine::SettingsStore& prefs = engine().settings;
  prefs.SetInt(PrefKey::OfferUpgradeSuccess, prefs.GetInt(PrefKey::OfferUpgradeSuccess, 0) + 1);
  // The cat may have left the board meanwhile (back in its pool): then nothing is upgraded.
  if (newCat && newCat->gameObject().activeInHierarchy()) {
    newCat->isFree = true;
    newCat->SetLevel(updateLevel);
    if (newCat->catGraphic) newCat->catGraphic->ChangeGraphic();
  }
}

void FreeOfferUI::SendRatio() {
  engine::SettingsStore& prefs = engine().settings;
  const int shown = prefs.GetInt(PrefKey::OfferUpgradeShow, 0);
  const int taken = prefs.GetInt(PrefKey::OfferUpgradeSuccess, 0);
  // Sent as a fraction: 3 taken out of 12 shown gives 0.25. The casts avoid integer division, and
  // with nothing shown it sends 0 instead of dividing by zero.
  FacebookTracking::SendEvent(engine(), FacebookTracking::PERCENT_FREE_UPGRADE,
                              shown > 0 ? static_cast<float>(taken) / static_cast<float>(shown) : 0.0f);
}

void FreeOfferUI::UpgradeByAd() {
  if (!myMoney) myMoney = MySingleton<MyMoney>::Instance(engine());
  // The engine's address is taken now, because the popup may be gone by the time the ad reports
  // back and engine() could then no longer be asked.
  engine::Engine* e = &engine();
  myMoney->ShowRewardAds([this, e, ref = gameObject().Ref()](bool success) {
    // A failed or aborted ad changes nothing, and the popup stays open for another choice.
    if (!success) return;
    // The result is handled on the main thread, where the scene may be changed. The reference does
    // not keep the popup alive; if it was destroyed or hidden meanwhile, the result is dropped
    // before any member is used.
    e->mainThread.Enqueue([this, ref] {
      auto o = ref.lock();
      if (!o || o->IsDestroyed() || !o->activeInHierarchy()) return;
      Upgrade();
      Raise(WatchAdsEvent{});
      parts.shopUI->ShowNewcatPopup(updateLevel);
      // Sent after Upgrade so that the ratio includes this acceptance.
      SendRatio();
      CloseWithAnimation(gameObject());
    });
  });
}

void FreeOfferUI::UpgradeByGem() {
  FetchData();
  // A balance exactly equal to the cost is enough. Without player data nothing is charged or
  // upgraded.
  if (!playerData || playerData->Gem < kUpgradeGemCost) return;
  playerData->Gem -= kUpgradeGemCost;
  // Raised after the subtraction, so listeners receive the new balance.
  Raise(MMGemChangeEvent(playerData->Gem));
  Upgrade();
  parts.shopUI->ShowNewcatPopup(updateLevel);
  SendRatio();
  CloseWithAnimation(gameObject());
}

// A declined offer is reported as well, so the ratio also reflects refusals. The cat placed by
// Setup stays on the board at its current level.
void FreeOfferUI::Close() {
  SendRatio();
  CloseWithAnimation(gameObject());
}

}  // namespace purrlox
