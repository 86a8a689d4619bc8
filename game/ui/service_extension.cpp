// The current font applied to texts set from code.
#include "game/ui/service_extension.h"

#include "engine/engine.h"
#include "engine/ui/text.h"
#include "game/core/singletons.h"
#include "game/ui/language_controller.h"

namespace purrlox {

void UpdateFont(engine::Engine& e, engine::Text& text) {
  LanguageController* controller = SimpleSingleton<LanguageController>::Instance(e);
  if (controller && !controller->currentFont.empty()) text.font = controller->currentFont;
}

void UpdateFont(const engine::Component& self, engine::Text& text) { UpdateFont(self.engine(), text); }

}  // namespace purrlox
