// The localisation table: one text per key for each of the eight languages, read
// from content/text/<code>.json. Each language shows its own texts, in its font.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "game/core/my_language.h"
#include "game/core/text_name.h"

namespace purrlox {

class LanguageDefine {
 public:
  using TextArray = std::array<std::string, textNameCount>;

  // The file in `<contentDir>/text/` that holds the language's texts ("en.json", ...);
  // "" outside 0 to 7.
  static std::string_view TextFileName(MyLanguage language);

  // Reads all eight text files from `<contentDir>/text/`, replacing what was loaded
  // before. A missing or damaged file, a missing key or a text that is not a string
  // logs one line per file and leaves those texts empty. True when every file held
  // a text for every key.
  bool Load(const std::string& contentDir);
  // The table of `contentDir`, parsed once and shared by everyone who shows texts.
  static std::shared_ptr<const LanguageDefine> Shared(const std::string& contentDir);

  // The text of `name` shown in `language` (the English text where that language's
  // file has none), and "" for a value outside 0 to 7 or a value that is not a key.
  // Placeholders such as "{0}" are left for the caller.
  const std::string& GetText(TextName name, MyLanguage language) const;

 private:
  TextArray& Texts(MyLanguage language);
  const TextArray& Texts(MyLanguage language) const;

  TextArray EnglishText;
  TextArray ThailandText;
  TextArray KoreanText;
  TextArray ChineText;
  TextArray VietnamText;
  TextArray JapaText;
  TextArray PortugeText;
  TextArray RussiaText;
};

}  // namespace purrlox
