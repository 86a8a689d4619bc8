/*
 * Gives out per-level cat data and animation names, reading each level's JSON on the first request
 * and answering later ones from the cached entry. Failed loads are cached too, so a level is read
 * and logged about once at most. The fishing formulas need only the level, so they work on entries
 * without content.
 */
#include "game/config/cat_data_collection.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/resources.h"

namespace purrlox {
using nlohmann::json;

// Level 1 gives 3.0 and level 3 gives 3.0 x 2.03^2, about 12.36.
double CatGameData::GetFishingGoldRate() const {
  float power = std::pow(2.03f, static_cast<float>(level - 1));
  return CatDataCollection::basicFishingGoldRate * static_cast<double>(power);
}

// Each level shortens the time by 4%: 3.375 at level 1, 3.24 at level 2.
float CatGameData::GetFishingTime() const { return 3.375f * std::pow(0.96f, static_cast<float>(level - 1)); }

double CatGameData::GetGoldCapacity() const { return GetFishingGoldRate() * 4; }

namespace {
template <typename T>
void Get(const json& j, const char* key, T& out) {
  // A missing or null key keeps the field's default, while a value of the wrong type throws.
  if (auto it = j.find(key); it != j.end() && !it->is_null()) out = it->get<T>();
}
}  // namespace

const CatGameData& CatDataCollection::GetCatData(int level) {
  for (auto& d : list)
    if (d.level == level) return d;
  CatGameData d;
  d.level = level;
  const std::string path = "CatDataCollection/CatData" + std::to_string(level);
  std::optional<std::string> text = resources ? resources->LoadText(path) : std::nullopt;
  if (text) {
    json j = json::parse(*text, nullptr, false);
    try {
      // Text that fails to parse comes back as a discarded value instead of an exception, so this
      // check catches it as well.
      if (!j.is_object()) throw std::runtime_error("not an object");
      Get(j, "catName", d.catName);
      Get(j, "EggImage", d.EggImage);
      Get(j, "catIcon", d.catIcon);
      Get(j, "restTime", d.restTime);
      Get(j, "fistTimeConfig", d.fistTimeConfig);
      Get(j, "gifURL", d.gifURL);
    } catch (const std::exception& e) {
      // Fields read before the failure keep their values: a bad restTime still leaves the name and
      // both pictures loaded.
      engine::Debug::LogError(path + " malformed: " + e.what());
    }
  } else {
    engine::Debug::LogWarning("no cat content for level " + std::to_string(level));
  }
  d.level = level;
  list.push_back(d);
  return list.back();
}

// Missing content is not logged as a warning here; the entry simply keeps empty resource names.
const CatAnimationData& CatDataCollection::GetAnimation(int level) {
  for (auto& a : animationList)
    if (a.level == level) return a;
  CatAnimationData a;
  a.level = level;
  const std::string path = "CatAnimations/CatAnimation" + std::to_string(level);
  engine::Debug::LogDebug(path);
  std::optional<std::string> text = resources ? resources->LoadText(path) : std::nullopt;
  if (text) {
    json j = json::parse(*text, nullptr, false);
    if (j.is_object()) {
      Get(j, "OnSpotAnim", a.OnSpotAnim);
      Get(j, "fishingAnim", a.fishingAnim);
    } else {
      engine::Debug::LogError(path + " malformed");
    }
  }
  animationList.push_back(a);
  return animationList.back();
}

const std::string& CatDataCollection::GetAnimationIdle(int level) { return GetAnimation(level).OnSpotAnim; }
const std::string& CatDataCollection::GetAnimationFishing(int level) { return GetAnimation(level).fishingAnim; }

}  // namespace purrlox
