// JSON of the saved records, field for field in declared order; reading and writing
// side by side so the two never drift apart.
#include <nlohmann/json.hpp>

#include "game/persistence/mission_data.h"
#include "game/persistence/player_data.h"
#include "game/persistence/spot_data.h"

namespace purrlox {
using nlohmann::ordered_json;

namespace {
// Reads `key` into `out` when present; a wrong type throws (caught by the caller).
template <typename T>
void Read(const ordered_json& j, const char* key, T& out) {
  auto it = j.find(key);
  if (it != j.end()) out = it->template get<T>();
}

template <typename T, typename Fill>
bool Parse(const std::string& text, T& record, std::string& error, Fill fill) {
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
    T fresh = record;
    fill(j, fresh);
    record = std::move(fresh);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}
}  // namespace

std::string ToJsonText(const PlayerData& r) {
  ordered_json j;
  j["level"] = r.level;
  j["currentExp"] = r.currentExp;
  j["Gold"] = r.Gold;
  j["Gem"] = r.Gem;
  j["versionData"] = r.versionData;
  j["spotsUnlocked"] = r.spotsUnlocked ? ordered_json(*r.spotsUnlocked) : ordered_json(nullptr);
  j["catShoppingTimes"] = r.catShoppingTimes;
  j["timeX2"] = r.timeX2;
  j["boostersUnlocked"] = r.boostersUnlocked;
  j["fishingEarnLevel"] = r.fishingEarnLevel;
  j["discountShopLevel"] = r.discountShopLevel;
  return j.dump();
}

bool FromJsonText(const std::string& text, PlayerData& record, std::string& error) {
  return Parse(text, record, error, [](const ordered_json& j, PlayerData& r) {
    Read(j, "level", r.level);
    Read(j, "currentExp", r.currentExp);
    Read(j, "Gold", r.Gold);
    Read(j, "Gem", r.Gem);
    Read(j, "versionData", r.versionData);
    if (auto it = j.find("spotsUnlocked"); it != j.end()) {
      if (it->is_null())
        r.spotsUnlocked.reset();
      else
        r.spotsUnlocked = it->get<std::vector<int>>();
    }
    Read(j, "catShoppingTimes", r.catShoppingTimes);
    Read(j, "timeX2", r.timeX2);
    Read(j, "boostersUnlocked", r.boostersUnlocked);
    Read(j, "fishingEarnLevel", r.fishingEarnLevel);
    Read(j, "discountShopLevel", r.discountShopLevel);
  });
}

std::string ToJsonText(const SpotDataSave& r) {
  ordered_json list = ordered_json::array();
  for (auto& s : r.list) {
    ordered_json e;
    e["catLevel"] = s.catLevel;
    e["id"] = s.id;
    e["isEgg"] = s.isEgg;
    list.push_back(std::move(e));
  }
  ordered_json j;
  j["list"] = std::move(list);
  return j.dump();
}

bool FromJsonText(const std::string& text, SpotDataSave& record, std::string& error) {
  return Parse(text, record, error, [](const ordered_json& j, SpotDataSave& r) {
    auto it = j.find("list");
    if (it == j.end()) return;
    r.list.clear();
    for (auto& e : it->get<std::vector<ordered_json>>()) {
      SpotData s(0, 0, false);
      if (!e.is_object()) throw std::runtime_error("spot entry is not an object");
      Read(e, "catLevel", s.catLevel);
      Read(e, "id", s.id);
      Read(e, "isEgg", s.isEgg);
      r.list.push_back(s);
    }
  });
}

std::string ToJsonText(const MissionDataList& r) {
  ordered_json list = ordered_json::array();
  for (auto& m : r.list) {
    ordered_json e;
    e["missionType"] = m.missionType;
    e["missionID"] = m.missionID;
    e["process"] = m.process;
    e["isClaimed"] = m.isClaimed;
    list.push_back(std::move(e));
  }
  ordered_json j;
  j["list"] = std::move(list);
  return j.dump();
}

bool FromJsonText(const std::string& text, MissionDataList& record, std::string& error) {
  return Parse(text, record, error, [](const ordered_json& j, MissionDataList& r) {
    auto it = j.find("list");
    if (it == j.end()) return;
    r.list.clear();
    for (auto& e : it->get<std::vector<ordered_json>>()) {
      if (!e.is_object()) throw std::runtime_error("mission entry is not an object");
      MissionData m(0, "", 0);
      Read(e, "missionType", m.missionType);
      Read(e, "missionID", m.missionID);
      Read(e, "process", m.process);
      Read(e, "isClaimed", m.isClaimed);
      r.list.push_back(m);
    }
  });
}

}  // namespace purrlox
