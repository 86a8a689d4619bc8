// The driver's drawing commands: `screenshot FILE` writes a PNG of the current
// frame. The offscreen software renderer is put in place on first use (only in
// runs started with --render), kept on a scene object that survives scene
// loads, and from then on draws every frame like a window would.
#include <memory>

#include "app/cache_folder.h"
#include "app/commands.h"
#include "app/first_frame.h"
#include "app/play_area.h"
#include "app/game.h"
#include "engine/engine.h"
#include "engine/scene/game_object.h"

#ifdef PURRLOX_HAVE_SDL
#include "engine/backend/sdl/sdl_renderer.h"
#endif

namespace purrlox {

namespace {
#ifdef PURRLOX_HAVE_SDL
// Owns the offscreen renderer for as long as the engine lives.
class OffscreenRendererHost : public engine::Component {
 public:
  std::unique_ptr<engine::sdl::SdlRenderer> renderer;
  void OnDestroy() override {
    if (engine().renderer == renderer.get()) engine().renderer = nullptr;
  }
};

// The engine's renderer, installing the offscreen one when there is none; null on failure.
engine::RenderBackend* EnsureRenderer(Game& game, std::string& error) {
  engine::Engine& e = game.engine();
  if (e.renderer) return e.renderer;
  engine::sdl::UseHeadlessDrivers();
  auto renderer = engine::sdl::SdlRenderer::CreateOffscreen(game.options().width, game.options().height);
  if (!renderer) {
    error = "cannot create the offscreen renderer";
    return nullptr;
  }
  renderer->SetPictureFolder(CacheFolder());
  renderer->SetPlayArea(PlayArea(renderer->OutputSize()));
  engine::GameObject* o = e.scene.CreateObject("OffscreenRenderer");
  o->DontDestroyOnLoad();
  auto* host = o->AddComponent<OffscreenRendererHost>();
  host->renderer = std::move(renderer);
  e.renderer = host->renderer.get();
  return e.renderer;
}
#endif

bool Screenshot(CommandContext& c) {
  if (c.args.size() != 1) {
    c.error = "usage: screenshot FILE";
    return false;
  }
  if (!c.game.options().render) {
    c.error = "screenshot needs --render";
    return false;
  }
#ifdef PURRLOX_HAVE_SDL
  engine::RenderBackend* renderer = EnsureRenderer(c.game, c.error);
  if (!renderer) return false;
  auto* sdl = dynamic_cast<engine::sdl::SdlRenderer*>(renderer);
  if (sdl && sdl->Stats().frames == 0) renderer->Render(c.game.engine());
  SignalFirstFrame();
  if (!c.game.engine().CaptureScreenshot(c.args[0])) {
    c.error = "cannot write " + c.args[0];
    return false;
  }
  return true;
#else
  c.error = "this build has no renderer";
  return false;
#endif
}
}  // namespace

void RegisterRenderCommands() { Commands()["screenshot"] = Screenshot; }

}  // namespace purrlox
