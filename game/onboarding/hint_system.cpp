/*
 * Picks one move to suggest, trying a merge, then fishing, then the shop, and shows a hand for it
 * until the player does something. Update counts a cooldown down and searches when it runs out. A
 * shown hint lowers canHint, and the board, purchase and camera events raise it again after
 * SkillHint has hidden the hand. The subscriptions last from OnEnable to OnDisable, so both lists
 * must name the same events.
 */
#include "game/onboarding/hint_system.h"

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/parts.h"
#include "engine/ui/popup_layer.h"
#include "game/board/cat.h"
#include "game/board/spot.h"
#include "game/board/spot_manager.h"
#include "game/core/service_center.h"
#include "game/core/singletons.h"
#include "game/economy/shop_ui.h"
#include "game/onboarding/pointing_hand.h"
#include "game/persistence/data_key.h"
#include "game/persistence/player_data.h"
#include "game/persistence/save_data.h"

namespace purrlox {

void HintSystem::Awake() {
  engine::CheckParts(*this, "HintSystem",
                     {{"hintObject", parts.hintObject},
                      {"hintShopObject", parts.hintShopObject},
                      {"hintQuickBuyObject", parts.hintQuickBuyObject}});
}

void HintSystem::OnEnable() {
  FetchPlayer();
  SubscribeEvents<MMAssignCatToSpotEvent, MMMergeCatEvent, SlideCameraEvent, MMBuyCatEvent, MMSwapCatEvent>();
}

void HintSystem::OnDisable() {
  UnsubscribeEvents<MMAssignCatToSpotEvent, MMMergeCatEvent, SlideCameraEvent, MMBuyCatEvent, MMSwapCatEvent>();
}

// Keeps the pointer once it is found and asks again while it is null, so player data that was not
// there in OnEnable gets another chance in HintShop.
void HintSystem::FetchPlayer() {
  if (playerData) return;
  if (auto* data = GetService<DataService>(*this)) playerData = data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
}

bool HintSystem::TutorialDone() const { return SaveData::IsTutorialDone(engine(), 2); }

void HintSystem::Update() {
  // An open popup has the player's attention: no hand lies over it, and none is shown
  // until it closes (the next hint follows the player's next move, as after any hint).
  if (engine::PopupLayer::Top(engine())) {
    // The test matters because SkillHint restarts the 10-second cooldown: without it, each frame
    // under an open popup would push the time back to 10. As it is, the remaining time stands
    // still until the popup closes.
    if (*shown) SkillHint();
    return;
  }
  if (!canHint || gameArea == GameArea::Room) return;
  timeCooldown -= engine().time.deltaTime;
  if (timeCooldown > 0) return;
  // Set before the search, so a search that finds nothing is repeated after 6 seconds and not on
  // the next frame.
  timeCooldown = kCheckSeconds;
  auto* spots = Singleton<SpotManager>::Instance(engine());
  HintCat pair = GetHintCat();
  if (pair.cat1 && pair.cat2) {
    HintMerge(pair.cat1, pair.cat2);
  } else {
    Cat* freeCat = FirstFreeCat(*spots);
    Spot* freeSpot = nullptr;
    for (Spot* spot : spots->fishingSpots)
      if (spot->isEmpty() && spot->IsShown()) {
        freeSpot = spot;
        break;
      }
    if (freeCat && freeSpot)
      HintFishing(freeCat, freeSpot);
    else if (shopUI && shopUI->isCanBuyInShop())
      HintShop();
    else
      return;
  }
  // Reached only when a hand was shown; the return above leaves canHint true so that the search
  // goes on.
  canHint = false;
}

HintCat HintSystem::GetHintCat() const {
  std::vector<Spot*> held;
  for (Spot* spot : Singleton<SpotManager>::Instance(engine())->spots)
    if (spot->cat && spot->IsShown()) held.push_back(spot);
  // Levels 2, 4, 4, 2 in held order give the two level-2 cats: i = 0 meets its match at j = 3
  // before i = 1 is tried. cat1 is then the cat at index 3, cat2 the one at index 0.
  for (size_t i = 0; i < held.size(); ++i) {
    Cat* a = held[i]->cat;
    if (a->isEgg) continue;
    for (size_t j = i + 1; j < held.size(); ++j) {
      Cat* b = held[j]->cat;
      if (!b->isEgg && b->level == a->level) return {b, a};
    }
  }
  return {};
}

Cat* HintSystem::FirstFreeCat(const SpotManager& spots) {
  // Only seated cats can be sent fishing, so the spots list every candidate; of those
  // the one made first is chosen (the scene's order), whatever spot it sits on.
  Cat* first = nullptr;
  for (const Spot* spot : spots.spots) {
    Cat* cat = spot->cat;
    if (!cat || cat->isFishing || cat->isEgg) continue;
    const engine::GameObject& o = cat->gameObject();
    if (o.IsDestroyed() || !o.activeInHierarchy()) continue;
    if (!first || o.Id() < first->gameObject().Id()) first = cat;
  }
  return first;
}

// The sweep runs from cat2 to cat1. When both cats are fishing, or neither is, the order given by
// the caller stays.
void HintSystem::HintMerge(Cat* cat1, Cat* cat2) {
  engine::Debug::Log("hint merge");
  // The hand starts at a cat that can be picked up without leaving the water.
  if (cat2->isFishing && !cat1->isFishing) std::swap(cat1, cat2);
  parts.hintObject->Sweep(&cat2->gameObject(), &cat1->gameObject());
  shown = "merge";
}

void HintSystem::HintFishing(Cat* cat, Spot* spot) {
  engine::Debug::Log("hint fishing");
  parts.hintObject->Sweep(&cat->gameObject(), &spot->gameObject());
  shown = "fishing";
}

void HintSystem::HintShop() {
  engine::Debug::Log("hint shop");
  FetchPlayer();
  const bool early = playerData && playerData->level <= 1;
  parts.hintShopObject->SetActive(true);
  if (early) parts.hintQuickBuyObject->SetActive(true);
  shown = "shop";
}

// Does not touch canHint: a caller that wants another hint raises it afterwards.
void HintSystem::SkillHint() {
  if (!enabled()) return;  // the booster tutorial calls in; a half-wired hint system shows nothing
  timeCooldown = kAfterActionSeconds;
  parts.hintObject->Clear();
  parts.hintShopObject->SetActive(false);
  parts.hintQuickBuyObject->SetActive(false);
  shown = "";
}

void HintSystem::OnMMEvent(const MMAssignCatToSpotEvent& e) {
  if (!TutorialDone() || gameArea != GameArea::Yard || !e.spot || !e.spot->isFishingSpot) return;
  SkillHint();
  canHint = true;
}

void HintSystem::OnMMEvent(const MMMergeCatEvent&) {
  if (!TutorialDone() || gameArea != GameArea::Yard) return;
  SkillHint();
  canHint = true;
}

void HintSystem::OnMMEvent(const MMSwapCatEvent&) {
  if (!TutorialDone()) return;
  SkillHint();
  canHint = true;
}

void HintSystem::OnMMEvent(const MMBuyCatEvent&) {
  if (!TutorialDone()) return;
  SkillHint();
  canHint = true;
}

void HintSystem::OnMMEvent(const SlideCameraEvent& e) {
  gameArea = e.area;
  StartCoroutine(AfterSlide(e.area));
}

engine::Routine HintSystem::AfterSlide(GameArea area) {
  SkillHint();
  canHint = false;
  co_await engine::Wait(0.5);
  if (area == GameArea::Room) {
    // A purchase or swap during the half second may have raised canHint again, so the room clears
    // both once more.
    SkillHint();
    canHint = false;
  } else {
    timeCooldown = kAfterActionSeconds;
    canHint = true;
  }
}

}  // namespace purrlox
