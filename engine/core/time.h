// Frame time, as the frame loop sees it. `deltaTime` is scaled by `timeScale`;
// the unscaled values ignore it (used by real-time waits and tweens).
#pragma once
#include <cstdint>

namespace engine {

struct Time {
  float deltaTime = 0;          // seconds of game time this frame (scaled)
  float unscaledDeltaTime = 0;  // seconds of real time this frame
  float timeScale = 1;
  double time = 0;                 // game time since start (scaled)
  double unscaledTime = 0;         // real time since start
  double realtimeSinceStartup = 0; // same as unscaledTime; named as the game logic expects
  uint64_t frameCount = 0;

  // Advances by one frame of `unscaledDt` real seconds.
  void Advance(float unscaledDt) {
    unscaledDeltaTime = unscaledDt;
    deltaTime = unscaledDt * timeScale;
    time += deltaTime;
    unscaledTime += unscaledDt;
    realtimeSinceStartup = unscaledTime;
    ++frameCount;
  }
};

}  // namespace engine
