/*
 * Holds the engine's systems together and fixes their order within a frame: clocks, background
 * load, starts, queued work, input, updates, routines, tweens, late updates, drawing, end-of-frame
 * routines, destruction, saving. Scenes are registered by name as builders; a background load only
 * records the request, and later frames run its preload steps before calling the same LoadScene as
 * a direct load. Settings are written only when changed, and wait out the storage back-off unless
 * forced, as on focus changes and quit.
 */
#include "engine/engine.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

namespace {
std::filesystem::path OrDefault(const std::filesystem::path& p, std::filesystem::path def) {
  return p.empty() ? std::move(def) : p;
}
WallClock MakeClock(const EngineOptions& o) { return o.clockStart ? WallClock(*o.clockStart) : WallClock(); }
}  // namespace

// Members initialise in declaration order, so options, time and data are ready when the clock,
// routines and settings are made from them.
Engine::Engine(EngineOptions o)
    : options(std::move(o)),
      clock(MakeClock(options)),
      random(options.seed),
      routines(time),
      data(OrDefault(options.dataRoot, DataFolder::DefaultRoot())),
      settings(data.Full(options.settingsFile)),
      resources(OrDefault(options.contentRoot, Resources::DefaultRoot())),
      scene(*this),
      input(*this),
      screenSize(options.screenSize),
      deviceLanguage(options.deviceLanguage) {}

Engine::~Engine() {
  // Runs before any member is destroyed, so tweens and components end while the systems they use
  // still exist.
  tweens.KillAll();
  scene.DestroyEverything();
}

void Engine::Frame(float unscaledDt) {
  time.Advance(unscaledDt);
  clock.Advance(unscaledDt);
  if (!asyncScene.empty()) StepAsyncLoad();
  scene.RunStart();
  // Notifications from other threads come after Start, so a component started this
  // frame has subscribed before any of them reaches it.
  mainThread.Drain();
  input.Dispatch();
  scene.RunUpdate();
  routines.RunUpdatePhase();
  tweens.Update(time);
  scene.RunLateUpdate();
  if (renderer) renderer->Render(*this);
  routines.RunEndOfFramePhase();
  scene.FlushDestroyed();
  SaveSettings();
}

void Engine::SaveSettings(bool always) {
  if (!settings.IsDirty()) return;
  const double now = time.unscaledTime;
  if (!always && !storage.MayTry("settings", now)) return;
  if (auto r = settings.Save())
    storage.Succeeded("settings");
  else
    storage.Failed("settings", r.error(), now);
}

void Engine::SetFocus(bool focus) {
  hasFocus = focus;
  scene.BroadcastFocus(focus);
  SaveSettings(true);
}

void Engine::Quit() {
  quitRequested = true;
  scene.BroadcastQuit();
  SaveSettings(true);
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder, std::vector<ScenePreloadStep> preload,
                           float buildWeight) {
  builders[name] = SceneEntry{std::move(builder), std::move(preload), std::max(0.0f, buildWeight)};
}

bool Engine::LoadScene(const std::string& name) {
  auto it = builders.find(name);
  if (it == builders.end()) {
    Debug::LogError("unknown scene " + name);
    return false;
  }
  scene.UnloadAll();
  // Set before the build, so the builder already sees the new name.
  activeScene = name;
  scene.BeginBatch();
  it->second.build(*this);
  scene.EndBatch();
  FinishLoad(name);
  SaveSettings();
  return true;
}

bool Engine::LoadSceneAsync(const std::string& name, std::function<void()> onDone) {
  if (!builders.count(name)) {
    Debug::LogError("unknown scene " + name);
    return false;
  }
  // A request made while another is still loading replaces it, callback included.
  asyncScene = name;
  asyncProgress = 0;
  asyncStep = 0;
  asyncDone = std::move(onDone);
  return true;
}

// One piece of the background load: the next preload step, or, once they are all
// done, the building of the scene. The progress is the weight done over the total.
void Engine::StepAsyncLoad() {
  auto it = builders.find(asyncScene);
  if (it == builders.end()) {
    asyncScene.clear();
    return;
  }
  const SceneEntry& entry = it->second;
  float total = entry.buildWeight;
  for (const auto& step : entry.preload) total += std::max(0.0f, step.weight);
  if (asyncStep < entry.preload.size()) {
    const ScenePreloadStep& step = entry.preload[asyncStep++];
    if (step.run) step.run(*this);
    // With step weights 1 and 3 and a build weight of 1, progress is 0.2 after the first step and
    // 0.8 after the second; building brings it to 1.
    float done = 0;
    for (size_t i = 0; i < asyncStep; ++i) done += std::max(0.0f, entry.preload[i].weight);
    asyncProgress = total > 0 ? std::min(1.0f, done / total) : 1.0f;
    Debug::Log("load step " + step.name);
    return;
  }
  // The name is moved to a local so the request can be cleared first; IsLoading is then false
  // while the builder and listeners run.
  std::string name = std::move(asyncScene);
  asyncScene.clear();
  LoadScene(name);
  asyncProgress = 1;
  // Moved out before the call, so the callback can start another load with its own.
  if (auto done = std::move(asyncDone)) done();
}

void Engine::FinishLoad(const std::string& name) {
  // Iterates over a copy, so a listener may add or remove listeners without breaking the loop.
  auto listeners = sceneLoaded;
  for (auto& l : listeners) l(name);
}

void Engine::OpenURL(const std::string& url) {
  if (openUrl)
    openUrl(url);
  else
    Debug::Log("open url " + url);
}

void Engine::SetClipboardText(const std::string& text) {
  clipboardText = text;
  if (setClipboardText)
    setClipboardText(text);
  else
    Debug::Log("clipboard " + text);
}

bool Engine::CaptureScreenshot(const std::filesystem::path& file) { return renderer && renderer->Capture(file); }

}  // namespace engine
