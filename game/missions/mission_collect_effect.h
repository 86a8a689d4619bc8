// The reward flight of a mission claim: a handful of coins or gems burst from the
// claim button and fly to the gold or gem counter of the main screen. It sits on a
// full-screen layer above the mission screen; the counters are found by name.
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace purrlox {

class MissionCollectEffect : public engine::Component {
 public:
  std::string goldTarget = "goldText";
  std::string gemTarget = "gemText";
  std::string coinSprite = "art/ui/coin";
  std::string gemSprite = "art/ui/gem";
  int count = 6;            // pictures per flight
  float iconSize = 80;      // reference units
  float flightTime = 0.6f;  // seconds from the burst to the counter

  // Coins from the screen point `from` (pixels, origin top-left) to the gold counter.
  void CollectGoldEffect(engine::Vec2 from);
  // Gems from the screen point `from` to the gem counter.
  void CollectDiamondEffect(engine::Vec2 from);
  // Pictures currently in flight.
  int ActiveCount() const;

 private:
  void Fly(engine::Vec2 from, const std::string& target, const std::string& sprite);
  engine::GameObject* TakeIcon(const std::string& sprite);
  std::vector<engine::GameObject*> icons;
};

}  // namespace purrlox
