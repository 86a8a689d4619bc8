#include "app/window.h"

#include <algorithm>
#include <iostream>

#include "app/cache_folder.h"
#include "app/game.h"
#include "app/play_area.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_clipboard.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/core/frame_pace.h"
#include "engine/audio/late_audio_device.h"
#include "engine/core/log.h"
#include "engine/engine.h"

namespace purrlox {

namespace {
// A frame never advances the game by more than this (after a stall or a drag of the window).
constexpr float kMaxFrameSeconds = 0.25f;
// While minimised or hidden the loop wakes this often: the idle game keeps earning, cheaply.
constexpr Uint32 kIdleSleepMs = 100;

bool IsWebUrl(const std::string& url) { return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0; }
}  // namespace

WindowApp::WindowApp(Options o) : options(std::move(o)) {}

WindowApp::~WindowApp() {
  // A device still opening is waited for, so it closes before SDL does.
  if (audioOpening.valid()) audioOpening.get();
  game.reset();
  renderer.reset();
  if (window) SDL_DestroyWindow(window);
  if (sdlStarted) SDL_Quit();
}

bool WindowApp::Open(std::string& error) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start SDL: ") + SDL_GetError();
    return false;
  }
  sdlStarted = true;
  // Sound opens on its own thread while the window, renderer and game are made (a
  // browser build without threads opens it after the first frame); the game plays
  // on a stand-in until then. Without a sound card the game stays silent.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  audioOpening = std::async(std::launch::deferred, [] {
    OpenedAudio out;
    out.device = engine::sdl::SdlAudio::Open(out.error);
    return out;
  });
#else
  audioOpening = std::async(std::launch::async, [] {
    OpenedAudio out;
    out.device = engine::sdl::SdlAudio::Open(out.error);
    SDL_TLSCleanup();  // SDL's per-thread data (its error text) goes with this thread, which SDL did not make
    return out;
  });
#endif
  // Without a display SDL falls back to drivers that draw nowhere; a window game then has nothing to show.
  // A driver chosen on purpose (SDL_VIDEODRIVER) is left alone.
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string video = driver ? driver : "";
  const bool chosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
  if (!chosen && (video.empty() || video == "offscreen" || video == "dummy" || video == "evdev")) {
    error = "no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?); use --headless to run without one";
    return false;
  }
  window = SDL_CreateWindow("Purrlox", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window, 200, 240);
  renderer = engine::sdl::SdlRenderer::CreateForWindow(window);
  if (!renderer) {
    error = "cannot draw into the window";
    return false;
  }
  renderer->SetPictureFolder(CacheFolder());
  // The game starts at the drawable size, so a high-DPI screen gets all its pixels.
  engine::Vec2 pixels = renderer->OutputSize();
  Options gameOptions = options;
  gameOptions.width = static_cast<int>(pixels.x);
  gameOptions.height = static_cast<int>(pixels.y);
  gameOptions.loading = true;  // a player's game opens on the loading screen
  game = std::make_unique<Game>(gameOptions);
  renderer->SetPlayArea(PlayArea(pixels));
  engine::Engine& e = game->engine();
  e.renderer = renderer.get();
  e.clipboard = std::make_unique<engine::sdl::SdlClipboard>();
  auto late = std::make_unique<engine::LateAudioDevice>(e.time);
  lateAudio = late.get();
  e.audio = std::move(late);
  e.openUrl = [](const std::string& url) {
    // Only web pages are handed to the desktop, never other schemes a handler might run.
    if (!IsWebUrl(url)) {
      engine::Debug::LogWarning("not opening a non-web URL: " + url);
      return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) engine::Debug::LogWarning(std::string("cannot open URL: ") + SDL_GetError());
  };
  e.setClipboardText = [](const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) engine::Debug::LogWarning(std::string("clipboard: ") + SDL_GetError());
  };
  lastCounter = lastInputCounter = SDL_GetPerformanceCounter();
  return true;
}

engine::Vec2 WindowApp::WindowToPixels(float x, float y) const {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window, &ww, &wh);
  const engine::Vec2 out = renderer->OutputSize();
  return OutputToPlay({x * out.x / std::max(1, ww), y * out.y / std::max(1, wh)});
}

engine::Vec2 WindowApp::OutputToPlay(engine::Vec2 output) const {
  const engine::Rect play = PlayArea(renderer->OutputSize());
  return {output.x - play.x, output.y - play.y};
}

void WindowApp::TakeAudio() {
  if (!audioOpening.valid() || audioOpening.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return;
  OpenedAudio opened = audioOpening.get();
  if (opened.device) {
    const int moved = lateAudio->Attach(std::move(opened.device));
    engine::Debug::LogDebug("sound device open; " + std::to_string(moved) + " looping voices moved to it");
  } else {
    engine::Debug::LogWarning(opened.error);
  }
}

void WindowApp::Resize() {
  engine::Engine& e = game->engine();
  engine::Vec2 pixels = renderer->OutputSize();
  if (pixels.x < 1 || pixels.y < 1) return;
  const engine::Rect play = PlayArea(pixels);
  renderer->SetPlayArea(play);
  // The garden's crop camera fits the view to the new shape.
  e.screenSize = {play.w, play.h};
}

void WindowApp::QueuePointer(engine::PointerPhase phase, engine::Vec2 at) {
  // Input reaching the game keeps the full frame rate a while.
  lastInputCounter = SDL_GetPerformanceCounter();
  game->engine().input.QueuePointer(phase, at);
}

void WindowApp::Handle(const SDL_Event& ev) {
  engine::Engine& e = game->engine();
  using engine::PointerPhase;
  switch (ev.type) {
    case SDL_QUIT:
      closed = true;
      break;
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: Resize(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          lastInputCounter = SDL_GetPerformanceCounter();
          if (!e.hasFocus) e.SetFocus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST: if (e.hasFocus) e.SetFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: minimised = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: minimised = false; break;
        case SDL_WINDOWEVENT_HIDDEN: hidden = true; break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED: hidden = false; break;
        case SDL_WINDOWEVENT_CLOSE: closed = true; break;
        default: break;
      }
      break;
    // Touch also arrives as synthetic mouse events; those are left out, the finger events count.
    case SDL_MOUSEBUTTONDOWN:
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || fingerHeld) break;
      mouseHeld = true;
      QueuePointer(PointerPhase::Down, WindowToPixels(ev.button.x, ev.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld) break;
      QueuePointer(PointerPhase::Move, WindowToPixels(ev.motion.x, ev.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT || !mouseHeld) break;
      mouseHeld = false;
      QueuePointer(PointerPhase::Up, WindowToPixels(ev.button.x, ev.button.y));
      break;
    case SDL_MOUSEWHEEL: {
      if (ev.wheel.which == SDL_TOUCH_MOUSEID || ev.wheel.y == 0) break;
      int mx = 0, my = 0;
      SDL_GetMouseState(&mx, &my);
      // Rolling the wheel towards the player (negative y) moves down a list.
      float notches = static_cast<float>(ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? ev.wheel.y : -ev.wheel.y);
      e.input.QueueScroll(WindowToPixels(static_cast<float>(mx), static_cast<float>(my)), notches);
      lastInputCounter = SDL_GetPerformanceCounter();
      break;
    }
    case SDL_KEYDOWN:
      if (ev.key.repeat) break;
      lastInputCounter = SDL_GetPerformanceCounter();
      switch (ev.key.keysym.sym) {
        case SDLK_ESCAPE: case SDLK_AC_BACK: e.input.QueueKey(engine::Key::Escape); break;
        case SDLK_RETURN: case SDLK_KP_ENTER: e.input.QueueKey(engine::Key::Return); break;
        case SDLK_SPACE: {
          // Space acts where the mouse points, so the pointer follows it first.
          int mx = 0, my = 0;
          SDL_GetMouseState(&mx, &my);
          QueuePointer(PointerPhase::Move, WindowToPixels(static_cast<float>(mx), static_cast<float>(my)));
          e.input.QueueKey(engine::Key::Space);
          break;
        }
        case SDLK_s: e.input.QueueKey(engine::Key::S); break;
        case SDLK_m: e.input.QueueKey(engine::Key::M); break;
        case SDLK_r: e.input.QueueKey(engine::Key::R); break;
        default: break;
      }
      break;
    case SDL_FINGERDOWN:
      if (fingerHeld || mouseHeld) break;
      fingerHeld = true;
      finger = ev.tfinger.fingerId;
      QueuePointer(PointerPhase::Down, OutputToPlay(engine::Vec2::Scale({ev.tfinger.x, ev.tfinger.y}, renderer->OutputSize())));
      break;
    case SDL_FINGERMOTION:
      if (!fingerHeld || ev.tfinger.fingerId != finger) break;
      QueuePointer(PointerPhase::Move, OutputToPlay(engine::Vec2::Scale({ev.tfinger.x, ev.tfinger.y}, renderer->OutputSize())));
      break;
    case SDL_FINGERUP:
      if (!fingerHeld || ev.tfinger.fingerId != finger) break;
      fingerHeld = false;
      QueuePointer(PointerPhase::Up, OutputToPlay(engine::Vec2::Scale({ev.tfinger.x, ev.tfinger.y}, renderer->OutputSize())));
      break;
    default: break;
  }
}

bool WindowApp::Frame() {
  if (closed || !game) return false;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) Handle(ev);
  engine::Engine& e = game->engine();
  if (closed) {
    // Closing the window is leaving the game, as on a phone: focus goes first.
    if (e.hasFocus) e.SetFocus(false);
    e.Quit();
    return false;
  }
  uint64_t now = SDL_GetPerformanceCounter();
  float dt = static_cast<float>(now - lastCounter) / static_cast<float>(SDL_GetPerformanceFrequency());
  lastCounter = now;
  // Nothing is drawn while the window cannot be seen; the game still runs.
  e.renderer = IsIdle() ? nullptr : renderer.get();
  game->Step(std::clamp(dt, 0.0f, kMaxFrameSeconds));
  TakeAudio();
  if (e.quitRequested) return false;
  return true;
}

bool WindowApp::HasInputFocus() const {
  return window && (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

int WindowApp::FrameRate() const {
  const engine::Engine& e = game->engine();
  engine::FramePaceState state;
  state.visible = !IsIdle();
  state.focused = HasInputFocus();
  state.pointerHeld = mouseHeld || fingerHeld;
  state.animating = e.tweens.AnyMoving();
  state.secondsSinceInput = static_cast<double>(SDL_GetPerformanceCounter() - lastInputCounter) /
                            static_cast<double>(SDL_GetPerformanceFrequency());
  return engine::PacedFrameRate(e.targetFrameRate, state);
}

int WindowApp::Run() {
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  while (true) {
    uint64_t start = SDL_GetPerformanceCounter();
    if (!Frame()) break;
    int fps = FrameRate();
    if (fps <= 0) {
      SDL_Delay(kIdleSleepMs);
      continue;
    }
    // Vsync paces most displays; the cap holds the paced rate (and a vsync-less display).
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(frequency);
    double left = 1.0 / fps - spent;
    if (left > 0.002) SDL_Delay(static_cast<Uint32>(left * 1000));
  }
  // Quitting while the last save failed is not a clean exit.
  return game && game->engine().storage.Failing() ? kExitSaveFailed : 0;
}

int RunWindow(const Options& options) {
  WindowApp app(options);
  std::string error;
  if (!app.Open(error)) {
    std::cerr << "purrlox: " << error << "\n";
    return 1;
  }
  return app.Run();
}

}  // namespace purrlox
