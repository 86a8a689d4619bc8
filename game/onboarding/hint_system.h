// Idle hints: when the player has done nothing useful for a while, a hand points
// at a good move — a pair of cats to merge, a cat for a free fishing spot, or the
// shop (and the quick buy, before level 2) when a cat is affordable. A hint stays
// until the player acts; after each action the next hint comes 10 seconds later
// at the earliest. No hints in the room or while a tutorial or highlight runs.
#pragma once
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/core/game_events.h"

namespace engine {
class GameObject;
}

namespace purrlox {

class Cat;
class PlayerData;
class ShopUI;
class Spot;
class SpotManager;
class PointingHand;

struct HintCat {
  Cat* cat1 = nullptr;
  Cat* cat2 = nullptr;
};

class HintSystem : public engine::Component,
                   public engine::EventListener<MMAssignCatToSpotEvent>,
                   public engine::EventListener<MMMergeCatEvent>,
                   public engine::EventListener<SlideCameraEvent>,
                   public engine::EventListener<MMBuyCatEvent>,
                   public engine::EventListener<MMSwapCatEvent> {
 public:
  static constexpr float kCheckSeconds = 6;
  static constexpr float kAfterActionSeconds = 10;

  float timeCooldown = 0;
  // The hands, wired by the onboarding's builder and checked when the hints wake.
  struct Parts {
    PointingHand* hintObject = nullptr;                // the moving hand
    engine::GameObject* hintShopObject = nullptr;      // the hand on the shop button
    engine::GameObject* hintQuickBuyObject = nullptr;  // the hand on the quick-buy button
  };
  Parts parts;
  bool canHint = true;
  ShopUI* shopUI = nullptr;  // the shop's; a garden without a shop has no shop hint
  GameArea gameArea = GameArea::Yard;
  PlayerData* playerData = nullptr;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void OnMMEvent(const MMAssignCatToSpotEvent& e) override;
  void OnMMEvent(const MMMergeCatEvent& e) override;
  void OnMMEvent(const SlideCameraEvent& e) override;
  void OnMMEvent(const MMBuyCatEvent& e) override;
  void OnMMEvent(const MMSwapCatEvent& e) override;

  // The first pair of opened cats of one level in spot order (cat1 the later one), or none.
  HintCat GetHintCat() const;
  // The seated cat a fishing hint starts at: neither fishing nor in an egg, shown, and
  // the first made of those; null when there is none.
  static Cat* FirstFreeCat(const SpotManager& spots);
  void HintMerge(Cat* cat1, Cat* cat2);
  void HintFishing(Cat* cat, Spot* spot);
  void HintShop();
  // Clears any hint; the next check comes after the action cooldown.
  void SkillHint();
  // "merge", "fishing", "shop" or "" for the hint shown now.
  const char* ShownHint() const { return shown; }

 private:
  bool TutorialDone() const;
  engine::Routine AfterSlide(GameArea area);
  void FetchPlayer();
  const char* shown = "";
};

}  // namespace purrlox
