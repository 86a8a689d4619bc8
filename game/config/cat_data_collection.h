// The per-level cat catalogue: names, pictures, rest times and animation data, loaded
// from content on first use, and the three formulas that drive fishing.
#pragma once
#include <string>
#include <deque>

namespace engine {
class Resources;
}

namespace purrlox {

class CatGameData {
 public:
  int level = 0;
  std::string catName;
  std::string EggImage;  // picture resource names
  std::string catIcon;
  float restTime = 0;
  float fistTimeConfig = 0.5f;
  std::string gifURL;

  // basicFishingGoldRate x 2.03^(level-1), the power in single precision.
  double GetFishingGoldRate() const;
  // 3.375 x 0.96^(level-1) seconds, in single precision.
  float GetFishingTime() const;
  // Four catches: GetFishingGoldRate() x 4.
  double GetGoldCapacity() const;
};

// Skeletal animation references of one level: resource names of the sitting and fishing data.
class CatAnimationData {
 public:
  int level = 0;
  std::string OnSpotAnim;
  std::string fishingAnim;
};

class CatDataCollection {
 public:
  static constexpr int catTotal = 30;
  static constexpr double basicFishingGoldRate = 3.0;
  static constexpr float basicFishingTime = 3.0f;

  explicit CatDataCollection(const engine::Resources* resources = nullptr) : resources(resources) {}

  std::deque<CatGameData> list;  // deque: entries handed out stay where they are
  std::deque<CatAnimationData> animationList;

  // The entry of `level`, loaded from "CatDataCollection/CatData<level>" on first use.
  // A level without content gets an entry built from the formulas alone (logged once).
  const CatGameData& GetCatData(int level);
  const std::string& GetAnimationIdle(int level);
  const std::string& GetAnimationFishing(int level);
  int GetTotalCat() const { return catTotal; }

 private:
  const CatAnimationData& GetAnimation(int level);
  const engine::Resources* resources;
};

}  // namespace purrlox
