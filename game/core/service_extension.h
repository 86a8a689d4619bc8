// Helpers any component uses on the texts it sets from code: the current
// language's text of a key, its placeholders, and the language's font.
#pragma once
#include <string>
#include <string_view>

#include "game/core/text_name.h"

namespace engine {
class Component;
class Engine;
class Text;
}  // namespace engine

namespace purrlox {

// Sets the language controller's current font on `text`; leaves it unchanged when
// there is no controller or it has no current font.
void UpdateFont(engine::Engine& e, engine::Text& text);
// The same, for a text set by the component `self`.
void UpdateFont(const engine::Component& self, engine::Text& text);
// The text of `name` in the stored language ("" when the scene has no table).
std::string GetText(engine::Engine& e, TextName name);
std::string GetText(const engine::Component& self, TextName name);
// `format` with "{0}" replaced by `arg0` (and "{1}" by `arg1`).
std::string FormatText(std::string_view format, std::string_view arg0, std::string_view arg1 = {});
// Sets `text` to the key's text in the current font.
void SetLocalised(engine::Engine& e, engine::Text& text, TextName name);

}  // namespace purrlox
