// Helpers any component uses on the texts it sets from code: the current
// language's font.
#pragma once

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

}  // namespace purrlox
