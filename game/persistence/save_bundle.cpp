/*
 * Turns a whole saved game into one JSON text and back. Writing nests the three records' own JSON
 * beside the settings; reading checks version, records and settings in that order and gives either
 * a full SaveBundle or one error sentence. The checks throw Refused, which BundleFromJson catches,
 * so the helpers need no error returns. One key table decides which settings are gathered,
 * accepted and replaced, so a change to it affects writing, reading and applying alike. No
 * settings store is changed until ApplyBundledSettings is called with a finished bundle.
 */
#include "game/persistence/save_bundle.h"

#include <cmath>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "game/persistence/settings_keys.h"

namespace purrlox {
using nlohmann::ordered_json;

namespace {
constexpr int kMaxPlayerLevel = 9999;
constexpr int kMaxCatLevel = 30;
constexpr int kMaxSpotId = 999;
constexpr int kMaxListLength = 1000;
constexpr size_t kMaxStringLength = 256;

enum class Kind { Int, String };
// min and max bound an Int value, both ends included; for a String they are not consulted, and
// only the length limit applies.
struct KeyRule {
  const char* key;
  Kind kind;
  int min = 0;
  int max = std::numeric_limits<int>::max();
};

// The game's own keys a saved game carries. Backups of records ("BACK_UP_*") are
// rebuilt from the records, and account identities stay with the device.
const KeyRule kKeys[] = {
    {PrefKey::DayOnline, Kind::Int},
    {PrefKey::LastDateGame, Kind::String},
    {PrefKey::HighestLevelCat, Kind::Int, 0, kMaxCatLevel},
    {PrefKey::FirstBuy, Kind::Int},
    {PrefKey::QuickBuy, Kind::Int, 0, kMaxCatLevel},
    {PrefKey::RoomTutorial, Kind::Int, 0, 1},
    {PrefKey::ShopTutorial, Kind::Int, 0, 1},
    {PrefKey::X2Tutorial, Kind::Int, 0, 1},
    {PrefKey::MissionTutorial, Kind::Int, 0, 1},
    {PrefKey::Rating, Kind::Int, 0, 1},
    {PrefKey::Sound, Kind::Int, 0, 1},
    {PrefKey::Music, Kind::Int, 0, 1},
    {PrefKey::CurrentLanguage, Kind::Int, 0, 64},
    {PrefKey::NewBooster, Kind::String},
    {PrefKey::OfflineTime, Kind::String},
    {PrefKey::Story3, Kind::Int, 0, 1},
    {PrefKey::UnlockRoom, Kind::Int, 0, 1},
    {PrefKey::OfferUpgradeShow, Kind::Int},
    {PrefKey::OfferUpgradeSuccess, Kind::Int},
    {PrefKey::NumberNotation, Kind::Int, 0, 2},
    {PrefKey::ReduceMotion, Kind::Int, 0, 1},
    {PrefKey::UiScale, Kind::Int, 80, 150},
    {PrefKey::AutosaveSeconds, Kind::Int, 10, 600},
    {PrefKey::StatPlaySeconds, Kind::Int},
    {PrefKey::StatMerges, Kind::Int},
    {PrefKey::StatEggsOpened, Kind::Int},
    {PrefKey::StatGoldEarned, Kind::String},
    {PrefKey::StatBaskets, Kind::Int},
    {PrefKey::StatVideos, Kind::Int},
    {PrefKey::StatBestCat, Kind::Int, 0, kMaxCatLevel},
    {PrefKey::StatBestCatDate, Kind::String},
};

// Finds the rule for a key, or nullptr when the key is not part of a bundle. Tutorial keys are
// matched by pattern: the prefix is 9 characters, so sizes 10 and 11 allow one or two digits, as
// in Tutorial_7 or Tutorial_12. They share one rule whose key is just the prefix, so callers must
// keep using their own key, not the rule's.
const KeyRule* RuleOf(const std::string& key) {
  static const KeyRule tutorial{"Tutorial_", Kind::Int, 0, 1};
  for (const KeyRule& r : kKeys)
    if (key == r.key) return &r;
  if (key.size() > 9 && key.size() <= 11 && key.rfind("Tutorial_", 0) == 0 &&
      key.find_first_not_of("0123456789", 9) == std::string::npos)
    return &tutorial;
  return nullptr;
}

// Thrown inside the checks with the sentence the player sees.
struct Refused {
  std::string message;
};

[[noreturn]] void Refuse(const std::string& what) {
  throw Refused{"The save holds a value that is not allowed: " + what + "."};
}

// A whole number within [min, max]; JSON keeps large non-negative numbers unsigned.
bool InRange(const ordered_json& v, int64_t min, int64_t max) {
  // True for signed and unsigned integers but not for floats, so 3.0 is refused here although the
  // record reader would take it.
  if (!v.is_number_integer()) return false;
  // Above the int64 maximum the conversion below would wrap, turning 18446744073709551615 into -1.
  if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
    return false;
  int64_t n = v.get<int64_t>();
  return n >= min && n <= max;
}

// The result refers into the parsed document, which must stay alive while it is used. where is a
// prefix for the message, as in "a cat's catLevel is missing".
const ordered_json& Field(const ordered_json& object, const char* key, const std::string& where) {
  auto it = object.find(key);
  if (it == object.end()) Refuse(where + key + " is missing");
  return *it;
}

int Int(const ordered_json& object, const char* key, int min, int max, const std::string& where = "") {
  const ordered_json& v = Field(object, key, where);
  if (!v.is_number_integer()) Refuse(where + key + " is not a whole number");
  if (!InRange(v, min, max)) Refuse(where + key + " is out of range");
  return v.get<int>();
}

void String(const ordered_json& object, const char* key, const std::string& where = "") {
  const ordered_json& v = Field(object, key, where);
  // The limit counts bytes of UTF-8, not characters.
  if (!v.is_string() || v.get_ref<const std::string&>().size() > kMaxStringLength)
    Refuse(where + key + " is not a short text");
}

void Bool(const ordered_json& object, const char* key, const std::string& where) {
  if (!Field(object, key, where).is_boolean()) Refuse(where + key + " is not true or false");
}

const ordered_json& List(const ordered_json& object, const char* key, const std::string& where = "") {
  const ordered_json& v = Field(object, key, where);
  if (!v.is_array() || v.size() > kMaxListLength) Refuse(where + key + " is not a list");
  return v;
}

// Stricter than the record reader, which keeps defaults for missing keys and clamps negative
// counts: here either one refuses the save. A key made mandatory here also shuts out bundles
// written without it.
void CheckPlayer(const ordered_json& p) {
  if (!p.is_object()) Refuse("the player record");
  Int(p, "level", 0, kMaxPlayerLevel);
  Int(p, "currentExp", 0, std::numeric_limits<int>::max());
  const ordered_json& gold = Field(p, "Gold", "");
  if (!gold.is_number()) Refuse("Gold is not a number");
  double g = gold.get<double>();
  if (!std::isfinite(g)) Refuse("Gold is not a finite number");
  if (g < 0) Refuse("Gold is negative");
  Int(p, "Gem", 0, std::numeric_limits<int>::max());
  String(p, "versionData");
  const ordered_json& spots = Field(p, "spotsUnlocked", "");
  // null is valid because ToJsonText writes it for an unset optional; List would refuse it, hence
  // the separate test.
  if (!spots.is_null()) {
    if (!spots.is_array() || spots.size() > kMaxListLength) Refuse("spotsUnlocked is not a list");
    for (const auto& id : spots)
      if (!InRange(id, 0, kMaxSpotId))
        Refuse("a spot in spotsUnlocked is out of range");
  }
  for (const auto& n : List(p, "catShoppingTimes"))
    if (!InRange(n, 0, std::numeric_limits<int>::max()))
      Refuse("a purchase count is out of range");
  Int(p, "timeX2", 0, 86400);
  for (const auto& id : List(p, "boostersUnlocked"))
    if (!id.is_string() || id.get_ref<const std::string&>().size() > kMaxStringLength)
      Refuse("a booster is not a short text");
  Int(p, "fishingEarnLevel", 0, 1000);
  Int(p, "discountShopLevel", 0, 1000);
}

void CheckSpots(const ordered_json& s) {
  if (!s.is_object()) Refuse("the board record");
  std::set<int> seen;
  for (const auto& e : List(s, "list")) {
    if (!e.is_object()) Refuse("a board entry");
    Int(e, "catLevel", 0, kMaxCatLevel, "a cat's ");
    int id = Int(e, "id", 0, kMaxSpotId, "a spot's ");
    Bool(e, "isEgg", "a cat's ");
    // insert reports false for an id already present, so a second entry for spot 5 refuses the
    // save, whatever its level.
    if (!seen.insert(id).second) Refuse("two cats on one spot");
  }
}

void CheckMissions(const ordered_json& m) {
  if (!m.is_object()) Refuse("the mission record");
  for (const auto& e : List(m, "list")) {
    if (!e.is_object()) Refuse("a mission entry");
    Int(e, "missionType", 0, 1000, "a mission's ");
    String(e, "missionID", "a mission's ");
    Int(e, "process", 0, std::numeric_limits<int>::max(), "a mission's ");
    Bool(e, "isClaimed", "a mission's ");
  }
}

// Turns the checked part back into text so that the same FromJsonText that reads a single record
// also fills it here; T picks the overload. Its error text is wrapped into the Refused message.
template <typename T>
T ReadRecord(const ordered_json& j, const char* what) {
  T record;
  std::string error;
  if (!FromJsonText(j.dump(), record, error)) Refuse(std::string(what) + " (" + error + ")");
  return record;
}

ordered_json ValueJson(const engine::SettingsStore::Value& v) {
  if (auto* i = std::get_if<int>(&v)) return *i;
  if (auto* f = std::get_if<float>(&v)) return *f;
  return std::get<std::string>(v);
}
}  // namespace

bool IsBundledSettingsKey(const std::string& key) { return RuleOf(key) != nullptr; }

std::vector<std::pair<std::string, engine::SettingsStore::Value>> BundledSettings(const engine::SettingsStore& store) {
  std::vector<std::pair<std::string, engine::SettingsStore::Value>> out;
  // Keys without a rule are left out, because BundleFromJson would refuse the whole save over one
  // of them.
  for (const auto& [key, value] : store.Values())
    if (IsBundledSettingsKey(key)) out.emplace_back(key, value);
  return out;
}

std::string BundleToJson(const SaveBundle& b) {
  ordered_json j;
  j["version"] = kSaveBundleVersion;
  j["savedAt"] = b.savedAt;
  // Each record is parsed back into a value so that it nests as an object, not as a quoted string;
  // its own writer stays the one place that fixes its fields.
  j["records"] = {{"PLAYER_DATA", ordered_json::parse(ToJsonText(b.player))},
                  {"SLOT_DATA", ordered_json::parse(ToJsonText(b.spots))},
                  {"MISSION_DATA", ordered_json::parse(ToJsonText(b.missions))}};
  // Started as an object because a default value is null: an empty settings list must come out as
  // {} to be accepted on reading.
  ordered_json settings = ordered_json::object();
  for (const auto& [key, value] : b.settings) settings[key] = ValueJson(value);
  j["settings"] = std::move(settings);
  return j.dump();
}

engine::Result<SaveBundle> BundleFromJson(const std::string& text) {
  ordered_json j = ordered_json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return engine::Error{"The save is damaged: its contents are not readable."};
  try {
    auto version = j.find("version");
    if (version == j.end() || !InRange(*version, 1, std::numeric_limits<int>::max()))
      return engine::Error{"The save is damaged: it has no version."};
    // Tested before the records, since a higher version may lay them out differently, and the
    // player is told to update instead of being told of damage.
    if (version->get<int64_t>() > kSaveBundleVersion)
      return engine::Error{"This save comes from a newer version of the game; update the game to load it."};
    SaveBundle b;
    if (auto at = j.find("savedAt"); at != j.end()) {
      if (!at->is_string() || at->get_ref<const std::string&>().size() > kMaxStringLength) Refuse("savedAt");
      b.savedAt = at->get<std::string>();
    }
    const ordered_json& records = Field(j, "records", "");
    if (!records.is_object()) Refuse("records");
    const ordered_json& player = Field(records, "PLAYER_DATA", "");
    const ordered_json& spots = Field(records, "SLOT_DATA", "");
    const ordered_json& missions = Field(records, "MISSION_DATA", "");
    // The checks come before the conversion: FromJsonText would quietly turn a Gem of -5 into 0,
    // where CheckPlayer refuses it.
    CheckPlayer(player);
    CheckSpots(spots);
    CheckMissions(missions);
    b.player = ReadRecord<PlayerData>(player, "the player record");
    b.spots = ReadRecord<SpotDataSave>(spots, "the board record");
    b.missions = ReadRecord<MissionDataList>(missions, "the mission record");
    const ordered_json& settings = Field(j, "settings", "");
    if (!settings.is_object()) Refuse("settings");
    for (const auto& [key, value] : settings.items()) {
      const KeyRule* rule = RuleOf(key);
      // An unknown key refuses the whole save, so removing a key from the table shuts out bundles
      // that carry it. The message shows at most 40 bytes of the key.
      if (!rule) Refuse("the setting " + key.substr(0, 40));
      if (rule->kind == Kind::String) {
        if (!value.is_string() || value.get_ref<const std::string&>().size() > kMaxStringLength)
          Refuse("the setting " + key);
        b.settings.emplace_back(key, value.get<std::string>());
      } else {
        if (!InRange(value, rule->min, rule->max))
          Refuse("the setting " + key);
        b.settings.emplace_back(key, value.get<int>());
      }
    }
    return b;
  } catch (const Refused& r) {
    // Refused is not a std::exception, so it needs its own handler; its message is already a full
    // sentence.
    return engine::Error{r.message};
  } catch (const std::exception& e) {
    return engine::Error{std::string("The save is damaged: ") + e.what() + "."};
  }
}

void ApplyBundledSettings(const SaveBundle& bundle, engine::SettingsStore& store) {
  // Removal comes first; in the other order it would delete the values just set. A removed key
  // then reads as its getter's default, such as 1 in HighestCatUnlock.
  for (const std::string& key : store.Keys())
    if (IsBundledSettingsKey(key)) store.DeleteKey(key);
  for (const auto& [key, value] : bundle.settings) {
    if (auto* i = std::get_if<int>(&value))
      store.SetInt(key, *i);
    else if (auto* f = std::get_if<float>(&value))
      store.SetFloat(key, *f);
    else
      store.SetString(key, std::get<std::string>(value));
  }
}

}  // namespace purrlox
