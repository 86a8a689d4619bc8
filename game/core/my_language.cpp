// Language names, fonts and the first-start choice.
#include "game/core/my_language.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace purrlox {

namespace {

constexpr std::array<std::string_view, myLanguageCount> languageNames = {
    "ENGLISH", "THAILAND", "KOREAN", "CHINESE", "VIETNAMESE", "RUSSIAN", "JAPANESE", "PORTUGUESE",
};

// Primary language subtags, in the order the first start tests them.
constexpr std::array<std::pair<std::string_view, MyLanguage>, 7> deviceLanguages = {{
    {"ja", MyLanguage::JAPANESE},
    {"ko", MyLanguage::KOREAN},
    {"ru", MyLanguage::RUSSIAN},
    {"pt", MyLanguage::PORTUGUESE},
    {"zh", MyLanguage::CHINESE},
    {"vi", MyLanguage::VIETNAMESE},
    {"th", MyLanguage::THAILAND},
}};

}  // namespace

bool IsKnownLanguage(MyLanguage language) {
  const auto value = static_cast<int32_t>(language);
  return value >= 0 && value < myLanguageCount;
}

std::string_view MyLanguageName(MyLanguage language) {
  if (!IsKnownLanguage(language)) return {};
  return languageNames[static_cast<std::size_t>(language)];
}

std::string_view FontName(MyLanguage language) {
  switch (language) {
    case MyLanguage::THAILAND: return "THFOnt";
    case MyLanguage::KOREAN:
    case MyLanguage::JAPANESE:
    case MyLanguage::CHINESE: return "KRFont";  // the CJK font: the Latin one has no Chinese characters
    case MyLanguage::VIETNAMESE: return "VIFont";
    case MyLanguage::RUSSIAN: return "RUFont";
    default: return "ENFont";
  }
}

MyLanguage LanguageForDevice(std::string_view deviceLanguage) {
  // The primary subtag ends at the region ("-", "_"), encoding (".") or modifier ("@").
  std::string primary;
  for (char c : deviceLanguage) {
    if (c == '-' || c == '_' || c == '.' || c == '@') break;
    primary += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  for (const auto& [code, language] : deviceLanguages) {
    if (primary == code) return language;
  }
  return MyLanguage::ENGLISH;
}

}  // namespace purrlox
