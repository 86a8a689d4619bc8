// The browser build's entry: the same game window as on the desktop, driven one frame
// per animation frame of the page. The data folder is the browser's storage (mounted
// and read by web/pre.js before main runs); every finished write is copied back to it.
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <string>

#include <sstream>

#include "app/driver.h"
#include "app/game.h"
#include "app/options.h"
#include "app/window.h"
#include "engine/engine.h"
#include "engine/io/data_folder.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace {
std::unique_ptr<purrlox::WindowApp> app;

// A save is complete once the page has copied the folder to the browser's storage.
void CopyToBrowserStorage(const std::filesystem::path&) { EM_ASM({ Module.purrloxPersist(); }); }

void Frame() {
  const double start = emscripten_get_now();
  if (app && !app->Frame()) {
    emscripten_cancel_main_loop();
    app.reset();
    return;
  }
  // The page keeps the time of the first frame and the cost of the recent ones.
  EM_ASM({
    if (Module.purrloxFirstFrame === undefined) Module.purrloxFirstFrame = performance.now();
    var times = Module.purrloxFrameTimes = Module.purrloxFrameTimes || [];
    times.push($0);
    if (times.length > 600) times.shift();
  }, emscripten_get_now() - start);
}

// The browser's language, as a two-letter code ("en", "vi", "ja"...).
std::string BrowserLanguage() {
  const char* text = emscripten_run_script_string("(navigator.language || 'en').slice(0, 2).toLowerCase()");
  return text && *text ? text : "en";
}
}  // namespace

// For the page and its tests: the screen rectangle (x, y, width, height in canvas
// pixels) of the active interface object called `name`; null when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE const float* purrlox_object_rect(const char* name) {
  static float out[4];
  purrlox::Game* game = app ? app->RunningGame() : nullptr;
  if (!game || !name) return nullptr;
  for (auto& object : game->engine().scene.Objects()) {
    if (object->name != name || object->IsDestroyed() || !object->activeInHierarchy()) continue;
    if (auto* rect = engine::RectTransform::Of(*object)) {
      engine::Rect r = rect->ScreenRect();
      out[0] = r.x, out[1] = r.y, out[2] = r.w, out[3] = r.h;
      return out;
    }
  }
  return nullptr;
}

// For the page and its tests: the game state as the headless driver's `dump` prints
// it (one line of JSON; empty before the game runs). Read only: no other command.
extern "C" EMSCRIPTEN_KEEPALIVE const char* purrlox_dump() {
  static std::string line;
  line.clear();
  if (purrlox::Game* game = app ? app->RunningGame() : nullptr) {
    std::ostringstream out, err;
    purrlox::ScriptDriver driver(*game, out, err);
    if (driver.RunLine("dump", 1)) line = out.str();
  }
  return line.c_str();
}

int main() {
  engine::SetAfterWriteHook(CopyToBrowserStorage);
  purrlox::Options options;
  options.dataDir = "/data";
  options.contentDir = "/content";
  options.lang = BrowserLanguage();
  options.width = EM_ASM_INT({ return Module.purrloxCanvasSize()[0]; });
  options.height = EM_ASM_INT({ return Module.purrloxCanvasSize()[1]; });
  app = std::make_unique<purrlox::WindowApp>(options);
  std::string error;
  if (!app->Open(error)) {
    std::cerr << "purrlox: " << error << "\n";
    EM_ASM({ Module.purrloxFailed(UTF8ToString($0)); }, error.c_str());
    app.reset();
    return 1;
  }
  emscripten_set_main_loop(Frame, 0, 0);
  return 0;
}
