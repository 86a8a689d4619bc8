/*
 * Fills one text array per language from JSON files and answers lookups by key and language.
 * Shared hands out one table per content folder and calls Load when no live table exists; Load
 * clears each array and has LoadFile fill it. Problems in a file are logged and leave gaps rather
 * than stopping the load, and GetText covers those gaps at lookup time.
 */
#include <map>
#include <mutex>
// Loading and looking up the localisation table.
#include "game/core/language_define.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/log.h"
#include "engine/io/data_folder.h"

namespace purrlox {

namespace {

// Indexed by the MyLanguage value, so the order must follow the enum: KOREAN is 2 and gives
// "ko.json".
constexpr std::array<std::string_view, myLanguageCount> textFileNames = {
    "en.json", "th.json", "ko.json", "zh.json", "vi.json", "ru.json", "ja.json", "pt.json",
};

// GetText returns a reference, so its empty answer needs an object that outlives the call.
const std::string emptyText;

// Joins the keys of a problem list for a log line.
void AppendKey(std::string& list, std::string_view key) {
  if (!list.empty()) list += ", ";
  list += key;
}

// Fills `texts` from one file; logs one line per kind of problem and returns false
// when any key is left without a text.
bool LoadFile(const std::filesystem::path& path, LanguageDefine::TextArray& texts) {
  const std::string fileName = path.filename().string();
  auto contents = engine::ReadFile(path);
  if (!contents) {
    engine::Debug::Log("Text file not read: " + path.string() + " (" + contents.error() + ")");
    return false;
  }
  // A key written twice is a slip in the file (only the last one would show): it is named.
  std::set<std::string> seen;
  std::string repeated;
  // The parsed object keeps a single value per key, so repeats can only be noticed during parsing.
  // Depth 1 limits the check to keys of the outermost object, and returning true keeps every
  // parsed element.
  const nlohmann::json::parser_callback_t noteRepeats = [&](int depth, nlohmann::json::parse_event_t event,
                                                            nlohmann::json& parsed) {
    if (depth == 1 && event == nlohmann::json::parse_event_t::key && parsed.is_string() &&
        !seen.insert(parsed.get<std::string>()).second)
      AppendKey(repeated, parsed.get<std::string>());
    return true;
  };
  // The false turns exceptions off: malformed JSON comes back as a discarded value, which is
  // tested below.
  const auto json = nlohmann::json::parse(contents.value(), noteRepeats, false);
  if (!repeated.empty()) engine::Debug::Log("Text keys written twice in " + fileName + ": " + repeated);
  if (json.is_discarded() || !json.is_object()) {
    engine::Debug::Log("Text file is not a JSON object of texts: " + path.string());
    return false;
  }
  std::string missing;
  for (std::size_t i = 0; i < textNameCount; ++i) {
    const auto entry = json.find(textNameKeys[i]);
    if (entry == json.end() || !entry->is_string()) {
      AppendKey(missing, textNameKeys[i]);
      continue;
    }
    // An empty string counts as present here and is not logged as missing, though GetText still
    // replaces it with the English text.
    texts[i] = entry->get<std::string>();
  }
  std::string unknown;
  // Unknown keys are only logged; they do not make the file count as incomplete.
  for (const auto& [key, value] : json.items()) {
    if (!TextNameFromKey(key)) AppendKey(unknown, key);
  }
  if (!unknown.empty()) engine::Debug::Log("Unknown text keys in " + fileName + ": " + unknown);
  if (!missing.empty()) {
    engine::Debug::Log("Texts missing in " + fileName + ": " + missing);
    return false;
  }
  return true;
}

}  // namespace

std::string_view LanguageDefine::TextFileName(MyLanguage language) {
  if (!IsKnownLanguage(language)) return {};
  return textFileNames[static_cast<std::size_t>(language)];
}

bool LanguageDefine::Load(const std::string& contentDir) {
  const std::filesystem::path textDir = std::filesystem::path(contentDir) / "text";
  bool complete = true;
  for (int32_t value = 0; value < myLanguageCount; ++value) {
    const auto language = static_cast<MyLanguage>(value);
    TextArray& texts = Texts(language);
    // Cleared first so that a file that fails to load, or lacks a key, does not keep texts from an
    // earlier Load.
    texts.fill(std::string());
    if (!LoadFile(textDir / TextFileName(language), texts)) complete = false;
  }
  return complete;
}

// The reference points into this table, so it is valid only while the table lives. If the English
// text is empty too, the result is empty.
const std::string& LanguageDefine::GetText(TextName name, MyLanguage language) const {
  const auto index = static_cast<int32_t>(name);
  if (!IsKnownLanguage(language) || index < 0 || static_cast<std::size_t>(index) >= textNameCount) {
    return emptyText;
  }
  const TextArray& texts = Texts(language);
  const std::string& text = texts[static_cast<std::size_t>(index)];
  // A text a language's file lacks falls back to English rather than showing nothing.
  return text.empty() ? EnglishText[static_cast<std::size_t>(index)] : text;
}

LanguageDefine::TextArray& LanguageDefine::Texts(MyLanguage language) {
  switch (language) {
    case MyLanguage::THAILAND: return ThailandText;
    case MyLanguage::KOREAN: return KoreanText;
    case MyLanguage::CHINESE: return ChineText;
    case MyLanguage::VIETNAMESE: return VietnamText;
    case MyLanguage::RUSSIAN: return RussiaText;
    case MyLanguage::JAPANESE: return JapaText;
    case MyLanguage::PORTUGUESE: return PortugeText;
    default: return EnglishText;
  }
}

const LanguageDefine::TextArray& LanguageDefine::Texts(MyLanguage language) const {
  // Reuses the switch of the other overload; the cast is harmless because that overload only picks
  // an array and modifies nothing.
  return const_cast<LanguageDefine*>(this)->Texts(language);
}

// The map holds weak pointers, so a table is freed with its last holder and the next call reads
// the files again. The lock is held through Load, which makes a simultaneous caller wait for the
// finished table instead of parsing a second one. An incomplete table is shared as well.
std::shared_ptr<const LanguageDefine> LanguageDefine::Shared(const std::string& contentDir) {
  static std::mutex mutex;
  static std::map<std::string, std::weak_ptr<const LanguageDefine>> tables;
  std::lock_guard<std::mutex> lock(mutex);
  if (auto held = tables[contentDir].lock()) return held;
  auto table = std::make_shared<LanguageDefine>();
  table->Load(contentDir);
  tables[contentDir] = table;
  return table;
}

}  // namespace purrlox
