/*
 * Turns JSON tables into typed rows. Each public loader hands Load a function that reads its own
 * rows, and Load deals with the missing file, the bad JSON and the exceptions thrown while
 * reading. A table is therefore taken whole or left empty, and callers get a non-null pointer
 * either way.
 */
#include "game/config/tables.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/resources.h"

namespace purrlox {
using nlohmann::json;

namespace {
template <typename T>
void Get(const json& j, const char* key, T& out) {
  // An absent or null key leaves the default in place. A wrong type throws, which makes Load drop
  // the whole table, not just the row.
  if (auto it = j.find(key); it != j.end() && !it->is_null()) out = it->get<T>();
}

// Parses table `name` with `fill`; an empty table on any problem, with one log line.
template <typename Table, typename Fill>
std::shared_ptr<Table> Load(const engine::Resources& res, const std::string& name, Fill fill) {
  // Created before any check, so every early return has an empty table to give.
  auto table = std::make_shared<Table>();
  auto text = res.LoadText(name);
  if (!text) {
    engine::Debug::LogWarning("table " + name + " missing: empty table used");
    return table;
  }
  // Exceptions are turned off for parsing; bad text yields a discarded value, which the next check
  // handles.
  json j = json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    engine::Debug::LogError("table " + name + " is not a JSON object: empty table used");
    return table;
  }
  try {
    fill(j, *table);
  } catch (const std::exception& e) {
    // Rows added before the failure are thrown away with the reset below, so no caller works with
    // half a table.
    engine::Debug::LogError("table " + name + " malformed (" + e.what() + "): empty table used");
    *table = Table{};
  }
  return table;
}

template <typename Table>
void Sheet(const json& j, Table& t) {
  Get(j, "SheetName", t.SheetName);
  Get(j, "WorksheetName", t.WorksheetName);
}

MissionKind KindFromName(const std::string& s) {
  if (s == "MergeMission") return MissionKind::Merge;
  if (s == "CollectFishMission") return MissionKind::CollectFish;
  if (s == "BoostSpeedMission") return MissionKind::BoostSpeed;
  if (s == "WatchAdMission") return MissionKind::WatchAd;
  if (s == "CreatedCatMission") return MissionKind::CreatedCat;
  if (s == "OnlineMission") return MissionKind::Online;
  // One unknown class name empties the entire mission table, so a new kind has to be added here
  // before content uses it.
  throw std::runtime_error("unknown mission class " + s);
}
}  // namespace

std::shared_ptr<CatPrice> LoadCatPrice(const engine::Resources& res, const std::string& name) {
  return Load<CatPrice>(res, name, [](const json& j, CatPrice& t) {
    Sheet(j, t);
    // Without a "dataArray" key the loop runs zero times, giving an empty table with no log line.
    for (auto& r : j.value("dataArray", json::array())) {
      CatPriceData d;
      Get(r, "name", d.name);
      Get(r, "price", d.price);
      Get(r, "rate", d.rate);
      Get(r, "diamondprice", d.diamondprice);
      // A row with missing keys is still added with defaults, because position stands for the cat
      // level: skipping the third row would give level 4's price to level 3.
      t.dataArray.push_back(d);
    }
  });
}

std::shared_ptr<MergeEXP> LoadMergeEXP(const engine::Resources& res, const std::string& name) {
  return Load<MergeEXP>(res, name, [](const json& j, MergeEXP& t) {
    Sheet(j, t);
    for (auto& r : j.value("dataArray", json::array())) {
      MergeEXPData d;
      Get(r, "mergelvl", d.mergelvl);
      Get(r, "expearned", d.expearned);
      Get(r, "rate", d.rate);
      // Row order is kept as in the file, since a row's index tells which merge it belongs to.
      t.dataArray.push_back(d);
    }
  });
}

std::shared_ptr<EXPAndRewards> LoadEXPAndRewards(const engine::Resources& res, const std::string& name) {
  return Load<EXPAndRewards>(res, name, [](const json& j, EXPAndRewards& t) {
    Sheet(j, t);
    for (auto& r : j.value("dataArray", json::array())) {
      EXPAndRewardsData d;
      Get(r, "explvl", d.explvl);
      Get(r, "expreq", d.expreq);
      Get(r, "centralslot", d.centralslot);
      Get(r, "fishslot", d.fishslot);
      // Gold may be text or a number in the JSON. Text is copied as it is, because dump would wrap
      // it in quotes; a number such as 1500 becomes "1500".
      if (auto it = r.find("gold"); it != r.end())
        d.gold = it->is_string() ? it->get<std::string>() : it->dump();
      Get(r, "diamond", d.diamond);
      Get(r, "rate", d.rate);
      t.dataArray.push_back(d);
    }
  });
}

std::shared_ptr<MissionCollection> LoadMissionCollection(const engine::Resources& res, const std::string& name) {
  return Load<MissionCollection>(res, name, [](const json& j, MissionCollection& t) {
    for (auto& r : j.value("list", json::array())) {
      Mission m;
      // Unlike the other fields, the class is required: at() throws when it is missing.
      m.kind = KindFromName(r.at("class").get<std::string>());
      Get(r, "ID", m.ID);
      Get(r, "description", m.description);
      // The enums are stored as numbers, so they are read into ints first; left out, they stay 0,
      // meaning a daily mission paid in gold.
      int type = 0, reward = 0;
      Get(r, "missionType", type);
      Get(r, "rewardType", reward);
      m.missionType = static_cast<MissionType>(type);
      m.rewardType = static_cast<RewardType>(reward);
      Get(r, "rewardValue", m.rewardValue);
      Get(r, "target", m.target);
      Get(r, "catLevel", m.catLevel);
      t.list.push_back(m);
    }
  });
}

std::shared_ptr<BoosterCollection> LoadBoosterCollection(const engine::Resources& res, const std::string& name) {
  return Load<BoosterCollection>(res, name, [](const json& j, BoosterCollection& t) {
    for (auto& r : j.value("list", json::array())) {
      Booster b;
      Get(r, "boosterName", b.boosterName);
      Get(r, "ID", b.ID);
      Get(r, "description", b.description);
      // A booster without a type stays at 0, which is FishingEarning.
      int type = 0;
      Get(r, "boosterType", type);
      b.boosterType = static_cast<BoosterType>(type);
      Get(r, "level", b.level);
      Get(r, "image", b.image);
      Get(r, "value", b.value);
      Get(r, "cost", b.cost);
      t.list.push_back(b);
    }
  });
}

}  // namespace purrlox
