// The garden's life in the real scene: the girl's offer cycle and its gates, the
// free egg drops, the mouse's visits and the gold bag; and the walking girl on a
// small scene of her own. Rewarded videos come from a scripted provider.
#include <gtest/gtest.h>

#include "game/ui/main_game_ui.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/my_money.h"
#include "game/ads/remote_setting_variables.h"
#include "game/config/cat_data_collection.h"
#include "game/economy/gold_controller.h"
#include "game/config/template_list.h"
#include "game/garden/character_movement.h"
#include "game/garden/girl.h"
#include "game/garden/mom.h"
#include "game/garden/mouse.h"
#include "game/garden/mouse_catch_popup.h"
#include "game/garden/mouse_controller.h"
#include "game/garden/random_spawn_system.h"
#include "game/persistence/save_data.h"
#include "game/persistence/settings_keys.h"
#include "services/ads/placement_ads.h"
#include "../garden_scene_fixture.h"

using namespace purrlox;
using testing_support::GardenScene;

namespace {
// Twenty frames a second. Events fall on frame boundaries, so the times in these tests keep a
// margin of a few steps on either side.
constexpr float kStep = 0.05f;

// Provider B with a switch for its readiness; a show waits for Answer.
struct ScriptedVideo : services::PlacementAds {
  // Read afresh on each IsReady call, so a test can take the video away and bring it back while
  // the garden runs.
  bool ready = true;
  int shows = 0;
  std::function<void(services::PlacementShowResult)> onResult;
  bool IsSupported() const override { return true; }
  bool IsInitialized() const override { return true; }
  void Initialize(const std::string&, services::PlacementTestMode) override {}
  bool IsReady(const std::string&) const override { return ready; }
  // Only stores the callback, so the game stays in its waiting state until the test answers. A
  // second show before the answer would replace the first callback; the count of shows reveals
  // that.
  void Show(const std::string&, std::function<void(services::PlacementShowResult)> r) override {
    ++shows;
    onResult = std::move(r);
  }
  void Answer(services::PlacementShowResult result) {
    // The callback is moved out before it runs, so one that starts another show can store a new
    // callback without overwriting the function being executed. With no show waiting, nothing
    // happens.
    if (auto r = std::move(onResult)) r(result);
  }
};

struct X5Requests : engine::EventListener<OpenX5OfferEvent> {
  int count = 0;
  void OnMMEvent(const OpenX5OfferEvent&) override { ++count; }
};

// The garden scene with the scripted video, a chosen best cat and the core tutorial done or not.
struct Garden {
  // Declared before the scene, and so destroyed after it: the scene's money component keeps a
  // pointer to this provider, and the event system one to the listener below.
  ScriptedVideo video;
  X5Requests x5;
  GardenScene g;

  explicit Garden(int highestCat, bool tutorialDone = true)
      : g(kStep, {540, 960}, [this, highestCat, tutorialDone](engine::Engine& e) {
          // These values are static and shared by all tests in the program, so they are reset here
          // and again in the destructor.
          RemoteSettingVariables::ResetClassValues();
          e.settings.SetInt(PrefKey::HighestLevelCat, highestCat);
          if (tutorialDone) e.settings.SetInt(PrefKey::Tutorial(2), 1);
          e.scene.FindObjectOfType<MyMoney>()->UseProviders({nullptr, &video, nullptr, nullptr, "", "game", ""});
        }) {
    g.e().events.Subscribe<OpenX5OfferEvent>(&x5);
  }
  ~Garden() {
    // The destructor's body runs before the members are destroyed, so the scene is still there to
    // unsubscribe from.
    g.e().events.Unsubscribe<OpenX5OfferEvent>(&x5);
    RemoteSettingVariables::ResetClassValues();
  }

  engine::Engine& e() { return g.e(); }
  Girl& girl() { return *e().scene.FindObjectOfType<Girl>(); }
  MouseController& visitors() { return *e().scene.FindObjectOfType<MouseController>(); }
  // Walks all objects, so it also finds inactive ones, and passes over those already destroyed. A
  // wrong name throws instead of returning null, which ends the test with the name in the message.
  engine::GameObject& Object(const std::string& name) {
    for (auto& o : e().scene.Objects())
      if (o->name == name && !o->IsDestroyed()) return *o;
    throw std::runtime_error("no object " + name);
  }
  // Runs until `until` seconds since the scene started.
  void RunTo(double until) { g.Run(until - e().time.time); }
  // A touch down and up where the object stands.
  void Tap(const std::string& name) {
    const engine::Vec2 at = g.ScreenOf(Object(name));
    g.Pointer(engine::PointerPhase::Down, at);
    g.Pointer(engine::PointerPhase::Up, at);
  }
  void Press(const std::string& name) { ASSERT_TRUE(Object(name).GetComponent<engine::Button>()->Click()) << name; }
  // Tells whether the object is active together with its parents. It says nothing of a figure that
  // is active but not drawn, so the girl's tests also ask IsVisible.
  bool Shown(const std::string& name) { return Object(name).activeInHierarchy(); }
  double Gold() { return Singleton<GoldController>::Instance(e())->GetGold(); }
  // The gold rate of the highest cat unlocked so far, on which the mouse's bag is based.
  double BestRate() {
    auto* data = g.store().GetSingleData<CatDataCollection>(DataKey::CAT_DATA_COLLECTION);
    return data->GetCatData(SaveData::HighestCatUnlock(e())).GetFishingGoldRate();
  }
  int ActiveNamed(const std::string& name) {
    int n = 0;
    for (auto& o : e().scene.Objects()) n += o->name == name && !o->IsDestroyed() && o->activeInHierarchy();
    return n;
  }
  // Counts only free eggs sitting on spots, so cats seated by a test do not disturb the number.
  int Eggs() {
    int n = 0;
    for (Spot* s : g.spots().spots) n += s->cat && s->cat->isEgg && s->cat->isFree;
    return n;
  }
};

// The girl's first appearance starts at 30 s; her entrance ("Idle1") lasts 1 s.
constexpr double kAppears = 30.1 + 0.1;
// At 31.3 s the entrance is over, with a tenth of a second to spare, and she waits for a tap.
constexpr double kOffers = kAppears + 1.1;
}  // namespace

TEST(Girl, ComesOutOffersX5OnATapAndGoesBackIn) {
  Garden w(RemoteSettingVariables::level_unlock_girlx5);
  Girl& girl = w.girl();
  auto* figure = w.Object("Girl").GetComponent<engine::SkeletonAnimation>();
  w.RunTo(29.9);
  EXPECT_EQ(girl.State(), CharacterState::Rest);
  EXPECT_FALSE(figure->IsVisible()) << "out of sight until she comes out";
  EXPECT_TRUE(w.Shown("girlInRoom"));

  w.RunTo(kAppears);
  EXPECT_EQ(girl.State(), CharacterState::Travel) << "her entrance plays";
  EXPECT_TRUE(girl.isShowing);
  EXPECT_FALSE(w.Shown("girlInRoom"));
  EXPECT_FALSE(girl.IsOffering());
  // The same tap that succeeds a second later; here it must neither raise the offer nor send her
  // back.
  w.Tap("Girl");
  EXPECT_EQ(w.x5.count, 0) << "not tappable during her entrance";

  w.RunTo(kOffers);
  EXPECT_EQ(girl.State(), CharacterState::Idle);
  EXPECT_TRUE(girl.IsOffering());
  EXPECT_TRUE(figure->IsVisible());
  EXPECT_EQ(figure->GetCurrent(0)->AnimationName(), "Idle2");
  w.Tap("Girl");
  EXPECT_EQ(w.x5.count, 1) << "the tap asks for the x5 offer once";
  EXPECT_EQ(girl.State(), CharacterState::Travel) << "she walks back in";
  EXPECT_FALSE(girl.isShowing);
  EXPECT_TRUE(w.Shown("girlInRoom"));

  // 66 frames of 0.05 s are 3.3 s, so she is back inside with a little time left over.
  w.g.Run(3.5);  // the way back takes 66 frames
  EXPECT_EQ(girl.State(), CharacterState::Rest);
  EXPECT_FALSE(figure->IsVisible());
  // The next cycle waits her rest time from the tap.
  const double tapped = kOffers;
  w.RunTo(tapped + 29.5);
  EXPECT_FALSE(girl.isShowing);
  // Her rest counts from the tap at 31.3 s, so she is out by 61.8 s. Counted from her arrival
  // inside, about 3.3 s later, she would still be resting.
  w.RunTo(tapped + 30.5);
  EXPECT_TRUE(girl.isShowing);
  EXPECT_EQ(girl.count, 2);
}

TEST(Girl, HerTapOpensTheX5OfferAndAGrantedBoostSendsHerBackIn) {
  Garden w(RemoteSettingVariables::level_unlock_girlx5);
  w.RunTo(kOffers);
  ASSERT_TRUE(w.girl().IsOffering());
  w.Tap("Girl");
  ASSERT_TRUE(w.Shown("x5Popup"));
  // Back out on her next visit; this time the boost is taken while she waits.
  w.RunTo(kOffers + 30 + 1.3);
  ASSERT_TRUE(w.girl().IsOffering());
  // The popup opened by the first tap was never closed, so its button is still there to press.
  w.Press("x5Button");
  w.video.Answer(services::PlacementShowResult::Finished);
  // The result gets a few frames to reach the popup and the girl.
  w.g.Frames(3);
  EXPECT_FALSE(w.Shown("x5Popup"));
  EXPECT_FALSE(w.girl().isShowing) << "the granted boost sends her back in";
  EXPECT_TRUE(w.Shown("girlInRoom"));
}

TEST(Girl, StaysInBelowHerLevelAndWithoutAVideo) {
  {
    Garden w(RemoteSettingVariables::level_unlock_girlx5 - 1);
    // Long enough for two waits of 30 s, so a cycle that merely started late would be noticed.
    w.RunTo(70);
    EXPECT_EQ(w.girl().count, 0) << "below her level she never starts a cycle";
    EXPECT_FALSE(w.girl().isShowing);
  }
  Garden w(RemoteSettingVariables::level_unlock_girlx5);
  w.video.ready = false;
  // The first check at 30 s and the repeats every 5 s all fail, up to the one at 50 s.
  w.RunTo(50);
  EXPECT_FALSE(w.girl().isShowing) << "no video, no girl";
  w.video.ready = true;
  // The video came back just after the check at 50 s, so the one at 55 s is the first to see it.
  w.RunTo(55.2);
  EXPECT_TRUE(w.girl().isShowing) << "the next check, at most 5 s later, finds the video";
}

TEST(Girl, LeavesByHerselfAfterThirtySecondsAndComesBack) {
  Garden w(RemoteSettingVariables::level_unlock_girlx5);
  // Her thirty seconds count from the start of her entrance, not from the moment she begins to
  // offer.
  w.RunTo(kAppears + 29.5);
  EXPECT_TRUE(w.girl().IsOffering());
  w.RunTo(kAppears + 30.5);
  EXPECT_FALSE(w.girl().isShowing);
  EXPECT_EQ(w.x5.count, 0) << "leaving asks for nothing";
  // Thirty seconds outside and thirty at rest, both counted from her first appearance.
  w.RunTo(kAppears + 30 + 30.4);
  EXPECT_TRUE(w.girl().isShowing) << "out again after her rest time";
}

TEST(Girl, ASecondCycleRunsBesideTheFirstAndResetLeavesOne) {
  Garden w(RemoteSettingVariables::level_unlock_girlx5);
  w.RunTo(10);
  // The extra cycle has its own 30 s wait and ends it at 40 s, ten seconds after the one that
  // began with the scene.
  w.girl().ShowOffer();  // as the level-5 reward does
  w.RunTo(40.5);
  EXPECT_EQ(w.girl().count, 2) << "both cycles ran their first wait";
  // Ends both cycles and starts one new wait, but keeps the count: the next appearance makes it
  // three, not one.
  w.girl().Reset();
  w.RunTo(40.5 + 31);
  EXPECT_EQ(w.girl().count, 3) << "one cycle after the reset";
  // Checked at 99.5 s, late enough for a leftover cycle to have come round again, while the new
  // one has only appeared once, at about 70.5 s.
  w.RunTo(40.5 + 59);
  EXPECT_EQ(w.girl().count, 3) << "and only one";
}

TEST(Mom, ATapOpensHerDialogAndOkClosesIt) {
  Garden w(1);
  // The room button shows once the third tutorial stage is done.
  w.e().settings.SetInt("Tutorial_3", 1);
  w.e().scene.FindObjectOfType<MainGameUI>()->UpdateFeatureButtons();
  w.Press("roomBtn");
  // Longer than the one-second slide, so the camera rests in the room before the tap works out
  // where Mom is on the screen.
  w.g.Run(1.2);
  ASSERT_FALSE(w.Shown("momDialog"));
  w.Tap("Mom");
  EXPECT_TRUE(w.Shown("momDialog"));
  w.Press("closeMomDialogBtn");
  EXPECT_FALSE(w.Shown("momDialog"));
}

TEST(RandomSpawnSystem, EggLevelCountsTheLevelsBoughtMoreThanSevenTimes) {
  struct Case {
    std::vector<int> bought;
    // In these cases the level is the number of qualifying entries minus five, but at least 1:
    // seven give 2, and the ten in the last row give 5.
    int level;
  } cases[] = {
      {{}, 1},
      {{8, 8, 8, 8, 8, 8}, 1},
      {{8, 8, 8, 8, 8, 8, 8}, 2},
      {{7, 7, 7, 7, 7, 7, 7, 7, 7, 7}, 1},  // seven is not more than seven
      {{9, 20, 8, 8, 8, 8, 8, 8, 8, 8, 0, 3}, 5},
  };
  for (const Case& k : cases) {
    PlayerData player;
    player.catShoppingTimes = k.bought;
    RandomSpawnSystem spawn;
    // Set by hand, as this system stands outside any scene and nothing else would supply it.
    spawn.playerData = &player;
    EXPECT_EQ(spawn.EggLevel(), k.level) << testing::PrintToString(k.bought);
  }
}

TEST(RandomSpawnSystem, DropsAFreeEggEveryFiftySecondsOnlyAfterTheCoreTutorial) {
  {
    Garden w(1, /*tutorialDone=*/false);
    // Past two whole periods of 50 s, so a drop that was only delayed would show as well.
    w.RunTo(120);
    EXPECT_EQ(w.Eggs(), 0) << "no drops before the core tutorial";
    {
      Garden later(1, /*tutorialDone=*/false);
      // The tutorial ends while the garden is already running, and StartSpawn is not called in
      // this garden at all.
      later.RunTo(10);
      later.e().settings.SetInt(PrefKey::Tutorial(2), 1);
      later.RunTo(10 + 50.2);
      EXPECT_EQ(later.Eggs(), 1) << "the tutorial's end alone starts them";
    }
    // The tutorial's end starts them, once, whether it calls StartSpawn or not.
    auto& spawn = *w.e().scene.FindObjectOfType<RandomSpawnSystem>();
    w.e().settings.SetInt(PrefKey::Tutorial(2), 1);
    spawn.StartSpawn();
    // The second call must not start a second round of drops, which would leave two eggs after the
    // same 50 s.
    spawn.StartSpawn();
    w.g.Run(50.2);
    EXPECT_EQ(w.Eggs(), 1);
  }
  Garden w(1);
  w.RunTo(49.8);
  EXPECT_EQ(w.Eggs(), 0);
  w.RunTo(50.5);
  ASSERT_EQ(w.Eggs(), 1);
  // The board is still empty, so the first empty spot is the one with ID 0.
  Spot* first = w.g.spots().FindSpotByID(0);
  ASSERT_TRUE(first->cat && first->cat->isEgg && first->cat->isFree) << "on the first empty spot";
  EXPECT_EQ(first->cat->level, 1);
  EXPECT_FALSE(first->cat->isFishing);
  w.RunTo(100.5);
  EXPECT_EQ(w.Eggs(), 2);
  EXPECT_TRUE(w.g.spots().FindSpotByID(1)->cat) << "the next empty spot";
}

TEST(RandomSpawnSystem, AFullBoardSkipsTheDrop) {
  Garden w(1);
  // Filled with ordinary cats, which Eggs does not count.
  for (Spot* s : w.g.spots().FindEmptySpots()) w.g.SeatOn(*s, 1);
  auto& spawn = *w.e().scene.FindObjectOfType<RandomSpawnSystem>();
  EXPECT_FALSE(spawn.SpawnEgg());
  // Two drops, at 50 s and 100 s, come due on the full board.
  w.RunTo(101);
  EXPECT_EQ(w.Eggs(), 0);
  // The cat's object is hidden and its spot cleared as two separate steps; the spot has to lose
  // its cat to count as empty.
  w.g.spots().FindSpotByID(3)->cat->gameObject().SetActive(false);
  w.g.spots().FindSpotByID(3)->ClearSpot();
  w.RunTo(151);
  // One egg and not three: drops skipped while the board was full are not made up for.
  EXPECT_EQ(w.Eggs(), 1) << "the freed spot gets the next drop";
  EXPECT_TRUE(w.g.spots().FindSpotByID(3)->cat);
}

TEST(MouseController, NeverComesBelowItsLevelAndReArmsAThirtyToFortyFiveSecondWait) {
  Garden w(RemoteSettingVariables::level_unlock_mouse - 1);
  MouseController& c = w.visitors();
  for (int visit = 0; visit < 6; ++visit) {
    // Runs just past the end of the current wait, whatever its random length, so each round sees
    // one refused visit and the new wait after it.
    w.g.Run(c.mouseTimer + kStep);
    EXPECT_EQ(c.currentType, MouseController::MouseType::NONE);
    // The new wait may already have lost up to two frames when it is read.
    EXPECT_GE(c.mouseTimer, c.maxTime - 2 * kStep);
    EXPECT_LE(c.mouseTimer, 1.5f * c.maxTime);
  }
  EXPECT_FALSE(w.Object("Mouse").GetComponent<Mouse>()->isShow);
}

TEST(MouseController, TheMouseStaysThreeSecondsAndTheNextComesThirtyToFortyFiveLater) {
  Garden w(RemoteSettingVariables::level_unlock_mouse);
  MouseController& c = w.visitors();
  Mouse& mouse = *w.Object("Mouse").GetComponent<Mouse>();
  w.RunTo(29.9);
  EXPECT_EQ(c.currentType, MouseController::MouseType::NONE);
  w.RunTo(30.1);
  ASSERT_EQ(c.currentType, MouseController::MouseType::MOUSE);
  EXPECT_TRUE(mouse.isShow);
  // The place is an index into the list of positions, and the mouse must stand at exactly that
  // entry.
  EXPECT_EQ(mouse.transform().Position(), c.listPos[static_cast<size_t>(c.place)]);
  w.RunTo(32.9);
  EXPECT_TRUE(mouse.isShow);
  w.RunTo(33.2);
  EXPECT_FALSE(mouse.isShow) << "it hides after 3 s";
  EXPECT_EQ(c.currentType, MouseController::MouseType::NONE);
  // The next wait begins when the mouse hides, at about 33 s, so up to half a second may already
  // be gone from its shortest length of 30.
  EXPECT_GE(c.mouseTimer, 29.5f);
  EXPECT_LE(c.mouseTimer, 45.0f);
  w.Tap("Mouse");
  EXPECT_FALSE(w.Shown("MouseCatchPopup")) << "a hidden mouse cannot be caught";
}

TEST(MouseController, WaitsWhileTheGirlIsOutOrNoVideoIsReady) {
  Garden w(RemoteSettingVariables::level_unlock_mouse);
  MouseController& c = w.visitors();
  // Only the flag is set, without playing her visit: it alone has to hold the mouse back.
  w.girl().isShowing = true;
  w.RunTo(30.1);
  EXPECT_EQ(c.currentType, MouseController::MouseType::NONE);
  EXPECT_NEAR(c.mouseTimer, 5, 0.1) << "retries 5 s later";
  w.girl().isShowing = false;
  w.video.ready = false;
  // The second try, now refused for want of a video and no longer because of the girl.
  w.RunTo(35.1);
  EXPECT_EQ(c.currentType, MouseController::MouseType::NONE);
  w.video.ready = true;
  // Each refusal costs 5 s, so the third try falls at about 40 s and finds nothing in the way.
  w.RunTo(40.1);
  EXPECT_EQ(c.currentType, MouseController::MouseType::MOUSE);
}

TEST(MouseController, DecliningGivesATenfoldBagThatLastsFifteenSeconds) {
  Garden w(RemoteSettingVariables::level_unlock_mouse);
  MouseController& c = w.visitors();
  // Inside the three seconds of the visit, which begins at about 30 s.
  w.RunTo(30.5);
  w.Tap("Mouse");
  ASSERT_TRUE(w.Shown("MouseCatchPopup"));
  const double bag = w.BestRate() * 10;
  EXPECT_DOUBLE_EQ(c.goldValue, bag);
  auto* popup = w.Object("MouseCatchPopup").GetComponent<MouseCatchPopup>();
  // The expected texts go through the game's own number format, so they stay right for any size of
  // bag.
  const TemplateList& numbers = *w.g.store().GetSingleData<TemplateList>(DataKey::TEMPLATE);
  EXPECT_EQ(popup->parts.contentText->text, "I'm bringing " + numbers.ParseToStringNoDecimal(bag) + " coins for you.");
  EXPECT_EQ(popup->parts.x2ValueText->text, numbers.ParseToStringNoDecimal(2 * bag));

  // Far beyond the longest wait of 45 s, so a timer that kept running behind the popup would have
  // brought a mouse.
  w.RunTo(90);
  EXPECT_EQ(c.currentType, MouseController::MouseType::NONE) << "no second mouse while the popup waits";
  w.Press("buttonNo");
  EXPECT_FALSE(w.Shown("MouseCatchPopup"));
  ASSERT_EQ(c.currentType, MouseController::MouseType::GOLD_BAG);
  EXPECT_TRUE(w.Shown("GoldBag"));
  EXPECT_TRUE(w.Shown("goldBagEffect"));
  w.g.Run(14.8);
  EXPECT_TRUE(w.Shown("GoldBag"));
  // The two runs make 15.2 s and bracket the end of the bag's life.
  w.g.Run(0.4);
  EXPECT_FALSE(w.Shown("GoldBag")) << "gone unclaimed after 15 s";
  EXPECT_EQ(c.currentType, MouseController::MouseType::NONE);
}

TEST(MouseController, AWatchedVideoGivesADoubleBagPaidOnceOnATap) {
  Garden w(RemoteSettingVariables::level_unlock_mouse);
  MouseController& c = w.visitors();
  w.RunTo(30.5);
  w.Tap("Mouse");
  // The plain tenfold value. The video does not change this figure; the doubling shows in what the
  // tap pays.
  const double bag = c.goldValue;

  w.Press("buttonYes");
  // Pressed again while the first video is still unanswered.
  w.Press("buttonYes");
  ASSERT_EQ(w.video.shows, 1) << "one video at a time";
  w.video.Answer(services::PlacementShowResult::Skipped);
  w.g.Frames(3);
  EXPECT_TRUE(w.Shown("MouseCatchPopup")) << "a skipped video leaves the popup open";
  EXPECT_EQ(c.currentType, MouseController::MouseType::NONE);

  // The skipped video must have freed the button, or this press would start nothing and leave the
  // answer below without a callback.
  w.Press("buttonYes");
  w.video.Answer(services::PlacementShowResult::Finished);
  w.g.Frames(3);
  EXPECT_FALSE(w.Shown("MouseCatchPopup"));
  ASSERT_EQ(c.currentType, MouseController::MouseType::GOLD_BAG);
  EXPECT_TRUE(c.isWatchAds);

  // Read right before the tap, so the difference is the bag's payment alone.
  const double before = w.Gold();
  // Other collected gold may have left such objects active, so the burst is counted as a
  // difference.
  const int coins = w.ActiveNamed("CollectCoin");
  w.Tap("GoldBag");
  EXPECT_DOUBLE_EQ(w.Gold() - before, 2 * bag);
  EXPECT_EQ(c.currentType, MouseController::MouseType::NONE);
  EXPECT_FALSE(w.Shown("GoldBag"));
  // Called directly, since the bag is hidden and a tap could no longer reach it.
  c.OnGoldBagClick();
  EXPECT_DOUBLE_EQ(w.Gold() - before, 2 * bag) << "a bag pays once";
  EXPECT_EQ(w.ActiveNamed("CollectCoin"), coins + 1) << "one coin burst";
}

TEST(CharacterMovement, WalksThePathRestsAtItsEndAndWaitsForAVideo) {
  Garden w(1);
  auto& e = w.e();
  e.scene.BeginBatch();  // placed before she wakes, as a builder would
  engine::GameObject* o = e.scene.CreateObject("walkingGirl");
  auto* walker = o->AddComponent<CharacterMovement>();
  walker->parts.characterTranform = o;
  walker->parts.skeletonAnimation = o->AddComponent<engine::SkeletonAnimation>();
  walker->parts.girlInRoom = &w.Object("girlInRoom");
  // She pauses after 5 to 10 s of walking, so a trip of 20 s is sure to contain a pause.
  walker->_travelTime = 20;  // long enough that she idles before the end
  walker->_restFirstTime = 2;
  walker->_restTime = 2;
  walker->path.SetPoints({{-4, 0}, {0, 1}, {4, 0}}, engine::PathShape::Open);
  e.scene.EndBatch();
  w.g.Frames(2);  // Start, then the delayed first trip
  // Advances one frame at a time, so it stops on the first frame of the wanted state. The limit is
  // in game seconds, and running out of it returns false instead of hanging.
  auto runUntil = [&](CharacterState state, double limit) {
    const double end = e.time.time + limit;
    while (walker->state != state && e.time.time < end) w.g.Frames(1);
    return walker->state == state;
  };

  // Her first rest runs while she already walks (the trip counts from the start).
  w.g.Run(1);
  EXPECT_EQ(walker->state, CharacterState::Travel);
  EXPECT_GT(o->transform.Position().x, -4);
  EXPECT_GT(o->transform.localScale.x, 0) << "faces right, the way she goes";
  // After 5 to 10 s on her way she stops and idles on the spot for 3 to 5 s.
  ASSERT_TRUE(runUntil(CharacterState::Idle, 12));
  // The trip's clock also counts the 2 s of the first rest, so the earliest pause is at 2 + 5 s,
  // less two frames of rounding.
  EXPECT_GE(walker->tempTime, 2 + 5 - 2 * kStep);
  const engine::Vec2 at = o->transform.Position();
  const float walked = walker->tempTime;
  // Just under the shortest pause of 3 s, so she is still idling when it ends.
  w.g.Run(2.9);
  EXPECT_EQ(o->transform.Position(), at) << "idling, she does not move";
  // The trip's clock stands still during a pause, so she goes on from the same point of the path.
  EXPECT_FLOAT_EQ(walker->tempTime, walked);
  // At the end of the path she rests out of sight, and sets out again.
  ASSERT_TRUE(runUntil(CharacterState::Rest, 30));
  EXPECT_GE(walker->tempTime, walker->_travelTime);
  EXPECT_EQ(o->transform.Position(), CharacterMovement::kParked);
  EXPECT_TRUE(w.Shown("girlInRoom"));
  w.g.Frames(2);
  EXPECT_FLOAT_EQ(walker->tempTime, 0) << "a new trip";

  walker->Reset();
  EXPECT_EQ(walker->state, CharacterState::Rest);
  EXPECT_EQ(o->transform.Position(), CharacterMovement::kParked);
  EXPECT_TRUE(w.Shown("girlInRoom"));
  w.video.ready = false;
  // The rest of 2 s, then long enough for the five-second video checks to fail more than once.
  w.g.Run(2 + 11);
  EXPECT_EQ(walker->state, CharacterState::Rest) << "no video: she does not set out";
  w.video.ready = true;
  // One more check interval with a small margin, enough to find the video again.
  w.g.Run(5.2);
  EXPECT_EQ(walker->state, CharacterState::Travel);
  EXPECT_FALSE(w.Shown("girlInRoom"));
}
