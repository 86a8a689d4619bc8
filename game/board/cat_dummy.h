// The waiting cat: a translucent cat that now and then sits on a free spot of the
// garden, offered for a rewarded video. A tap starts the video; when it is watched
// to the end, a free egg of the offered level drops onto the spot (on the main
// thread, since the video may report from its provider's own thread).
//
// Which spot and which level: one waiting cat for the whole garden. Each time its
// idle time runs out it takes the first empty normal spot in board order, but only
// while at least `minFreeSpots` spots are empty, so the player always keeps a spot
// for buying; it offers the highest level reached minus `levelsBelowHighest` (at
// least 1), so the gift is worth a video without skipping the player's progress.
// The offer only appears once level 10 has been reached. It leaves early when its
// spot is taken or hidden, and comes back after the idle time.
#pragma once
#include <memory>

#include "engine/scene/component.h"

namespace engine {
class Collider2D;
class SkeletonAnimation;
}  // namespace engine

namespace purrlox {

class CatDataCollection;
class MyMoney;
class Spot;
class SpotManager;

class CatDummy : public engine::Component {
 public:
  static constexpr int kMinHighestLevel = 10;  // the offer appears from this highest level on
  static constexpr float kAlpha = 0.7f;

  // Wired by its builder and checked when the component wakes.
  struct Parts {
    engine::SkeletonAnimation* animation = nullptr;  // the translucent cat
    engine::Collider2D* tapArea = nullptr;           // enabled only while showing
  };
  Parts parts;
  CatDataCollection* catData = nullptr;
  MyMoney* myMoney = nullptr;          // the rewarded videos; the game's own when not set
  SpotManager* spotManager = nullptr;  // the game's own when not set
  int32_t catLevel = 0;
  bool isShowing = false;
  bool isWaitingForVideo = false;  // a video started from a tap has not answered yet
  float timer = 0;
  float maxIdleTime = 80;
  float maxShowTime = 15;
  int minFreeSpots = 2;
  int levelsBelowHighest = 2;
  Spot* spot = nullptr;
  Spot* rewardSpot = nullptr;  // the spot and level on offer at the last tap
  int32_t rewardLevel = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override { *alive = false; }
  bool HandlesPointer() const override { return true; }
  void OnPointerClick(const engine::PointerEvent&) override { OnClickCat(); }

  // Shows the waiting cat with the look of `level` (from highest level 10 on).
  void SetCatLevel(int level);
  // Hides the waiting cat and makes every spot forget it.
  void HideDummyCat();
  // The tap: starts a rewarded video; when it succeeds, a free egg of `catLevel` drops onto the spot.
  void OnClickCat();
  // The reward of a watched video: a free egg of the level offered at the tap drops
  // onto the spot of the tap (the first free spot when that one was taken
  // meanwhile). True when the egg was placed; false without a free spot.
  bool AddFreeCat();
  // Chooses a spot and a level by the rule above and shows the offer there; false when there is none.
  bool Offer();

 private:
  void ScaleTo(float to, bool hideAtEnd);
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace purrlox
