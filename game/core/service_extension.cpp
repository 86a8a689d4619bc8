// The current font applied to texts set from code.
#include "game/core/service_extension.h"

#include "engine/engine.h"
#include "engine/ui/text.h"
#include "game/core/singletons.h"
#include "game/core/language_controller.h"
#include "game/core/language_table.h"

namespace purrlox {

void UpdateFont(engine::Engine& e, engine::Text& text) {
  // SimpleSingleton only finds a controller that the scene already holds, so setting a font never
  // creates one.
  LanguageController* controller = SimpleSingleton<LanguageController>::Instance(e);
  if (controller && !controller->currentFont.empty()) text.font = controller->currentFont;
}

void UpdateFont(const engine::Component& self, engine::Text& text) { UpdateFont(self.engine(), text); }

std::string GetText(engine::Engine& e, TextName name) {
  // Unlike the font lookup, this one adds a LanguageTable object when the scene has none.
  LanguageTable* table = Singleton<LanguageTable>::Instance(e);
  return table ? table->GetText(name) : std::string();
}

std::string GetText(const engine::Component& self, TextName name) { return GetText(self.engine(), name); }

std::string FormatText(std::string_view format, std::string_view arg0, std::string_view arg1) {
  std::string out(format);
  // The marks are filled one after the other, so "{0}/{1}" with "3" and "10" becomes "3/10". Each
  // search resumes behind the inserted text, so an arg0 that itself contains "{0}" cannot loop
  // forever. A "{1}" inside arg0 is still replaced by the second pass, and an omitted arg1 erases
  // the mark.
  for (auto [mark, arg] : {std::pair{std::string_view("{0}"), arg0}, std::pair{std::string_view("{1}"), arg1}})
    for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + arg.size()))
      out.replace(at, mark.size(), arg);
  return out;
}

void SetLocalised(engine::Engine& e, engine::Text& text, TextName name) {
  text.text = GetText(e, name);
  UpdateFont(e, text);
}

}  // namespace purrlox
