// The localised texts and the font of the economy's screens (booster rows, the
// booster window, the boost countdown), read from the shipped localisation table
// in the language the player chose ("CurrentLanguage"; the device's on a first start).
#pragma once
#include <memory>
#include <string>

#include "game/core/language_define.h"

namespace engine {
class Engine;
class Resources;
}  // namespace engine

namespace purrlox {

class EconomyTexts {
 public:
  explicit EconomyTexts(std::shared_ptr<const purrlox::LanguageDefine> table = nullptr) : table(std::move(table)) {}

  // Loads the localisation table from the content folder of `resources`.
  static std::shared_ptr<const purrlox::LanguageDefine> LoadTable(const engine::Resources& resources);
  // The language the texts are shown in.
  static purrlox::MyLanguage CurrentLanguage(const engine::Engine& e);

  // The text of `name`; its key spelling when no table is loaded or the text is empty.
  std::string Get(const engine::Engine& e, purrlox::TextName name) const;
  // The text of `name` with "{0}" replaced by `argument`.
  std::string Format(const engine::Engine& e, purrlox::TextName name, const std::string& argument) const;
  // The font name of the current language.
  static std::string Font(const engine::Engine& e);

 private:
  std::shared_ptr<const purrlox::LanguageDefine> table;
};

}  // namespace purrlox
