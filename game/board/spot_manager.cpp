/*
 * Shows board spots and records the IDs of those it unlocks. OnEnable sets the starting
 * visibility, then Start shows the spots already on record and takes the fishing ones out of
 * orderUnlockFishing, so that later unlocks carry on from there. Each unlock method shows at most
 * one spot and stores its ID through Unlocked(). The searches walk the spots in list order and
 * stop at the first match.
 */
#include "game/board/spot_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "game/board/cat.h"
#include "game/board/spot.h"
#include "game/persistence/data_key.h"
#include "game/persistence/player_data.h"

namespace purrlox {
using engine::Debug::Log;

namespace {
bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }
void Erase(std::vector<Spot*>& list, const Spot* spot) { list.erase(std::remove(list.begin(), list.end(), spot), list.end()); }
}  // namespace

void SpotManager::OnEnable() {
  // Hiding comes first, so a spot that is in both lists ends up shown.
  for (Spot* s : fishingSpots) s->gameObject().SetActive(false);
  for (Spot* s : preDefineFishingSpot) s->gameObject().SetActive(true);
}

void SpotManager::Start() {
  if (auto* data = GetService<DataService>(*this)) playerData = data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
  PlayerData* player = playerData;
  if (spots.empty() || !player || !player->spotsUnlocked) return;
  for (Spot* s : spots) {
    if (!Contains(*player->spotsUnlocked, s->ID)) continue;
    s->gameObject().SetActive(true);
    // A spot left in the queue would come up again in UnlockFishingSpot(): with 7 and 8 queued and
    // 7 on record, the next unlock has to give 8.
    if (s->isFishingSpot) Erase(orderUnlockFishing, s);
  }
}

PlayerData* SpotManager::Player() {
  // Looked up again here so that an unlock also works before Start has found the player.
  if (!playerData)
    if (auto* data = GetService<DataService>(*this)) playerData = data->GetSingleData<PlayerData>(DataKey::PLAYER_DATA);
  return playerData;
}

std::vector<int>& SpotManager::Unlocked() {
  PlayerData* player = Player();
  if (!player) return unlockedWithoutRecord;
  // A player without a list gets an empty one, so the returned reference can be appended to
  // directly.
  if (!player->spotsUnlocked) player->spotsUnlocked.emplace();
  return *player->spotsUnlocked;
}

std::vector<Spot*> SpotManager::FindEmptySpots() const {
  std::vector<Spot*> out;
  for (Spot* s : spots)
    if (s->isEmpty() && !s->isFishingSpot && s->IsShown()) out.push_back(s);
  return out;
}

Spot* SpotManager::FindNearestSpot(const Cat* cat) const {
  if (!cat) return nullptr;
  engine::Vec2 p = cat->transform().Position();
  for (Spot* s : spots)
    if (engine::Vec2::Distance(s->transform().Position(), p) < 1.5f) return s;
  return nullptr;
}

Spot* SpotManager::FindSpotByCat(const Cat* cat) const {
  // Without this check a null cat would match the first spot whose own cat is null, that is, an
  // empty one.
  if (!cat) return nullptr;
  for (Spot* s : spots)
    if (s->cat == cat) return s;
  return nullptr;
}

Spot* SpotManager::FindSpotByID(int id) const {
  for (Spot* s : spots)
    if (s->ID == id) return s;
  return nullptr;
}

void SpotManager::UnlockNormalSpot() {
  std::vector<int>& unlocked = Unlocked();
  for (Spot* s : spots) {
    // Visibility decides what is still locked, not the record; when every normal spot is shown,
    // nothing happens.
    if (s->isFishingSpot || s->IsShown()) continue;
    unlocked.push_back(s->ID);
    s->gameObject().SetActive(true);
    return;
  }
}

void SpotManager::UnlockFishingSpot() {
  std::vector<int>& unlocked = Unlocked();
  if (orderUnlockFishing.empty()) return;
  Spot* s = orderUnlockFishing.front();
  s->gameObject().SetActive(true);
  unlocked.push_back(s->ID);
  orderUnlockFishing.erase(orderUnlockFishing.begin());
}

void SpotManager::UnlockFishingSpot(int ID) {
  std::vector<int>& unlocked = Unlocked();
  if (orderUnlockFishing.empty()) return;
  Log("Spot ID : " + std::to_string(ID));
  auto it = std::find_if(orderUnlockFishing.begin(), orderUnlockFishing.end(), [&](Spot* s) { return s->ID == ID; });
  if (it == orderUnlockFishing.end()) return;
  // Copied out because the erase below invalidates the iterator.
  Spot* s = *it;
  Log("Unlock spot : " + std::to_string(ID));
  s->gameObject().SetActive(true);
  orderUnlockFishing.erase(it);
  if (!Contains(unlocked, ID)) unlocked.push_back(ID);
}

void SpotManager::RemoveAllDummys() {
  for (Spot* s : spots) s->dummy = nullptr;
}

void SpotManager::AppendOccupiedSpots(std::vector<SpotData>& out) const {
  for (Spot* s : spots)
    if (s->cat) out.emplace_back(s->cat->level, s->ID, s->cat->isEgg);
}

}  // namespace purrlox
