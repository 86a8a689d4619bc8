// The running game: one engine context with the game's scenes registered and the
// garden loaded, and the outside services created from the data folder's services
// settings. Step is the one frame entry: the window loop, the headless driver and
// a browser build all advance the game through it, so the services start and tick
// the same way everywhere.
#pragma once
#include <memory>

#include "app/options.h"
#include "engine/core/math.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
namespace services {
class ServiceHub;
}

namespace purrlox {

class Game {
 public:
  explicit Game(const Options& options);
  ~Game();

  engine::Engine& engine() { return *eng; }
  const Options& options() const { return opts; }
  // The outside services of this run; they outlive the scene.
  services::ServiceHub& services() { return *hub; }
  // Runs one frame of `dt` real seconds: the services start before the first
  // frame (headless, a pending remote fetch is waited for, so every run sees the
  // same values), then the engine frame, then the services advance by its time.
  void Step(float dt);
  // One frame of the fixed step (--dt).
  void Step() { Step(opts.dt); }
  // Runs the first frame unless a frame has run: every component has started
  // before a command or an event acts on the scene.
  void Begin();
  // Runs frames until `seconds` of game time have passed.
  void RunFor(double seconds);

  // Screen point of a world point (through the main camera).
  engine::Vec2 WorldToScreen(engine::Vec2 world) const;
  // A press and release at a screen point, delivered over the next frames.
  void Tap(engine::Vec2 screen);
  // Press at `from`, move in steps past the dead zone to `to`, release there.
  void Drag(engine::Vec2 fromScreen, engine::Vec2 toScreen);

 private:
  Options opts;
  std::unique_ptr<engine::Engine> eng;
  std::unique_ptr<services::ServiceHub> hub;  // destroyed after the engine (see ~Game)
  long long frames = 0;
};

}  // namespace purrlox
