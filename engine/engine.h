// The engine context: everything the running game shares (scene, time, clocks,
// random source, events, routines, tweens, settings store, data folder, resources,
// input, main-thread queue). The app creates one; every test creates its own.
// One frame is one call of Frame(), so a platform loop (or a browser's animation
// frame) drives it.
#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/silent_audio_device.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/wall_clock.h"
#include "engine/events/event_bus.h"
#include "engine/input/input_system.h"
#include "engine/io/data_folder.h"
#include "engine/io/resources.h"
#include "engine/io/settings_store.h"
#include "engine/routine/scheduler.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"

namespace engine {

class Camera;

struct EngineOptions {
  std::filesystem::path dataRoot;     // persistent data folder; empty: the default
  std::filesystem::path contentRoot;  // shipped resources; empty: the default
  uint64_t seed = 1;
  std::optional<WallTime> clockStart;  // set: a simulated wall clock starting there
  std::string deviceLanguage = "en";
  Vec2 screenSize{540, 960};
  std::string settingsFile = "settings.json";  // the settings store's file in the data folder
};

// Draws frames and captures them; the headless backend has none.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void Render(class Engine& engine) = 0;
  // Writes the last drawn frame as PNG; false when it cannot.
  virtual bool Capture(const std::filesystem::path& file) = 0;
};

// Builds a scene's objects into the engine's scene.
using SceneBuilder = std::function<void(class Engine&)>;

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const EngineOptions options;
  Time time;
  WallClock clock;
  Random random;
  EventBus events;
  RoutineScheduler routines;
  TweenManager tweens;
  MainThreadQueue mainThread;
  DataFolder data;
  SettingsStore settings;
  Resources resources;
  // The sound output: silent unless a backend installs a real one (outlives the scene).
  std::unique_ptr<AudioDevice> audio = std::make_unique<SilentAudioDevice>(time);
  Scene scene;
  InputSystem input;

  Camera* mainCamera = nullptr;
  Vec2 screenSize;
  RenderBackend* renderer = nullptr;

  // Application facts and notifications.
  std::string deviceLanguage;
  bool internetReachable = true;
  int targetFrameRate = 60;
  bool hasFocus = true;
  bool quitRequested = false;
  std::function<void(const std::string&)> openUrl;  // set by the backend; logs when unset
  std::function<void(const std::string&)> setClipboardText;  // set by the backend; logs when unset
  std::vector<std::function<void(const std::string&)>> sceneLoaded;

  // Runs one frame of `unscaledDt` real seconds.
  void Frame(float unscaledDt);
  // Delivers a focus change to every enabled component.
  void SetFocus(bool focus);
  // Delivers the quit notification to every enabled component and saves the settings store.
  void Quit();

  // Scenes by name.
  void RegisterScene(const std::string& name, SceneBuilder builder);
  // Replaces the scene at once: every object not kept on load is destroyed, then the builder runs.
  bool LoadScene(const std::string& name);
  // Loads over the next frames; `Progress()` goes from 0 to 1; `onDone` runs when loaded.
  bool LoadSceneAsync(const std::string& name, std::function<void()> onDone = {});
  float LoadProgress() const { return asyncProgress; }
  const std::string& ActiveSceneName() const { return activeScene; }

  void OpenURL(const std::string& url);
  // Puts `text` on the system clipboard (the last text is also kept in `clipboardText`).
  void SetClipboardText(const std::string& text);
  std::string clipboardText;
  // Writes the current frame as PNG through the renderer.
  bool CaptureScreenshot(const std::filesystem::path& file);

  // The most recently created engine on this thread that is still alive (used by
  // the game's static single-instance accessors).
  static Engine* Current();

  // Per-context remembered instances for the single-instance accessors.
  std::map<std::type_index, std::weak_ptr<GameObject>>& Instances() { return instances; }

 private:
  void FinishLoad(const std::string& name);
  std::map<std::string, SceneBuilder> builders;
  std::map<std::type_index, std::weak_ptr<GameObject>> instances;
  std::string activeScene;
  std::string asyncScene;
  float asyncProgress = 0;
  int asyncFrames = 0;
  std::function<void()> asyncDone;
  Engine* previousCurrent = nullptr;
};

}  // namespace engine
