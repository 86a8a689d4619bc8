// The desktop game window: one resizable, high-DPI aware SDL window showing the
// game, with mouse and touch as one pointer, focus and close delivered to the
// engine, and a steady frame pace. One call of Frame() is one frame, so a
// browser build can drive it from its animation frame; Run() is the desktop loop.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <future>
#include <memory>
#include <string>

#include "app/options.h"
#include "engine/audio/audio_device.h"
#include "engine/core/math.h"
#include "engine/input/pointer.h"

namespace engine {
class LateAudioDevice;
}
namespace engine::sdl {
class SdlRenderer;
}

namespace purrlox {

class Game;

class WindowApp {
 public:
  explicit WindowApp(Options options);
  ~WindowApp();
  WindowApp(const WindowApp&) = delete;
  WindowApp& operator=(const WindowApp&) = delete;

  // Opens the window and its renderer and starts the game; false with `error` set when it cannot.
  bool Open(std::string& error);
  // Handles the pending events, runs one game frame of the real elapsed time and draws it;
  // false once the window was closed (the quit has been delivered).
  bool Frame();
  // Runs frames until the window closes, capped at the game's frame rate; returns the exit status.
  int Run();
  // True while the window is minimised or hidden (nothing is drawn then).
  bool IsIdle() const { return minimised || hidden; }
  // The frame rate the desktop loop paces to now (0: nothing is drawn), from the
  // engine's target, focus, input and what is animating.
  int FrameRate() const;
  // True while the window takes keyboard and mouse input.
  bool HasInputFocus() const;
  // The game shown, once Open has succeeded.
  Game* RunningGame() { return game.get(); }

 private:
  void Handle(const SDL_Event& event);
  void QueuePointer(engine::PointerPhase phase, engine::Vec2 at);
  void Resize();
  // Hands the sound device to the game once it has opened (never waits for it).
  void TakeAudio();
  engine::Vec2 WindowToPixels(float x, float y) const;
  // A point of the drawn output in the play area's pixels.
  engine::Vec2 OutputToPlay(engine::Vec2 output) const;

  Options options;
  SDL_Window* window = nullptr;
  std::unique_ptr<engine::sdl::SdlRenderer> renderer;
  std::unique_ptr<Game> game;
  uint64_t lastCounter = 0;
  uint64_t lastInputCounter = 0;  // when input last reached the game
  bool mouseHeld = false;
  SDL_FingerID finger = 0;
  bool fingerHeld = false;
  bool minimised = false, hidden = false;
  bool closed = false;
  bool sdlStarted = false;
  // The sound device opens beside the window and the game, so the first frame does not wait for it.
  struct OpenedAudio {
    std::unique_ptr<engine::AudioDevice> device;
    std::string error;
  };
  std::future<OpenedAudio> audioOpening;
  engine::LateAudioDevice* lateAudio = nullptr;
};

// Opens the game window and runs it until closed; the exit status.
int RunWindow(const Options& options);

}  // namespace purrlox
