#include "engine/engine.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

namespace {
thread_local Engine* currentEngine = nullptr;
std::filesystem::path OrDefault(const std::filesystem::path& p, std::filesystem::path def) {
  return p.empty() ? std::move(def) : p;
}
WallClock MakeClock(const EngineOptions& o) { return o.clockStart ? WallClock(*o.clockStart) : WallClock(); }
}  // namespace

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
      deviceLanguage(options.deviceLanguage) {
  previousCurrent = currentEngine;
  currentEngine = this;
}

Engine::~Engine() {
  tweens.KillAll();
  scene.DestroyEverything();
  if (currentEngine == this) currentEngine = previousCurrent;
}

Engine* Engine::Current() { return currentEngine; }

void Engine::Frame(float unscaledDt) {
  time.Advance(unscaledDt);
  clock.Advance(unscaledDt);
  if (!asyncScene.empty()) {
    // Background loads take a few frames so a loading screen can show progress.
    asyncProgress = std::min(0.9f, asyncProgress + 0.3f);
    if (++asyncFrames >= 4) {
      std::string name = std::move(asyncScene);
      asyncScene.clear();
      LoadScene(name);
      asyncProgress = 1;
      if (auto done = std::move(asyncDone)) done();
    }
  }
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
  if (settings.IsDirty()) settings.Save();
}

void Engine::SetFocus(bool focus) {
  hasFocus = focus;
  scene.BroadcastFocus(focus);
  if (settings.IsDirty()) settings.Save();
}

void Engine::Quit() {
  quitRequested = true;
  scene.BroadcastQuit();
  settings.Save();
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { builders[name] = std::move(builder); }

bool Engine::LoadScene(const std::string& name) {
  auto it = builders.find(name);
  if (it == builders.end()) {
    Debug::LogError("unknown scene " + name);
    return false;
  }
  scene.UnloadAll();
  activeScene = name;
  scene.BeginBatch();
  it->second(*this);
  scene.EndBatch();
  FinishLoad(name);
  if (settings.IsDirty()) settings.Save();
  return true;
}

bool Engine::LoadSceneAsync(const std::string& name, std::function<void()> onDone) {
  if (!builders.count(name)) {
    Debug::LogError("unknown scene " + name);
    return false;
  }
  asyncScene = name;
  asyncProgress = 0;
  asyncFrames = 0;
  asyncDone = std::move(onDone);
  return true;
}

void Engine::FinishLoad(const std::string& name) {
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
