// Flies coins or gems from a point on the screen to their counters on the main
// screen, each along its own arc with a small random delay. A single instance.
#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace purrlox {

class UICollectEffect : public engine::Component {
 public:
  std::string gold = "art/ui/coin";  // particle pictures
  std::string diamond = "art/ui/gem";
  int totalGoldParticle = 10;
  int totalGemParticle = 6;
  // The counters the particles fly to, wired by its builder and checked when it wakes.
  struct Parts {
    engine::GameObject* goldTargetPosition = nullptr;
    engine::GameObject* diamondTargetPosition = nullptr;
  };
  Parts parts;
  float particleSize = 80;  // reference units
  bool bSkipDestroy = false;

  // The single, fully wired instance, or null.
  static UICollectEffect* Instance(engine::Engine& e);

  void Awake() override;
  void OnDestroy() override;

  // `totalGoldParticle` coins from `vstart` (screen pixels) to the gold counter.
  void CollectGoldEffect(engine::Vec2 vstart);
  // `totalGemParticle` gems to the gem counter.
  void CollectDiamondEffect(engine::Vec2 vstart);
  // One particle of picture `fxCollect` from `vstart` to `target` (screen pixels).
  void PlayEffect(const std::string& fxCollect, engine::Vec2 vstart, engine::Vec2 target);

  // Whether a flight from `from` to `to` (screen pixels) is mostly vertical, so its arc bows sideways.
  static bool ArcsSideways(engine::Vec2 from, engine::Vec2 to);
  // Particles in flight.
  int ActiveParticles() const { return inFlight; }

 private:
  engine::Vec2 ScreenToLocal(engine::Vec2 screen) const;
  engine::Vec2 TargetOf(const engine::GameObject& o) const;
  int inFlight = 0;
};

}  // namespace purrlox
