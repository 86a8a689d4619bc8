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

void Basket::Start() {
  spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!fishingSpotEconomy)
    if (auto* parent = gameObject().Parent()) fishingSpotEconomy = parent->GetComponentInParent<FishingSpotEconomy>();
  if (fullText) fullText->SetActive(false);
}

void Basket::OnEnable() {
  if (fishingSpotEconomy) {
    fishingSpotEconomy->OnCoinChange.Remove(this);
    fishingSpotEconomy->OnCoinChange.Add(this, [this](double gold) { OnGoldChange(gold); });
  }
  Reset();
}

void Basket::OnDisable() {
  if (fishingSpotEconomy) fishingSpotEconomy->OnCoinChange.Remove(this);
  SettleBounce();
}

void Basket::SetLevel(int level) {
  currentLevel = level;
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
  const double capacity = fishingSpotEconomy ? fishingSpotEconomy->GetMaxGold() : 0;
  if (newGold >= capacity) {
    SetLevel(4);
    if (fullEffect) fullEffect->SetActive(true);
    if (fullText) fullText->SetActive(true);
    return;
  }
  if (fullEffect) fullEffect->SetActive(false);
  if (fullText) fullText->SetActive(false);
  if (spriteRenderer) spriteRenderer->color = engine::Color{};
  const float ratio = static_cast<float>(newGold / capacity);
  if (ratio <= 0.25f)
    SetLevel(1);
  else if (ratio <= 0.5f)
    SetLevel(2);
  else if (ratio <= 0.75f)
    SetLevel(3);

  SettleBounce();
  restPosition = transform().localPosition;
  bouncing = true;
  bounce = engine().tweens.PunchPosition(gameObject(), {0, 0.1f}, 0.5f, 6, 0.7f);
  bounce.OnComplete([this] { bouncing = false; });
}

void Basket::Reset() {
  if (!spriteRenderer) spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
  if (!spriteRenderer) return;
  spriteRenderer->color = engine::Color{};
  SetLevel(0);
  if (fullEffect) fullEffect->SetActive(false);
  if (fullText) fullText->SetActive(false);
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
  engine().tweens.KillTarget(&gameObject());
  transform().localScale = {1, 1};
  engine().tweens.PunchScale(gameObject(), {0.3f, 0.3f}, 0.35f, 5, 0).OnComplete([this] { collectAble = true; });
  if (!collectAble || !fishingSpotEconomy || fishingSpotEconomy->goldInSpot <= 0) return;
  collectAble = false;
  fishingSpotEconomy->CollectGoldInSpot();
  if (fullEffect) fullEffect->SetActive(false);
  Raise(CollectFishEvent{});
  collectGold();
}

}  // namespace purrlox
