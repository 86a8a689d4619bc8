// The catalogue's formulas and content, the shipped garden layout, and the spot
// manager's searches and unlocks on a small hand-built board.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "engine/ui/text.h"
#include "game/board/cat.h"
#include "game/config/cat_data_collection.h"
#include "game/board/garden_layout.h"
#include "game/board/spot.h"
#include "game/board/spot_manager.h"
#include "game/persistence/player_data.h"
#include "../../engine/test_engine.h"

using namespace purrlox;

// At level 1 the results are compared without tolerance; 3.375 is 27/8, which a float holds
// exactly. The higher levels are compared within a margin.
TEST(CatCatalogue, FormulasAtLevelOneAreExact) {
  CatGameData d;
  d.level = 1;
  EXPECT_EQ(d.GetFishingGoldRate(), 3.0);
  EXPECT_EQ(d.GetGoldCapacity(), 12.0);
  EXPECT_EQ(d.GetFishingTime(), 3.375f);
  d.level = 10;
  EXPECT_NEAR(d.GetFishingGoldRate(), 1756.2, 0.1);
  d.level = 30;
  EXPECT_NEAR(d.GetFishingTime(), 1.03f, 0.01f);
}

TEST(CatCatalogue, EveryLevelHasDistinctContentLoadedOnce) {
  engine::Resources res(PURRLOX_CONTENT_DIR);
  CatDataCollection catalogue(&res);
  std::set<std::string> names;
  // Starting from 0 also requires the first level to have a positive rest time.
  float lastRest = 0;
  for (int level = 1; level <= CatDataCollection::catTotal; ++level) {
    const CatGameData& d = catalogue.GetCatData(level);
    EXPECT_EQ(d.level, level);
    EXPECT_FALSE(d.catName.empty()) << level;
    names.insert(d.catName);
    EXPECT_GT(d.restTime, lastRest) << "rest times grow with the level";
    lastRest = d.restTime;
    // The name alone is not enough: the picture has to be found among the shipped content.
    EXPECT_TRUE(res.Find(d.catIcon)) << d.catIcon;
    EXPECT_TRUE(res.Find(d.EggImage)) << d.EggImage;
    EXPECT_FALSE(catalogue.GetAnimationIdle(level).empty());
    EXPECT_FALSE(catalogue.GetAnimationFishing(level).empty());
  }
  // A set drops duplicates, so 30 names means that no two levels share one.
  EXPECT_EQ(names.size(), 30u);
  EXPECT_EQ(catalogue.GetCatData(2).catName, "Vedo");
  EXPECT_EQ(names.count("Lina"), 0u);
  // The same address on both calls shows that the entry is kept and not built anew.
  EXPECT_EQ(&catalogue.GetCatData(7), &catalogue.GetCatData(7));
  EXPECT_EQ(catalogue.list.size(), 30u) << "asking again loads nothing new";
}

TEST(GardenLayoutContent, ReadsWellOnAPortraitScreen) {
  engine::Resources res(PURRLOX_CONTENT_DIR);
  GardenLayout l = LoadGardenLayout(res);
  int normal = 0, fishing = 0, shown = 0;
  for (size_t i = 0; i < l.spots.size(); ++i) {
    const auto& s = l.spots[i];
    (s.fishing ? fishing : normal)++;
    // Adds 1 for a normal spot that is shown from the start; fishing spots are left out of this
    // count.
    shown += !s.fishing && s.shown;
    EXPECT_LT(std::fabs(s.position.y), 7.6f) << "clear of the HUD: spot " << s.id;
    EXPECT_LT(std::fabs(s.position.x), 5.0f);
    EXPECT_GE(engine::Vec2::Distance(s.position, l.recycle), 2.3f) << "a drop on spot " << s.id << " is no recycle";
    // Starting at i + 1 compares each pair once and never a spot with itself.
    for (size_t j = i + 1; j < l.spots.size(); ++j)
      EXPECT_GE(engine::Vec2::Distance(s.position, l.spots[j].position), 1.6f) << s.id << " / " << l.spots[j].id;
  }
  EXPECT_GE(normal, 12);
  EXPECT_GE(fishing, 8);
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, normal) << "some spots are left for level rewards";
  // An assertion that stops the test, because the next two lines index the list.
  ASSERT_GE(l.orderUnlockFishing.size(), 2u);
  EXPECT_EQ(l.orderUnlockFishing[0], 12);
  EXPECT_EQ(l.orderUnlockFishing[1], 13);
}

TEST(GardenLayoutContent, RejectsBrokenLayouts) {
  std::string error;
  // A valid JSON array is refused, as the layout has to be an object.
  EXPECT_FALSE(ParseGardenLayout("[]", error));
  EXPECT_FALSE(ParseGardenLayout(R"({"recycle":[0,0],"spots":[{"id":1,"position":[0,0]},{"id":1,"position":[2,0]}]})", error));
  // Must be checked before the next parse, which is given the same error string.
  EXPECT_NE(error.find("twice"), std::string::npos);
  // The unlock order names spot 1, which is not marked as a fishing spot.
  EXPECT_FALSE(ParseGardenLayout(R"({"recycle":[0,0],"spots":[{"id":1,"position":[0,0]}],"orderUnlockFishing":[1]})", error));
}

namespace {
// Three spots without the rest of the game: 0 and 1 normal, 12 fishing.
struct SmallBoard {
  testing_support::TestEngine t;
  SpotManager* manager = nullptr;
  PlayerData player;
  // Registers the spot by hand in the manager's lists. Call order is board order, so ids 0, 1 and
  // 12 end up at indices 0, 1 and 2. A fishing spot also joins the unlock order.
  Spot* Add(int id, engine::Vec2 at, bool fishing, bool shown) {
    auto* o = t->scene.CreateObject("Spot" + std::to_string(id));
    o->transform.SetPosition(at);
    auto* s = o->AddComponent<Spot>();
    s->parts.catNumber = t->scene.CreateObject("catNumber", o);
    s->parts.numberText = s->parts.catNumber->AddComponent<engine::Text>();
    s->ID = id;
    s->isFishingSpot = fishing;
    o->SetActive(shown);
    manager->spots.push_back(s);
    if (fishing) {
      manager->fishingSpots.push_back(s);
      manager->orderUnlockFishing.push_back(s);
    }
    return s;
  }
  SmallBoard() {
    // Spots are created before their label, ID and kind are filled in, so the batch holds them
    // together until the board is complete.
    t->scene.BeginBatch();
    manager = t->scene.CreateObject("SpotManager")->AddComponent<SpotManager>();
    manager->playerData = &player;
    // Spot 0 starts hidden to give the normal unlock something to reveal. Spot 12 is passed as
    // shown, but the test below finds it hidden once the board is up.
    Add(0, {0, 0}, false, false);
    Add(1, {1.2f, 0}, false, true);
    Add(12, {0, -3}, true, true);
    t->scene.EndBatch();
  }
};
}  // namespace

TEST(SpotManagerSearch, NearestIsFirstInBoardOrderEvenWhenHidden) {
  SmallBoard b;
  auto* catObject = b.t->scene.CreateObject("Cat");
  auto* cat = catObject->AddComponent<Cat>();
  catObject->transform.SetPosition({1.0f, 0});  // 1.0 from spot 0, 0.2 from spot 1
  // Spot 1 is closer, yet spot 0 wins: the search returns the first spot within reach in list
  // order, and being hidden does not rule it out.
  EXPECT_EQ(b.manager->FindNearestSpot(cat), b.manager->spots[0]);
  // The closest spot is now about 6.3 away, beyond reach, so the result is null and callers have
  // to check for it.
  catObject->transform.SetPosition({5, 5});
  EXPECT_EQ(b.manager->FindNearestSpot(cat), nullptr);

  EXPECT_FALSE(b.manager->spots[2]->IsShown()) << "fishing spots hide unless predefined";
  auto empty = b.manager->FindEmptySpots();
  ASSERT_EQ(empty.size(), 1u) << "never a hidden or a fishing spot";
  EXPECT_EQ(empty[0]->ID, 1);
}

TEST(SpotManagerUnlock, EachUnlockIsRecordedOnce) {
  SmallBoard b;
  engine::LogCapture log;
  b.manager->UnlockFishingSpot(12);
  // Repeating an unlock must not add a second 12 to the saved list.
  b.manager->UnlockFishingSpot(12);
  EXPECT_TRUE(b.manager->FindSpotByID(12)->IsShown());
  EXPECT_EQ(*b.player.spotsUnlocked, std::vector<int>{12});
  EXPECT_TRUE(log.Has("Unlock spot : 12"));
  // Without an id the next spot comes from the unlock order, whose single entry is already shown.
  b.manager->UnlockFishingSpot();  // nothing left in the order
  b.manager->UnlockNormalSpot();
  b.manager->UnlockNormalSpot();  // every normal spot is shown now
  // The list keeps the order of unlocking, not of ids: 12 first, then 0 from the first normal
  // unlock. The second one adds nothing.
  EXPECT_EQ(*b.player.spotsUnlocked, (std::vector<int>{12, 0}));
}
