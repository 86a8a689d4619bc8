// The short pooled board effects: dust when a cat lands on a spot, a star burst
// for a merge, sparkles for an egg opening and a burst of coins for a payout. Each
// is a small ring of pictures moved by an animator that restarts whenever the pool
// shows the effect again, and hides itself when it has played.
#pragma once
#include <memory>
#include <string>

#include "engine/scene/scene.h"

namespace purrlox {

struct EffectLook {
  std::string name;        // object name
  std::string controller;  // animator resource in content/anim/
  std::string particle;    // picture of each ring particle p0..
  int count = 0;
  float particleSize = 0.5f;
  std::string flash;       // picture of the centre particle "c"; empty for none
  float flashSize = 1;
  float seconds = 0.6f;    // shown this long, then handed back to its pool
};

// The four looks: drop, merge, egg opening and coin burst.
EffectLook DropEffect();
EffectLook MergeEffect();
EffectLook UnlockEffect();
EffectLook CoinEffect();

// A pool template that builds `look`.
std::shared_ptr<engine::Prefab> EffectPrefab(const EffectLook& look);

}  // namespace purrlox
