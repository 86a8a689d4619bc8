// The core tutorial and the booster tutorial, event by event, in the real garden.
#include <gtest/gtest.h>

#include "engine/ui/popup_layer.h"
#include "game/economy/basket.h"
#include "game/economy/fishing_spot_economy.h"
#include "game/persistence/save_data.h"
#include "onboarding_fixture.h"

namespace {
using namespace onboarding_test;
using purrlox::Cat;
using purrlox::MMOpenEggEvent;

// Walks the opening of a new game. While the story shows, the shop button cannot be found and the
// quick buy is not interactable. PassStory reports TU1_1_DONE and leads to TutorialLayer0 with the
// quick buy usable.
TEST(Tutorial, FreshGameShowsTheStoryThenTheFirstStepWithAWorkingQuickBuy) {
  Reports reports;
  NewGarden g;
  EXPECT_TRUE(g.story().IsShowing());
  EXPECT_FALSE(g.e().scene.Find("shopBtn")) << "the shop button is hidden during the story";
  EXPECT_FALSE(g.Button("quickBuyButton").IsInteractable());
  EXPECT_FALSE(g.hints().canHint);
  g.PassStory();
  EXPECT_TRUE(reports.Has("TU1_1_DONE"));
  EXPECT_EQ(g.Step(), "TutorialLayer0");
  EXPECT_TRUE(g.Button("quickBuyButton").IsInteractable());
}

TEST(Tutorial, TwoFreeQuickBuysAndTheQuickBuyWaitsForEachEgg) {
  Reports reports;
  NewGarden g;
  g.PassStory();
  g.Press("quickBuyButton");
  g.Frames(2);
  EXPECT_EQ(g.Step(), "TutorialLayer1");
  EXPECT_FALSE(g.Button("quickBuyButton").IsInteractable()) << "unusable until the first egg is opened";
  EXPECT_TRUE(reports.Has("TU1_2_DONE"));
  g.Run(0.3);
  // The bought egg is read from the first spot. The two asserts come before any use of the
  // pointer, so a buy that seated nothing stops the test here instead of crashing it.
  Cat* first = g.spots().spots.front()->cat;
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->isEgg);
  // Read after the first buy, so the later comparison measures the second buy alone. FirstBuy
  // counts the quick buys: 1 here, 2 after the next press.
  const double gold = g.player().Gold;
  EXPECT_EQ(g.e().settings.GetInt("FirstBuy"), 1);
  first->Unlock();
  g.Frames(1);
  EXPECT_EQ(g.Step(), "TutorialLayer2");
  EXPECT_TRUE(g.Button("quickBuyButton").IsInteractable());
  g.Press("quickBuyButton");
  g.Run(0.3);
  Cat* second = g.spots().spots[1]->cat;
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(g.e().settings.GetInt("FirstBuy"), 2);
  EXPECT_EQ(g.player().Gold, gold) << "the second quick buy is free too";
  second->Unlock();
  g.Frames(1);
  EXPECT_EQ(g.Step(), "TutorialLayer4");
  EXPECT_FALSE(g.Movable(*first)) << "the first cat stays put for the merge";
  EXPECT_TRUE(g.Movable(*second));
  EXPECT_TRUE(reports.Has("TU1_3_DONE") && reports.Has("TU1_4_DONE") && reports.Has("TU1_5_DONE"));

  // A third egg opened during tutorial 1 changes nothing.
  g.e().events.Raise(MMOpenEggEvent(second));
  // The count of TU1_5_DONE staying at 1 shows that the extra egg neither moved the step nor sent
  // its report again.
  g.Frames(1);
  EXPECT_EQ(g.Step(), "TutorialLayer4");
  EXPECT_EQ(reports.Count("TU1_5_DONE"), 1);

  // A cat bought another way (the shop) does not skip a step that asks for something else.
  g.e().events.Raise(purrlox::MMBuyCatEvent(nullptr));
  g.Frames(2);
  EXPECT_EQ(g.Step(), "TutorialLayer4");
}

// Follows the chain across two tutorials: the merge event shows spot 12, a cat seated there ends
// tutorial 1 and shows spot 13, and the basket's gold ends tutorial 2. Step names start again with
// each tutorial, so TutorialLayer0 appears here a second time.
TEST(Tutorial, MergeOpensSpot12AndFishingOpensSpot13ThenCollectingEndsTheCoreTutorial) {
  Reports reports;
  NewGarden g;
  g.PassStory();
  auto& manager = g.tutorials();
  // Two cats from the tutorial's eggs.
  Cat& a = g.SeatOn(*g.spots().FindSpotByID(0), 1);
  Cat& b = g.SeatOn(*g.spots().FindSpotByID(1), 1);
  g.Frames(4);
  for (int i = 0; i < 4; ++i) manager.PlayNextStepTutorial();  // past the buys and eggs, to "TutorialLayer4"
  // The egg and merge events are raised by hand on cats the fixture has seated, so this test
  // depends on neither the buy buttons nor a real drag.
  g.e().events.Raise(MMOpenEggEvent(&a));
  g.e().events.Raise(MMOpenEggEvent(&b));
  EXPECT_FALSE(g.spots().FindSpotByID(12)->IsShown());
  g.e().events.Raise(purrlox::MMFinishMergeCatEvent(&b));
  EXPECT_TRUE(g.spots().FindSpotByID(12)->IsShown());
  EXPECT_FALSE(g.spots().FindSpotByID(13)->IsShown());
  EXPECT_TRUE(reports.Has("TU1_7_DONE"));

  // Seating a cat on spot 12 is the trigger here, with no event raised by the test. The fisher
  // stays immovable until tutorial 2 ends.
  Cat& fisher = g.SeatOn(*g.spots().FindSpotByID(12), 2);
  g.Frames(2);
  EXPECT_TRUE(purrlox::SaveData::IsTutorialDone(g.e(), 1));
  EXPECT_TRUE(g.spots().FindSpotByID(13)->IsShown());
  EXPECT_FALSE(g.Movable(fisher));
  EXPECT_EQ(g.Step(), "TutorialLayer0");
  EXPECT_TRUE(reports.Has("TU1_9_DONE"));

  // The first catch moves tutorial 2 on; the basket's tap ends it.
  auto* economy = g.spots().FindSpotByID(12)->gameObject().GetComponent<purrlox::FishingSpotEconomy>();
  // The catch comes in its own time, so frames are run until gold appears. The limit of 600 makes
  // a spot that never earns fail at the assert instead of looping forever.
  for (int i = 0; i < 600 && economy->goldInSpot <= 0; ++i) g.Frames(1);
  ASSERT_GT(economy->goldInSpot, 0);
  EXPECT_EQ(g.Step(), "TutorialLayer1");
  manager.PlayNextStepTutorial();
  EXPECT_EQ(g.Step(), "TutorialCollectCoin");
  economy->basket->collectGold();
  EXPECT_TRUE(purrlox::SaveData::IsTutorialDone(g.e(), 2));
  EXPECT_TRUE(reports.Has("TU1_10_DONE") && reports.Has("TU1_DONE"));
  EXPECT_TRUE(g.Movable(fisher));
  EXPECT_TRUE(g.hints().canHint);

  // After tutorial 2 merges, eggs and basket taps move nothing.
  const size_t before = reports.names.size();
  g.e().events.Raise(purrlox::MMFinishMergeCatEvent(&fisher));
  g.e().events.Raise(MMOpenEggEvent(&fisher));
  economy->basket->collectGold();
  g.Frames(2);
  EXPECT_EQ(reports.names.size(), before) << reports.names.back();
  EXPECT_EQ(g.Step(), "");
}

TEST(Tutorial, BoosterTutorialArmsOnlyForAFreshEnoughGameAndStartsTheRoomHighlightOnce) {
  struct Case {
    const char* name;
    int highestAtStart;
    bool finished;
    bool arms;
  };
  // The cases differ in the settings alone and get the same level 6 unlock event below. A highest
  // cat of 1 arms the tutorial, while 6 at the start, or Tutorial_3 already set, keeps it off.
  for (const Case& c : {Case{"new game", 1, false, true}, Case{"cat above 5 already", 6, false, false},
                        Case{"tutorial 3 done", 3, true, false}}) {
    SCOPED_TRACE(c.name);
    NewGarden g(NewGarden::Story::Hidden);
    g.e().settings.SetInt("Tutorial_2", 1);
    if (c.finished) g.e().settings.SetInt("Tutorial_3", 1);
    g.e().settings.SetInt("HighestLevelCat", c.highestAtStart);
    // Tutorial 3 decides when it first starts: a new scene with these settings.
    g.e().LoadScene(purrlox::kGardenSceneName);
    g.Frames(2);
    g.e().events.Raise(purrlox::MMUnlockCatEvent(6));
    g.Frames(1);
    EXPECT_EQ(g.shopTutorial().tutStart, c.arms);
    if (!c.arms) continue;
    EXPECT_TRUE(g.e().scene.Find("tutorialShopMask"));
    g.Press("shopBtn");
    g.Press("otherButton");
    g.Run(0.2);
    g.e().events.Raise(purrlox::BuyBoosterEvent{});
    // Buying the booster marks tutorial 3 done at once, while the hand still has two windows to
    // close. tutStart stays true until closeShopBtn is pressed.
    EXPECT_TRUE(purrlox::SaveData::IsTutorialDone(g.e(), 3));
    // The booster window lies over the shop: the hand asks to close it first, then the shop.
    EXPECT_EQ(g.shopTutorial().CurrentExpect().target, "closeBoosterBtn");
    g.Press("closeBoosterBtn");
    EXPECT_EQ(g.shopTutorial().CurrentExpect().target, "closeShopBtn");
    // With the booster window gone, nothing may lie over the shop's close button, or the hand
    // would point at something the player cannot tap.
    EXPECT_FALSE(engine::PopupLayer::IsCovered(*g.e().scene.Find("closeShopBtn")));
    g.Press("closeShopBtn");
    EXPECT_FALSE(g.shopTutorial().tutStart);
    EXPECT_EQ(g.e().settings.GetInt("UnlockRoom"), 1);
    EXPECT_EQ(g.highlight().Running(), "room");
    // A second finish (the close button again) does not start it again.
    g.shopTutorial().tutStart = true;
    g.shopTutorial().FinishTutorial();
    g.Run(3.5);
    EXPECT_EQ(g.highlight().Running(), "room");
    EXPECT_FALSE(g.highlight().IsFlying());
  }
}

}  // namespace
