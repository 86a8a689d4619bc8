// The game's languages as stored under "CurrentLanguage", the font asset each one
// is drawn with, and the language picked from the device on the first start.
#pragma once
#include <cstdint>
#include <string_view>

namespace purrlox {

enum class MyLanguage : int32_t {
  ENGLISH = 0,
  THAILAND = 1,
  KOREAN = 2,
  CHINESE = 3,
  VIETNAMESE = 4,
  RUSSIAN = 5,
  JAPANESE = 6,
  PORTUGUESE = 7,
};

inline constexpr int32_t myLanguageCount = 8;

// True for the stored values 0 to 7.
bool IsKnownLanguage(MyLanguage language);

// The member's name ("ENGLISH", "VIETNAMESE", ...) for log lines; "" outside 0 to 7.
std::string_view MyLanguageName(MyLanguage language);

// The font asset the language's texts use: "ENFont", "THFOnt", "KRFont", "VIFont" or
// "RUFont"; languages without a font of their own (and unknown values) use "ENFont".
std::string_view FontName(MyLanguage language);

// The language chosen on the first start for a device language given as a language
// tag or locale ("vi", "ja-JP", "zh-Hans", "pt_BR.UTF-8"); ENGLISH for anything else.
MyLanguage LanguageForDevice(std::string_view deviceLanguage);

}  // namespace purrlox
