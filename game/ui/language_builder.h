// Builds the localisation part of the garden scene: the language controller (once
// per game; it survives reloads of the garden), the localisation table object
// "LanguageDefine", and the hidden language popup "languagePopup" on its own
// canvas, with one choice "languageBtn<value>" per language and the close button
// "languageCloseBtn".
#pragma once

namespace engine {
class Engine;
}

namespace purrlox {

struct GardenParts;

// Adds the localisation objects to the scene being built.
void BuildLanguage(engine::Engine& engine, GardenParts& parts);

}  // namespace purrlox
