// The game's event records: small values raised once by the component that caused
// them and delivered by type to every subscriber (see engine/events/event_bus.h).
// Cats and spots are passed by pointer; a record is transient, do not keep it.
#pragma once
#include <cstdint>

namespace purrlox {

class Cat;
class Spot;

enum class GameArea : int32_t { Yard = 0, Room = 1 };

struct MMMoveCatEvent {
  Cat* cat;
  explicit MMMoveCatEvent(Cat* cat_) : cat(cat_) {}
};
struct MMMergeCatEvent {
  Cat* cat1;
  Cat* cat2;
  MMMergeCatEvent(Cat* cat1_, Cat* cat2_) : cat1(cat1_), cat2(cat2_) {}
};
struct MMSwapCatEvent {
  Cat* cat1;
  Cat* cat2;
  MMSwapCatEvent(Cat* cat1_, Cat* cat2_) : cat1(cat1_), cat2(cat2_) {}
};
struct MMAssignCatToSpotEvent {
  Cat* cat;
  Spot* spot;
  MMAssignCatToSpotEvent(Cat* cat_, Spot* spot_) : cat(cat_), spot(spot_) {}
};
struct MMBuyCatEvent {
  Cat* cat;
  explicit MMBuyCatEvent(Cat* cat_) : cat(cat_) {}
};
struct MMFinishMoveCatEvent {};
struct MMFinishMergeCatEvent {
  Cat* newCat;
  explicit MMFinishMergeCatEvent(Cat* newCat_) : newCat(newCat_) {}
};
struct MMLevelUpEvent {
  int32_t level;
  explicit MMLevelUpEvent(int32_t level_) : level(level_) {}
};
struct MMEndStoryLine {
  int32_t id;
  explicit MMEndStoryLine(int32_t id_) : id(id_) {}
};
struct CollectFishEvent {};
struct MMUnlockCatEvent {
  int32_t newLevel;
  explicit MMUnlockCatEvent(int32_t newLevel_) : newLevel(newLevel_) {}
};
struct MMOpenEggEvent {
  Cat* cat;
  explicit MMOpenEggEvent(Cat* cat_) : cat(cat_) {}
};
struct MMGoldChangeEvent {
  double newGold;
  explicit MMGoldChangeEvent(double newGold_) : newGold(newGold_) {}
};
struct MMGemChangeEvent {
  double newGem;
  explicit MMGemChangeEvent(double newGem_) : newGem(newGem_) {}
};
struct SlideCameraEvent {
  GameArea area;
  explicit SlideCameraEvent(GameArea area_) : area(area_) {}
};
struct FinishOpeningEvent {};
struct WatchAdsEvent {};
struct Usex2Event {};
struct BuyBoosterEvent {};
struct MMFinishLoginFB {};

// Requests that open the boost offers. The garden's girl and the quick buy raise them;
// the offer popups, which sit above both, handle them.
struct OpenX5OfferEvent {};
struct OpenX2OfferEvent {
  bool notEnoughGold = false;  // opened because the quick buy could not be paid
};
// Asks the cross-promotion overlay (ads) to put up a game; the profile's "More games" raises it.
struct OpenCrossPromoteEvent {
  int index = 0;
};

}  // namespace purrlox
