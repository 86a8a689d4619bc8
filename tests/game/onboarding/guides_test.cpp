// The idle hints, the feature highlights and the story pages.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/popup_layer.h"
#include "engine/ui/text.h"
#include "game/board/cat.h"
#include "game/onboarding/pointing_hand.h"
#include "game/persistence/save_data.h"
#include "onboarding_fixture.h"

namespace {
using namespace onboarding_test;
using purrlox::Cat;

// A player past the core tutorial with hints allowed and the first check due.
struct FreePlay : NewGarden {
  FreePlay() : NewGarden(Story::Hidden) {
    e().settings.SetInt("Tutorial_2", 1);
    hints().canHint = true;
    hints().timeCooldown = 0;
    hints().shopUI = nullptr;  // no shop hint unless a case asks for it
  }
  // Where the moving hand starts and ends (objects), or nulls.
  std::string Hint() { return hints().ShownHint(); }
};

TEST(Hints, MergePairStartsAtTheCatThatIsNotFishingAndEggsNeverPair) {
  struct Case {
    const char* name;
    bool earlierFishing;
    bool egg;
    std::string expected;
  };
  for (const Case& c : {Case{"two cats", false, false, "merge"}, Case{"earlier one fishing", true, false, "merge"},
                        Case{"an egg", false, true, ""}}) {
    SCOPED_TRACE(c.name);
    FreePlay g;
    g.spots().UnlockFishingSpot(12);
    Cat& earlier = g.SeatOn(*g.spots().FindSpotByID(c.earlierFishing ? 12 : 0), 3);
    Cat& later = g.SeatOn(*g.spots().FindSpotByID(5), 3);
    if (c.egg) later.isEgg = true;
    g.Run(0.3);
    // The pair is (cat on the later spot of the board, cat on the earlier one); fishing
    // spots come after the normal ones.
    auto pair = g.hints().GetHintCat();
    if (c.egg) {
      EXPECT_EQ(pair.cat1, nullptr);
    } else if (c.earlierFishing) {
      EXPECT_EQ(pair.cat1, &earlier);
      EXPECT_EQ(pair.cat2, &later);
    } else {
      EXPECT_EQ(pair.cat1, &later);
      EXPECT_EQ(pair.cat2, &earlier);
    }
    g.hints().canHint = true;
    g.hints().timeCooldown = 0;
    g.Frames(1);
    EXPECT_EQ(g.Hint(), c.egg ? "fishing" : c.expected) << "an egg leaves the free cat for a fishing hint";
    if (!c.egg) {
      // The hand starts at the cat that can leave its spot: never the fishing one.
      auto* hand = g.hints().parts.hintObject;
      EXPECT_EQ(hand->SweepStart(), c.earlierFishing ? &later.gameObject() : &earlier.gameObject());
    }
  }
}

TEST(Hints, NothingToSuggestMeansNoHintAndANewSearchEverySixSeconds) {
  FreePlay g;
  g.Frames(1);
  EXPECT_EQ(g.Hint(), "");
  EXPECT_TRUE(g.hints().canHint);
  EXPECT_NEAR(g.hints().timeCooldown, 6, 0.1);
  // Something to suggest shows at the next search, not before.
  g.spots().UnlockFishingSpot(12);
  g.SeatOn(*g.spots().FindSpotByID(0), 2);
  g.Run(5);
  EXPECT_EQ(g.Hint(), "");
  g.Run(1.2);
  EXPECT_EQ(g.Hint(), "fishing");
  EXPECT_FALSE(g.hints().canHint) << "a hint stays until the player acts";
}

TEST(Hints, AFishingHintStartsAtTheFirstMadeFreeCatWhateverItsSpot) {
  struct Case {
    const char* name;
    std::function<void(Cat& first)> change;  // applied to the first-made cat
    bool startsAtFirst;
  };
  const std::vector<Case> cases = {
      {"both free", [](Cat&) {}, true},
      {"first is an egg", [](Cat& c) { c.isEgg = true; }, false},
      {"first is fishing", [](Cat& c) { c.isFishing = true; }, false},
      {"first is hidden", [](Cat& c) { c.gameObject().SetActive(false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreePlay g;
    g.spots().UnlockFishingSpot(12);
    // The first cat made sits on a later spot than the second one.
    Cat& first = g.SeatOn(*g.spots().FindSpotByID(5), 2);
    Cat& second = g.SeatOn(*g.spots().FindSpotByID(0), 3);
    ASSERT_LT(first.gameObject().Id(), second.gameObject().Id());
    g.Run(0.3);
    c.change(first);
    g.hints().canHint = true;
    g.hints().timeCooldown = 0;
    g.Frames(1);
    ASSERT_EQ(g.Hint(), "fishing");
    EXPECT_EQ(g.hints().parts.hintObject->SweepStart(), c.startsAtFirst ? &first.gameObject() : &second.gameObject());
  }
}

TEST(Hints, AnOpenPopupPutsTheHandAwayAndNoneShowsOverIt) {
  FreePlay g;
  g.SeatOn(*g.spots().FindSpotByID(0), 2);
  g.SeatOn(*g.spots().FindSpotByID(5), 2);
  g.Frames(1);
  ASSERT_EQ(g.Hint(), "merge");
  g.e().input.QueueKey(engine::Key::Escape);  // the leave question
  g.Frames(2);
  ASSERT_NE(engine::PopupLayer::Top(g.e()), nullptr);
  EXPECT_EQ(g.Hint(), "");
  g.hints().canHint = true;
  g.hints().timeCooldown = 0;
  g.Run(1);
  EXPECT_EQ(g.Hint(), "") << "no hint while the popup is open";
  g.Press("noButton");
  g.Run(1);
  EXPECT_EQ(g.Hint(), "merge");
}

TEST(Hints, TheRoomHidesAHintAndTheYardAllowsANewOneTenSecondsLater) {
  FreePlay g;
  g.spots().UnlockFishingSpot(12);
  g.SeatOn(*g.spots().FindSpotByID(0), 2);
  g.Run(0.3);
  g.hints().canHint = true;
  g.hints().timeCooldown = 0;
  g.Frames(1);
  ASSERT_EQ(g.Hint(), "fishing");
  g.e().events.Raise(purrlox::SlideCameraEvent(purrlox::GameArea::Room));
  g.Run(1);
  EXPECT_EQ(g.Hint(), "");
  EXPECT_FALSE(g.hints().canHint);
  g.e().events.Raise(purrlox::SlideCameraEvent(purrlox::GameArea::Yard));
  g.Run(9);
  EXPECT_EQ(g.Hint(), "");
  g.Run(2);
  EXPECT_EQ(g.Hint(), "fishing");
}

TEST(Highlights, ShopDialogDoesNotOpenAgainAfterTheShopWasClosedOnce) {
  FreePlay g;
  g.player().level = 2;  // the shop is introduced at level 2, where its button shows
  auto& h = g.highlight();
  h.UnlockShop();
  g.Frames(2);
  EXPECT_TRUE(h.IsFlying());
  EXPECT_FALSE(g.hints().canHint);
  EXPECT_TRUE(h.parts.bgpopup->activeInHierarchy());
  EXPECT_EQ(h.parts.featureName->text, "Shop");
  g.Run(3.5);
  EXPECT_FALSE(h.IsFlying());
  EXPECT_TRUE(h.parts.shopFocus->activeSelf());
  g.Press("shopBtn");
  EXPECT_TRUE(h.parts.shopDialogTut->activeSelf());
  EXPECT_FALSE(h.parts.shopFocus->activeSelf());
  g.Press("closeShopBtn");
  EXPECT_TRUE(purrlox::SaveData::isFinishShopTutorial(g.e()));
  EXPECT_FALSE(h.parts.shopDialogTut->activeSelf());
  g.Press("shopBtn");
  EXPECT_FALSE(h.parts.shopDialogTut->activeSelf());
}

TEST(Highlights, AHighlightReachedDuringTheCoreTutorialWaitsForItsEnd) {
  NewGarden g(NewGarden::Story::Hidden);
  auto& h = g.highlight();
  h.UnlockShop();
  g.Run(1);
  EXPECT_FALSE(h.IsFlying());
  EXPECT_FALSE(h.parts.featureHighlightPopup->activeSelf());
  g.e().settings.SetInt("Tutorial_2", 1);
  g.Frames(2);
  EXPECT_EQ(h.Running(), "shop");
  // A feature the screen has no button for is skipped, not left hanging.
  if (!g.e().scene.Find("missionBtn")) {
    h.missionBtn = nullptr;
    h.UnlockMission();
    EXPECT_EQ(h.Running(), "shop");
  }
}

TEST(Story, ThreePagesReportEachTapShowTheCloseButtonLastAndEndWithTheStoryEvent) {
  Reports reports;
  NewGarden g;
  auto& story = g.story();
  // A three-page story in fixed text.
  story.gameObject().SetActive(false);
  story.translate = false;
  story.contents = {"one", "two", "three"};
  story.eventID = 7;
  story.ID = 9;
  story.timer = 1;
  story.gameObject().SetActive(true);
  struct EndProbe : engine::EventListener<purrlox::MMEndStoryLine> {
    int id = 0;
    void OnMMEvent(const purrlox::MMEndStoryLine& e) override { id = e.id; }
  } probe;
  g.e().events.Subscribe<purrlox::MMEndStoryLine>(&probe, &probe);

  g.Run(0.5);
  story.Next();
  EXPECT_EQ(story.index, 0) << "a tap in the first second does nothing";
  g.Run(0.6);
  story.Next();
  EXPECT_EQ(story.parts.textContent->text, "two");
  EXPECT_FALSE(story.closeButton->activeSelf());
  story.Next();
  EXPECT_EQ(story.parts.textContent->text, "three");
  EXPECT_TRUE(story.closeButton->activeSelf());
  EXPECT_EQ(probe.id, 0);
  story.Next();
  EXPECT_EQ(probe.id, 9);
  g.Frames(1);
  EXPECT_FALSE(story.IsShowing());
  for (const char* name : {"TU_7Dialog1_DONE", "TU_7Dialog2_DONE", "TU_7Dialog3_DONE"}) EXPECT_TRUE(reports.Has(name)) << name;
  g.e().events.Unsubscribe<purrlox::MMEndStoryLine>(&probe);
}

}  // namespace
