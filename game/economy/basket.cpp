/*
 * Shows how full a fishing spot is and lets the player tap it to collect the gold. While enabled,
 * it listens to the spot economy's OnCoinChange, and each amount selects a picture, the full marks
 * and, below capacity, a short bounce. A tap plays a scale punch and, when collecting is allowed
 * and there is gold, has the economy collect it and raises CollectFishEvent. Position and scale
 * are restored before new punches start, so cut-off animations do not add up.
 */
#include "game/economy/basket.h"

#include "engine/engine.h"
#include "engine/input/pointer.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/spot.h"
#include "game/core/game_events.h"
#include "game/core/pooling_system.h"
#include "game/core/singletons.h"
#include "game/economy/fishing_spot_economy.h"

namespace purrlox {

bool Basket::HasParts() {
  return partsCheck.Check(*this, "Basket",
                          {{"fishingSpotEconomy", parts.fishingSpotEconomy},
                           {"fullEffect", parts.fullEffect},
                           {"fullText", parts.fullText}});
}

void Basket::Awake() { HasParts(); }

void Basket::Start() {
  spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
  parts.fullText->SetActive(false);
}

void Basket::OnEnable() {
  // Removing first keeps a repeated enable from registering the handler twice, which would run
  // every change twice.
  parts.fishingSpotEconomy->OnCoinChange.Remove(this);
  parts.fishingSpotEconomy->OnCoinChange.Add(this, [this](double gold) { OnGoldChange(gold); });
  Reset();
}

void Basket::OnDisable() {
  parts.fishingSpotEconomy->OnCoinChange.Remove(this);
  SettleBounce();
}

void Basket::SetLevel(int level) {
  currentLevel = level;
  // The level is used directly as an index; this code passes 0 (empty) to 4 (full), so the list
  // needs five pictures.
  if (spriteRenderer) spriteRenderer->sprite = basketImagesLevel[static_cast<size_t>(level)];
}

void Basket::SettleBounce() {
  // A bounce cut short would leave the basket off its place; put it back first.
  if (!bouncing) return;
  bounce.Kill();
  transform().localPosition = restPosition;
  bouncing = false;
}

void Basket::OnGoldChange(double newGold) {
  const double capacity = parts.fishingSpotEconomy->GetMaxGold();
  // This also catches a capacity of 0 for any amount from 0 up, so the division below is not
  // reached with it.
  if (newGold >= capacity) {
    SetLevel(4);
    parts.fullEffect->SetActive(true);
    parts.fullText->SetActive(true);
    return;
  }
  parts.fullEffect->SetActive(false);
  parts.fullText->SetActive(false);
  if (spriteRenderer) spriteRenderer->color = engine::Color{};
  // With a capacity of 100, 25 gold gives 0.25 and level 1, while 60 gives 0.6 and level 3.
  const float ratio = static_cast<float>(newGold / capacity);
  if (ratio <= 0.25f)
    SetLevel(1);
  else if (ratio <= 0.5f)
    SetLevel(2);
  else if (ratio <= 0.75f)
    SetLevel(3);

  // Must come before the position is read: a basket caught in mid-bounce would otherwise take that
  // offset as its new rest position and drift a little with each change.
  SettleBounce();
  restPosition = transform().localPosition;
  bouncing = true;
  bounce = engine().tweens.PunchPosition(gameObject(), {0, 0.1f}, 0.5f, 6, 0.7f);
  bounce.OnComplete([this] { bouncing = false; });
}

// The spot's economy empties the basket whether or not it has woken yet.
void Basket::Reset() {
  if (!HasParts()) return;
  if (!spriteRenderer) spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!spriteRenderer) return;
  spriteRenderer->color = engine::Color{};
  SetLevel(0);
  parts.fullEffect->SetActive(false);
  parts.fullText->SetActive(false);
}

void Basket::ShowCollectCoinEffect() {
  auto* coin = Singleton<PoolingSystem>::Instance(engine())->CreateNewObjectInPool(PoolID::CollectCoin);
  if (!coin) return;
  // The burst faces the camera: no turn in the picture plane.
  coin->transform.localRotation = 0;
  coin->transform.SetPosition(transform().Position());
}

void Basket::OnPointerClick(const engine::PointerEvent& e) {
  if (engine().input.IsPointerOverUI(e.screenPosition)) return;
  SettleBounce();
  // Stops the tweens still running on this object, including an earlier tap's punch. The scale
  // then returns to 1 so that quick taps do not build on a half-finished size.
  engine().tweens.KillTarget(&gameObject());
  transform().localScale = {1, 1};
  engine().tweens.PunchScale(gameObject(), {0.3f, 0.3f}, 0.35f, 5, 0).OnComplete([this] { collectAble = true; });
  // An empty basket, or one tapped before a punch has completed since the last collection, still
  // plays the punch but collects nothing.
  if (!collectAble || parts.fishingSpotEconomy->goldInSpot <= 0) return;
  collectAble = false;
  parts.fishingSpotEconomy->CollectGoldInSpot();
  parts.fullEffect->SetActive(false);
  Raise(CollectFishEvent{});
  collectGold();
}

}  // namespace purrlox
