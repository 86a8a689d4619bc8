// Localised scene texts.
#include "game/core/language_text.h"

#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/core/singletons.h"
#include "game/core/language_table.h"
#include "game/core/service_extension.h"

namespace purrlox {

void LanguageText::OnEnable() { Refresh(); }

void LanguageText::Refresh() {
  // A switched-off language text holds a text set from code (a player's name).
  if (!enabled()) return;
  auto* text = gameObject().GetComponent<engine::Text>();
  if (!text) return;
  text->text = Singleton<LanguageTable>::Instance(engine())->GetText(textName);
  UpdateFont(*this, *text);
}

}  // namespace purrlox
