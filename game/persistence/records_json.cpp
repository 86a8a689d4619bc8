// JSON of the saved records, field for field in declared order; reading and writing
// side by side so the two never drift apart. Reading is strict about types: a file
// whose shape is wrong is refused as a whole (the loader then moves it aside and
// takes the record from its backup) rather than half read.
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/io/json_limits.h"
#include "engine/io/json_text.h"
#include "game/persistence/mission_data.h"
#include "game/persistence/player_data.h"
#include "game/persistence/spot_data.h"

namespace purrlox {
using nlohmann::ordered_json;

namespace {
// Carries a shape fault from deep inside the readers up to Parse, whose catch turns its text into
// the caller's error string.
struct ShapeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A 32-bit integer: a JSON integer in range, or a float with an integral value in
// range (never converted when it would not fit).
int AsInt(const ordered_json& v, const char* key) {
  // nlohmann also answers true to is_number_integer for unsigned values, so the unsigned case is
  // taken first; read as int64, 18446744073709551615 would become -1 and pass the range test.
  if (v.is_number_unsigned()) {
    if (v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
      return static_cast<int>(v.get<std::uint64_t>());
  } else if (v.is_number_integer()) {
    auto n = v.get<std::int64_t>();
    if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return static_cast<int>(n);
  } else if (v.is_number_float()) {
    double d = v.get<double>();
    // These tests run before the cast because casting a double outside int's range is undefined.
    // 3.0 gives 3, while 3.5 and 3e9 fall through to the throw below.
    if (std::isfinite(d) && d == std::trunc(d) && d >= std::numeric_limits<int>::min() &&
        d <= std::numeric_limits<int>::max())
      return static_cast<int>(d);
  } else {
    throw ShapeError(std::string(key) + " is not a number");
  }
  throw ShapeError(std::string(key) + " is out of range");
}

// An absent key leaves out as it was, in this and the other Read overloads, so the caller's
// starting value serves as the default; a key that is present with the wrong type throws
// ShapeError.
void Read(const ordered_json& j, const char* key, int& out) {
  if (auto it = j.find(key); it != j.end()) out = AsInt(*it, key);
}
void Read(const ordered_json& j, const char* key, double& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_number()) throw ShapeError(std::string(key) + " is not a number");
  out = it->get<double>();
}
void Read(const ordered_json& j, const char* key, bool& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_boolean()) throw ShapeError(std::string(key) + " is not true or false");
  out = it->get<bool>();
}
void Read(const ordered_json& j, const char* key, std::string& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_string()) throw ShapeError(std::string(key) + " is not a string");
  out = it->get<std::string>();
}
void Read(const ordered_json& j, const char* key, std::vector<int>& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_array()) throw ShapeError(std::string(key) + " is not a list");
  // Gathered aside so that a bad element leaves out unchanged; one wrong entry refuses the whole
  // list.
  std::vector<int> list;
  for (const auto& v : *it) list.push_back(AsInt(v, key));
  out = std::move(list);
}
void Read(const ordered_json& j, const char* key, std::vector<std::string>& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_array()) throw ShapeError(std::string(key) + " is not a list");
  std::vector<std::string> list;
  for (const auto& v : *it) {
    if (!v.is_string()) throw ShapeError(std::string(key) + " holds a non-string");
    list.push_back(v.get<std::string>());
  }
  out = std::move(list);
}
// The list every list record must carry; `{}` is not an empty list.
const ordered_json& RequiredList(const ordered_json& j) {
  auto it = j.find("list");
  if (it == j.end()) throw ShapeError("list is missing");
  if (!it->is_array()) throw ShapeError("list is not a list");
  return *it;
}

// Shared frame of the three FromJsonText functions: fill copies fields from the parsed object into
// a record. A refused text returns false with error set and leaves record as it was; error is not
// touched on success.
template <typename T, typename Fill>
bool Parse(const std::string& text, T& record, std::string& error, Fill fill) {
  if (auto limits = engine::CheckJsonLimits(text); !limits) {
    error = limits.error();
    return false;
  }
  // With exceptions switched off, malformed text comes back as a discarded value instead of a
  // throw.
  ordered_json j = ordered_json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    error = "not JSON";
    return false;
  }
  if (!j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  try {
    // Filling a copy keeps record whole if fill throws halfway. The copy starts from the caller's
    // values, so keys missing from the text keep those.
    T fresh = record;
    fill(j, fresh);
    record = std::move(fresh);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

// Counters are kept non-negative; a negative count in a file reads as 0.
int NonNegative(int v) { return v < 0 ? 0 : v; }
}  // namespace

std::string ToJsonText(const PlayerData& r) {
  ordered_json j;
  j["level"] = r.level;
  j["currentExp"] = r.currentExp;
  j["Gold"] = SafeGold(r.Gold);  // NaN or infinity would be written as null
  j["Gem"] = r.Gem;
  j["versionData"] = r.versionData;
  // null and [] are different states: null stands for an optional that holds nothing, [] for one
  // that holds an empty list. FromJsonText keeps them apart.
  j["spotsUnlocked"] = r.spotsUnlocked ? ordered_json(*r.spotsUnlocked) : ordered_json(nullptr);
  j["catShoppingTimes"] = r.catShoppingTimes;
  j["timeX2"] = r.timeX2;
  j["boostersUnlocked"] = r.boostersUnlocked;
  j["fishingEarnLevel"] = r.fishingEarnLevel;
  j["discountShopLevel"] = r.discountShopLevel;
  // Compact output; the replace handler puts U+FFFD in place of invalid UTF-8, where the default
  // handler would throw.
  return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

bool FromJsonText(const std::string& text, PlayerData& record, std::string& error) {
  return Parse(text, record, error, [](const ordered_json& j, PlayerData& r) {
    Read(j, "level", r.level);
    Read(j, "currentExp", r.currentExp);
    Read(j, "Gold", r.Gold);
    Read(j, "Gem", r.Gem);
    Read(j, "versionData", r.versionData);
    // Three outcomes: a missing key keeps the present value, null empties the optional, and
    // otherwise the value must be a list of integers.
    if (auto it = j.find("spotsUnlocked"); it != j.end()) {
      if (it->is_null()) {
        r.spotsUnlocked.reset();
      } else {
        std::vector<int> unlocked;
        Read(j, "spotsUnlocked", unlocked);
        r.spotsUnlocked = std::move(unlocked);
      }
    }
    Read(j, "catShoppingTimes", r.catShoppingTimes);
    Read(j, "timeX2", r.timeX2);
    Read(j, "boostersUnlocked", r.boostersUnlocked);
    Read(j, "fishingEarnLevel", r.fishingEarnLevel);
    Read(j, "discountShopLevel", r.discountShopLevel);
    // Clamped after reading, so a level of -3 becomes 0 instead of refusing the file; a wrong type
    // has already thrown by now.
    r.level = NonNegative(r.level);
    r.currentExp = NonNegative(r.currentExp);
    r.Gem = NonNegative(r.Gem);
    r.Gold = SafeGold(r.Gold);
  });
}

// The board and the mission progress are written as text directly (the same bytes
// as through the value tree): every save compares them with their files.
std::string ToJsonText(const SpotDataSave& r) {
  // Key order and the lack of spaces must match a compact dump. An entry with catLevel 3 and id 7
  // gives {"list":[{"catLevel":3,"id":7,"isEgg":false}]}, and no entries give {"list":[]}.
  std::string text = "{\"list\":[";
  for (size_t i = 0; i < r.list.size(); ++i) {
    const SpotData& s = r.list[i];
    if (i) text += ',';
    text += "{\"catLevel\":" + std::to_string(s.catLevel) + ",\"id\":" + std::to_string(s.id) +
            ",\"isEgg\":" + (s.isEgg ? "true" : "false") + "}";
  }
  text += "]}";
  return text;
}

bool FromJsonText(const std::string& text, SpotDataSave& record, std::string& error) {
  return Parse(text, record, error, [](const ordered_json& j, SpotDataSave& r) {
    // The copy made by Parse still holds the caller's entries; without the clear, the file's
    // entries would be appended to them.
    r.list.clear();
    for (const auto& e : RequiredList(j)) {
      SpotData s(0, 0, false);
      // find on a non-object finds nothing, so without this test an entry such as 5 would pass as
      // the default 0, 0, false.
      if (!e.is_object()) throw ShapeError("spot entry is not an object");
      Read(e, "catLevel", s.catLevel);
      Read(e, "id", s.id);
      Read(e, "isEgg", s.isEgg);
      r.list.push_back(s);
    }
  });
}

std::string ToJsonText(const MissionDataList& r) {
  std::string text;
  text.reserve(16 + 80 * r.list.size());
  text += "{\"list\":[";
  for (size_t i = 0; i < r.list.size(); ++i) {
    const MissionData& m = r.list[i];
    if (i) text += ',';
    text += "{\"missionType\":";
    text += std::to_string(m.missionType);
    text += ",\"missionID\":";
    // missionID is the one text field, so it alone needs quoting and escaping; the numbers and
    // booleans are written as they are.
    engine::AppendJsonString(text, m.missionID);
    text += ",\"process\":";
    text += std::to_string(m.process);
    text += m.isClaimed ? ",\"isClaimed\":true}" : ",\"isClaimed\":false}";
  }
  text += "]}";
  return text;
}

bool FromJsonText(const std::string& text, MissionDataList& record, std::string& error) {
  return Parse(text, record, error, [](const ordered_json& j, MissionDataList& r) {
    r.list.clear();
    for (const auto& e : RequiredList(j)) {
      if (!e.is_object()) throw ShapeError("mission entry is not an object");
      MissionData m(0, "", 0);
      Read(e, "missionType", m.missionType);
      Read(e, "missionID", m.missionID);
      Read(e, "process", m.process);
      Read(e, "isClaimed", m.isClaimed);
      m.process = NonNegative(m.process);
      r.list.push_back(m);
    }
  });
}

}  // namespace purrlox
