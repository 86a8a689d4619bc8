// The basket of a fishing spot: shows how full it is in five looks (empty, up to a
// quarter, half, three quarters, full with a marker) and pays out when tapped. The
// tap punches the basket; a second tap while that punch plays pays nothing.
#pragma once
#include <array>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/parts.h"
#include "engine/tween/tween.h"
#include "game/board/callback_list.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace purrlox {

class FishingSpotEconomy;

class Basket : public engine::Component {
 public:
  // Picture resource names: 0 empty, 1 up to a quarter, 2 up to half, 3 up to three quarters, 4 full.
  std::array<std::string, 5> basketImagesLevel;
  // The basket's marks and the spot's economy it shows, wired by its builder.
  struct Parts {
    FishingSpotEconomy* fishingSpotEconomy = nullptr;
    engine::GameObject* fullEffect = nullptr;
    engine::GameObject* fullText = nullptr;
  };
  Parts parts;
  CallbackList<> collectGold;  // the player emptied the basket
  bool collectAble = true;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  bool HandlesPointer() const override { return true; }
  void OnPointerClick(const engine::PointerEvent& e) override;

  // Updates the look for `newGold` in the basket and gives it a little bounce.
  void OnGoldChange(double newGold);
  // Back to the empty look.
  void Reset();
  // A coin burst from the CollectCoin pool at the basket.
  void ShowCollectCoinEffect();
  // The picture index shown now (0..4).
  int CurrentLevel() const { return currentLevel; }
  // True when every part is wired (checked, and a missing one logged, once).
  bool HasParts();

 private:
  void SetLevel(int level);
  void SettleBounce();
  engine::SpriteRenderer* spriteRenderer = nullptr;
  engine::Tween bounce;
  engine::Vec2 restPosition{};
  bool bouncing = false;
  int currentLevel = 0;
  engine::PartsOnce partsCheck;
};

}  // namespace purrlox
