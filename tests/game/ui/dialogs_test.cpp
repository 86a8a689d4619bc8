// The dialogs on the real garden scene: the notice's timer, the confirmation's
// single action, the rating reminder's levels, the catalogue's ends, the new-cat
// popup's share reward, the notification's rise and fade, and the coin flights.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/gold_controller.h"
#include "game/persistence/gold_boost_data.h"
#include "game/ui/confirm_popup.h"
#include "game/economy/fusion_popup.h"
#include "game/ui/info_popup.h"
#include "game/ui/main_game_ui.h"
#include "game/core/notify_popup.h"
#include "game/ui/rating_reminder.h"
#include "game/ui/ui_collect_effect.h"
#include "../garden/garden_view_fixture.h"

using namespace purrlox;
using garden_test::GardenView;

// The fixture runs 60 frames a second, so the counts add up to times: 60 + 57 frames is 1.95 s and
// 20 more make 2.28 s. The wait of 2 s given by the first setup is the one that counts.
TEST(Dialogs, ANoticeHidesItselfAfterItsTimeAndASecondSetupKeepsTheWait) {
  GardenView g;
  auto* notice = g.Any("noticePopup")->GetComponent<NotifyPopup>();
  notice->Setup("first", 2);
  notice->gameObject().SetActive(true);
  EXPECT_EQ(notice->parts.text->text, "first") << "set up before it first opened";
  g.Frames(60);  // 1 s
  // The 10 must have no effect. If the second setup restarted the wait, the notice would stay open
  // until 11 s and the last check would fail. Only the text may change.
  notice->Setup("second", 10);
  EXPECT_EQ(notice->parts.text->text, "second");
  g.Frames(57);
  EXPECT_TRUE(notice->gameObject().activeSelf()) << "just under 2 s";
  g.Frames(20);  // past 2 s, and past its closing animation
  EXPECT_FALSE(notice->gameObject().activeSelf());
}

// Setting up the button replaces its action instead of adding a listener, so a popup reused for
// another question cannot run the earlier answer as well. The label changes together with the
// action.
TEST(Dialogs, AConfirmationButtonSetUpTwiceRunsOnlyTheSecondAction) {
  GardenView g;
  auto* confirm = g.Any("confirmPopup")->GetComponent<ConfirmPopup>();
  int first = 0, second = 0;
  confirm->YesButtonSetup("one", [&] { ++first; });
  confirm->YesButtonSetup("two", [&] { ++second; });
  confirm->gameObject().SetActive(true);
  confirm->parts.yesButton->Click();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(confirm->parts.yesText->text, "two");
}

TEST(Dialogs, TheRatingReminderAsksOnItsLevelsUntilThePlayerRates) {
  GardenView g;
  engine::GameObject* popup = g.Any("ratingPopup");
  struct Case {
    int level;
    bool asks;
  };
  // The popup is closed before each event, so its state afterwards depends on that level alone.
  // Level 26 comes last on purpose: it leaves the popup open for the click on the rate button
  // below.
  for (Case c : {Case{7, false}, Case{31, false}, Case{5, false}, Case{6, true}, Case{26, true}}) {
    popup->SetActive(false);
    g.e().events.Raise(MMLevelUpEvent(c.level));
    EXPECT_EQ(popup->activeSelf(), c.asks) << c.level;
  }
  g.Any("ratingRateBtn")->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(g.e().settings.GetInt("Rating", 0), 1);
  // The click does not have to hide the popup at once; half a second leaves room for it to close.
  g.Frames(30);
  EXPECT_FALSE(popup->activeSelf());
  // Level 26 opened the popup in the loop above, so only the stored rating can keep it closed now.
  g.e().events.Raise(MMLevelUpEvent(26));
  EXPECT_FALSE(popup->activeSelf()) << "never again once rated";
}

TEST(Dialogs, TheCatalogueStopsAtItsEndsAndHidesCatsNotReachedYet) {
  GardenView g;
  auto* info = g.Any("infoPopup")->GetComponent<InfoPopup>();
  // The highest cat is stored before the popup opens, so the popup has it from its first display
  // on.
  g.e().settings.SetInt("HighestLevelCat", 3);
  info->gameObject().SetActive(true);
  info->ShowLevel(1);
  // Level 1 is the lower end: stepping back stays there and does not wrap round to 30.
  info->Prev();
  EXPECT_EQ(info->currentLevel, 1);
  EXPECT_FALSE(info->parts.lockImage->activeSelf());
  // Three steps lead from 1 to 4, one past the highest cat of 3. Browsing further is allowed; the
  // lock picture and the name "WHO?" hide the cat, while its level number still shows.
  info->Next();
  info->Next();
  info->Next();
  EXPECT_EQ(info->currentLevel, 4);
  EXPECT_TRUE(info->parts.lockImage->activeSelf()) << "level 4 is beyond the highest cat";
  EXPECT_EQ(info->parts.catName->text, "WHO?");
  EXPECT_EQ(info->parts.catLevel->text, "4");
  // Level 30 is the upper end, where stepping on changes nothing. The revenue bar is measured
  // against it and is full here.
  info->ShowLevel(30);
  info->Next();
  EXPECT_EQ(info->currentLevel, 30);
  EXPECT_FLOAT_EQ(info->parts.revenueProgress->fillAmount, 1);
}

TEST(Dialogs, SharingTheNewCatTurnsOnX2GoldOncePerShowing) {
  GardenView g;
  auto* fusion = g.Any("fusionPopup")->GetComponent<FusionPopup>();
  std::vector<std::string> shared;
  fusion->shareLink = [&](const std::string& link) { shared.push_back(link); };
  auto* x2 = g.store().GetSingleData<GoldX2Data>(DataKey::X2DATA);
  // The checks below read through this pointer, so the test stops here if the record is absent.
  ASSERT_NE(x2, nullptr);
  fusion->Show(4);
  g.Frames(60);
  EXPECT_TRUE(fusion->closeButton->activeSelf()) << "the reveal ends with the close button";
  fusion->Share();
  // No frame runs between the two shares, so the cooldown cannot tick down and an exact comparison
  // holds. A second grant that added time would change the value.
  const float afterOne = x2->currentCoolDown;
  fusion->Share();
  EXPECT_TRUE(x2->isX2Active);
  EXPECT_FLOAT_EQ(x2->currentCoolDown, afterOne) << "the second share grants nothing";
  EXPECT_FALSE(fusion->_tag->activeSelf());
  fusion->closeButton->GetComponent<engine::Button>()->Click();
  // A third of a second covers the closing animation, after which the popup is inactive and the
  // notice is open.
  g.Frames(20);
  EXPECT_FALSE(fusion->gameObject().activeSelf());
  EXPECT_TRUE(g.Any("noticePopup")->activeSelf()) << "the x2 confirmation";

  // A new showing offers the reward again.
  fusion->Show(5);
  EXPECT_TRUE(fusion->canGetShareReward);
  EXPECT_TRUE(fusion->_tag->activeSelf());
}

// The two timers overlap: the second text comes at 0.5 s, and at 70 frames (1.17 s) the fade
// started by the first text already lowers the alpha, though the second text is only 0.67 s old.
TEST(MainScreen, ALaterNotificationRestartsTheRiseAndTheEarlierFadeKeepsItsTime) {
  GardenView g;
  auto* ui = g.Any("HudCanvas")->GetComponent<MainGameUI>();
  ui->ShowNotification("one");
  g.Frames(30);  // 0.5 s
  ui->ShowNotification("two");
  EXPECT_EQ(ui->parts.notificationText->text, "two");
  // Showing a text makes it fully opaque at once, without waiting for a frame.
  EXPECT_FLOAT_EQ(ui->parts.notificationText->color.a, 1);
  g.Frames(40);  // 1.17 s after the first: its fade has begun on the second text
  EXPECT_LT(ui->parts.notificationText->color.a, 1);
  g.Frames(120);
  EXPECT_NEAR(ui->parts.notificationText->color.a, 0, 1e-3);
}

TEST(MainScreen, TheMultiplierLabelShowsX5OverX2) {
  GardenView g;
  auto* ui = g.Any("HudCanvas")->GetComponent<MainGameUI>();
  auto& wallet = *Singleton<GoldController>::Instance(g.e());
  // The text sits inside a holder object, and the holder is what gets shown and hidden, so its
  // state is checked instead of the text's own.
  engine::GameObject* label = ui->parts.x2Text->gameObject().Parent();
  EXPECT_FALSE(label->activeSelf());
  wallet.EnableX2Gold();
  EXPECT_TRUE(label->activeSelf());
  EXPECT_EQ(ui->parts.x2Text->text, "Speed X2");
  // x5 ends x2 when it starts, so the x2 record is set again by hand to have both.
  wallet.EnableX5Gold();
  g.store().GetSingleData<GoldX2Data>(DataKey::X2DATA)->isX2Active = true;
  // The flag was written straight into the record, without the wallet, so the label has to be
  // refreshed by hand.
  ui->UpdateX2Text();
  EXPECT_EQ(ui->parts.x2Text->text, "Speed X5");
  // The x2 flag is still set, so the label falls back to X2 when x5 ends instead of disappearing.
  wallet.DisableX5Gold();
  ui->UpdateX2Text();
  EXPECT_EQ(ui->parts.x2Text->text, "Speed X2");
}

TEST(MainScreen, FeatureButtonsFollowThePlayerLevel) {
  GardenView g;
  auto* ui = g.Any("HudCanvas")->GetComponent<MainGameUI>();
  struct Case {
    int level;
    bool shop, x2, mission;
  };
  for (Case c : {Case{1, false, false, false}, Case{2, true, false, false}, Case{3, true, true, false},
                 Case{5, true, true, true}}) {
    // The level is written directly, with no level-up event, so the buttons are updated by an
    // explicit call. The shop opens at level 2, x2 at 3, and missions are open at 5.
    g.player().level = c.level;
    ui->UpdateFeatureButtons();
    EXPECT_EQ(ui->shopBtn->activeSelf(), c.shop) << c.level;
    EXPECT_EQ(ui->x2Btn->activeSelf(), c.x2) << c.level;
    EXPECT_EQ(ui->missionBtn->activeSelf(), c.mission) << c.level;
  }
  for (auto& o : g.e().scene.Objects())
    for (const char* debug : {"AddGem", "ClearData", "addGemBtn", "clearDataBtn"})
      EXPECT_NE(o->name, debug) << "no debug operation reaches the player";
}

TEST(MainScreen, CoinsFlyToTheGoldCounterAndGoAway) {
  GardenView g;
  auto* effect = UICollectEffect::Instance(g.e());
  ASSERT_NE(effect, nullptr);
  // The bow is chosen by the direction of the flight: the first pair has no horizontal distance
  // and 760 of vertical, the second 460 across and only 20 up.
  EXPECT_TRUE(UICollectEffect::ArcsSideways({270, 800}, {270, 40})) << "straight up bows sideways";
  EXPECT_FALSE(UICollectEffect::ArcsSideways({40, 500}, {500, 480})) << "sideways arcs up or down";
  effect->CollectGoldEffect({270, 700});
  EXPECT_EQ(effect->ActiveParticles(), effect->totalGoldParticle);
  g.Frames(60);
  EXPECT_EQ(effect->ActiveParticles(), effect->totalGoldParticle) << "in flight for up to 1.4 s";
  // Together with the first 60 frames this makes 1.67 s, past the longest flight, so no particle
  // may still be active.
  g.Frames(40);
  EXPECT_EQ(effect->ActiveParticles(), 0);
}
