/*
 * Steps a sponsor break through game time with Tick and checks its countdown, the result of each
 * show and the card it picks. Make builds and initialises the break, Show asks for the rewarded
 * placement and Frames moves time on in sixtieths of a second. State can be read right after a
 * call, but results go through the queue and reach the vector when it is drained. BreakClosing
 * decides whether a break ends by itself after five seconds or waits for Close.
 */
#include "services/ads/sponsor_break.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace services {
namespace {

AdProviderSettings BreakOn() { return AdProviderSettings{true, AdFill::Ready, 0, AdOutcome::Complete}; }

class SponsorBreakTest : public ::testing::Test {
 protected:
  void Make(BreakClosing closing, AdProviderSettings settings = BreakOn()) {
    sponsor.emplace(queue, settings, closing);
    sponsor->Initialize("1000001", PlacementTestMode::Off);
  }
  void Show() {
    sponsor->Show(kRewardedVideoPlacement, [this](PlacementShowResult r) { results.push_back(r); });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) sponsor->Tick(1.0 / 60);
  }

  // Declared before the break that uses it, so it is destroyed after it.
  engine::MainThreadQueue queue;
  std::optional<SponsorBreak> sponsor;
  std::vector<PlacementShowResult> results;
};

TEST_F(SponsorBreakTest, HeadlessTheBreakFinishesItselfAfterFiveSecondsOfGameTime) {
  Make(BreakClosing::ByItself);
  ASSERT_TRUE(sponsor->IsReady(kRewardedVideoPlacement));
  Show();
  EXPECT_TRUE(sponsor->IsShowing());
  EXPECT_FALSE(sponsor->IsReady(kRewardedVideoPlacement)) << "one break at a time";
  EXPECT_EQ(sponsor->Countdown(), 5);
  EXPECT_FALSE(sponsor->CloseButtonVisible());
  // 300 frames make the five seconds. After 299 about 0.017 seconds are left and the countdown
  // still says 1, so it rounds up; one more frame ends the break.
  Frames(299);
  EXPECT_TRUE(sponsor->IsShowing());
  EXPECT_EQ(sponsor->Countdown(), 1);
  Frames(1);
  EXPECT_FALSE(sponsor->IsShowing());
  EXPECT_TRUE(results.empty()) << "results come through the queue";
  queue.Drain();
  EXPECT_EQ(results, std::vector<PlacementShowResult>{PlacementShowResult::Finished});
  EXPECT_TRUE(sponsor->IsReady(kRewardedVideoPlacement));
}

TEST_F(SponsorBreakTest, ClosedEarlyItIsSkippedClosedAfterTheCountdownFinished) {
  Make(BreakClosing::ByPlayer);
  Show();
  // Two of the five seconds are over, which leaves 3, so this Close counts as a skip.
  Frames(120);
  EXPECT_EQ(sponsor->Countdown(), 3);
  sponsor->Close();
  EXPECT_FALSE(sponsor->IsShowing());

  Show();
  // Ten seconds, twice the countdown: it stops at 0 instead of going below, and the break stays
  // on.
  Frames(600);
  EXPECT_TRUE(sponsor->IsShowing()) << "in a window the player closes it";
  EXPECT_EQ(sponsor->Countdown(), 0);
  EXPECT_TRUE(sponsor->CloseButtonVisible());
  sponsor->Close();
  // With no break on, Close adds no result, so the list below has a single Finished.
  sponsor->Close();
  queue.Drain();
  EXPECT_EQ(results, (std::vector<PlacementShowResult>{PlacementShowResult::Skipped, PlacementShowResult::Finished}));
}

TEST_F(SponsorBreakTest, EachBreakShowsTheNextCard) {
  Make(BreakClosing::ByItself);
  std::vector<std::string> keys;
  // One show more than there are cards, so the fifth must start again at the first. The 300 frames
  // end each break; while one was on, the next Show would be refused.
  for (int i = 0; i < SponsorBreak::kCardCount + 1; ++i) {
    Show();
    keys.push_back(sponsor->CardTextKey());
    Frames(300);
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"sponsorBreakCard1", "sponsorBreakCard2", "sponsorBreakCard3",
                                            "sponsorBreakCard4", "sponsorBreakCard1"}));
}

TEST_F(SponsorBreakTest, ShowsThatCannotRunFailAndTestModesApplyAtOnce) {
  // Built without Make, which would already call Initialize.
  sponsor.emplace(queue, BreakOn(), BreakClosing::ByItself);
  EXPECT_FALSE(sponsor->IsReady(kRewardedVideoPlacement)) << "not before Initialize";
  Show();
  sponsor->Initialize("1000001", PlacementTestMode::Off);
  sponsor->Show("otherPlacement", [this](PlacementShowResult r) { results.push_back(r); });
  Show();
  // The list has three failures: the show before Initialize, the unknown placement and this one.
  // The show just before it is running and has no result yet.
  Show();  // while the first break is on
  queue.Drain();
  EXPECT_EQ(results, (std::vector<PlacementShowResult>{PlacementShowResult::Failed, PlacementShowResult::Failed,
                                                       PlacementShowResult::Failed}));
  // Lets the running break end and clears its result, so the next list starts empty.
  Frames(300);
  queue.Drain();
  results.clear();

  // In Fail and Skip mode the result is settled without putting a break on, so the shows that
  // follow are not refused for overlapping.
  sponsor->SetTestMode(AdTestMode::Fail);
  Show();
  sponsor->SetTestMode(AdTestMode::Skip);
  Show();
  EXPECT_FALSE(sponsor->IsShowing());
  sponsor->SetTestMode(AdTestMode::Empty);
  EXPECT_FALSE(sponsor->IsReady(kRewardedVideoPlacement));
  Show();
  sponsor->SetTestMode(AdTestMode::Ready);
  EXPECT_TRUE(sponsor->IsReady(kRewardedVideoPlacement));
  queue.Drain();
  EXPECT_EQ(results, (std::vector<PlacementShowResult>{PlacementShowResult::Failed, PlacementShowResult::Skipped,
                                                       PlacementShowResult::Failed}));

  SponsorBreak off(queue, AdProviderSettings{}, BreakClosing::ByItself);
  off.Initialize("1000001", PlacementTestMode::Off);
  EXPECT_FALSE(off.IsReady(kRewardedVideoPlacement)) << "switched off in the settings";
}

}  // namespace
}  // namespace services
