/*
 * Looks texts up in a shared table, asking for the language anew on each call, so a changed
 * setting shows at the next lookup without reloading.
 */
#include "game/economy/economy_texts.h"

#include "engine/engine.h"
#include "engine/io/resources.h"
#include "game/persistence/settings_keys.h"

namespace purrlox {

std::shared_ptr<const purrlox::LanguageDefine> EconomyTexts::LoadTable(const engine::Resources& resources) {
  return purrlox::LanguageDefine::Shared(resources.Root().string());
}

purrlox::MyLanguage EconomyTexts::CurrentLanguage(const engine::Engine& e) {
  if (e.settings.HasKey(PrefKey::CurrentLanguage)) {
    // The stored number is cast before it is checked; one that matches no known language falls
    // through to the device's language.
    auto stored = static_cast<purrlox::MyLanguage>(e.settings.GetInt(PrefKey::CurrentLanguage));
    if (purrlox::IsKnownLanguage(stored)) return stored;
  }
  return purrlox::LanguageForDevice(e.deviceLanguage);
}

std::string EconomyTexts::Get(const engine::Engine& e, purrlox::TextName name) const {
  if (table) {
    const std::string& text = table->GetText(name, CurrentLanguage(e));
    if (!text.empty()) return text;
  }
  return std::string(purrlox::TextNameKey(name));
}

std::string EconomyTexts::Format(const engine::Engine& e, purrlox::TextName name, const std::string& argument) const {
  std::string text = Get(e, name);
  // The search resumes behind the inserted argument, so an argument that itself contains "{0}" is
  // not replaced again and cannot loop forever.
  for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + argument.size()))
    text.replace(at, 3, argument);
  return text;
}

std::string EconomyTexts::Font(const engine::Engine& e) { return std::string(purrlox::FontName(CurrentLanguage(e))); }

}  // namespace purrlox
