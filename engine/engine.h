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
#include "engine/core/type_slot.h"
#include "engine/core/wall_clock.h"
#include "engine/events/event_bus.h"
#include "engine/input/input_system.h"
#include "engine/io/clipboard.h"
#include "engine/io/data_folder.h"
#include "engine/io/resources.h"
#include "engine/io/settings_store.h"
#include "engine/io/storage_status.h"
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
  // Reads a picture ahead of its first drawing (a loading screen's work); false when missing.
  virtual bool Preload(class Engine&, const std::string& /*picture*/) { return false; }
};

// Builds a scene's objects into the engine's scene.
using SceneBuilder = std::function<void(class Engine&)>;

// Work a background load does before it builds the scene's objects (reading
// tables, pictures, fonts). Steps run one a frame; `weight` is the step's share
// of the load, relative to the other steps and to the building itself.
struct ScenePreloadStep {
  std::string name;
  float weight = 1;
  std::function<void(class Engine&)> run;
};

class Engine {
  // Declared first so that it outlives the scene, whose components still use it as they go.
  mutable std::vector<std::shared_ptr<void>> locals;  // by TypeSlot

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
  // How the game's writes are faring (failures, back-off, the notice to show).
  StorageStatus storage;
  Resources resources;
  // The sound output: silent unless a backend installs a real one (outlives the scene).
  std::unique_ptr<AudioDevice> audio = std::make_unique<SilentAudioDevice>(time);
  Scene scene;
  InputSystem input;
  // The clipboard's text: in memory unless a backend installs the desktop's.
  std::unique_ptr<Clipboard> clipboard = std::make_unique<Clipboard>();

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

  // Scenes by name. A background load runs `preload` first, one step a frame, then
  // builds the objects (which weighs `buildWeight` in the progress).
  void RegisterScene(const std::string& name, SceneBuilder builder, std::vector<ScenePreloadStep> preload = {},
                     float buildWeight = 1);
  // Replaces the scene at once: every object not kept on load is destroyed, then the builder runs.
  bool LoadScene(const std::string& name);
  // Loads over the next frames: each frame runs one preload step, the last one
  // builds the scene. `LoadProgress()` is the weight of the work done so far (0 to 1);
  // `onDone` runs when the scene is built. False for an unknown scene.
  bool LoadSceneAsync(const std::string& name, std::function<void()> onDone = {});
  float LoadProgress() const { return asyncProgress; }
  bool IsLoading() const { return !asyncScene.empty(); }
  const std::string& ActiveSceneName() const { return activeScene; }

  void OpenURL(const std::string& url);
  // Puts `text` on the system clipboard (the last text is also kept in `clipboardText`).
  void SetClipboardText(const std::string& text);
  std::string clipboardText;
  // Writes the current frame as PNG through the renderer.
  bool CaptureScreenshot(const std::filesystem::path& file);

  // The context's registry of single instances: the component that is the one T
  // of this context (engine/scene/singleton.h reads and writes it). Code reaches it
  // through the engine it was given, never through a global, so contexts never meet.
  struct Instance {
    std::weak_ptr<GameObject> object;
    GameObject* raw = nullptr;     // valid while `object` has not expired
    Component* component = nullptr;
  };
  // Indexed by TypeSlot<T>().
  std::vector<Instance>& Instances() { return instances; }
  // The context's own T, made on first use: the state an engine system keeps between
  // calls (the interface's layers, the open popups) that belongs to no component.
  template <typename T>
  T& Local() const {
    const size_t i = TypeSlot<T>();
    if (i >= locals.size()) locals.resize(i + 1);
    auto& slot = locals[i];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

 private:
  void FinishLoad(const std::string& name);
  // Writes a changed settings store, waiting out the back-off after a failure
  // unless `always` (on quit: the last chance).
  void SaveSettings(bool always = false);
  void StepAsyncLoad();
  struct SceneEntry {
    SceneBuilder build;
    std::vector<ScenePreloadStep> preload;
    float buildWeight = 1;
  };
  std::map<std::string, SceneEntry> builders;
  std::vector<Instance> instances;
  std::string activeScene;
  std::string asyncScene;
  float asyncProgress = 0;
  size_t asyncStep = 0;
  std::function<void()> asyncDone;
};

}  // namespace engine
