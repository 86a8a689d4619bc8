// How cats look on the board: the shipped skeletons, the egg / sitting / fishing
// looks, highlights while dragging, the fishing loop split into waiting and catch,
// the name label, and the waiting cat offered for a rewarded video.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "engine/physics/collider.h"
#include "engine/ui/text.h"
#include "game/ads/my_money.h"
#include "game/config/cat_data_collection.h"
#include "game/board/cat_dummy.h"
#include "game/board/cat_graphic.h"
#include "game/board/spine_play_in_frame.h"
#include "game/persistence/settings_keys.h"
#include "services/ads/placement_ads.h"
#include "../economy/garden_fixture.h"

using namespace purrlox;
using economy_test::Garden;

namespace {

// A garden with helpers to seat cats anywhere and to look at their presentation.
struct Board : Garden {
  // Takes a cat from the pool and seats it by raising the same event that the game's listeners
  // answer, then runs two frames, which is 0.25 s. The returned reference is to the pooled object.
  Cat& Place(Spot& spot, int level, bool egg = false, bool free = false) {
    auto* o = Singleton<PoolingSystem>::Instance(e())->CreateNewObjectInPool(PoolID::Cat);
    auto* cat = o->GetComponent<Cat>();
    // Both flags are written each time, since a pooled cat can carry them over from earlier use,
    // and before the event so that seating draws the right look.
    cat->isEgg = egg;
    cat->isFree = free;
    cat->SetLevel(level);
    o->transform.SetPosition(spot.transform().Position());
    e().events.Raise(MMAssignCatToSpotEvent(cat, &spot));
    Frames(2);
    return *cat;
  }
  // Searches again on each call, so placing a cat between two calls gives two different spots.
  Spot& Empty(size_t i = 0) {
    auto empty = spots().FindEmptySpots();
    EXPECT_GT(empty.size(), i);
    // The expectation above does not stop the test, so `at` is used: it throws when there are too
    // few spots instead of reading past the end.
    return *empty.at(i);
  }
  void HighestLevel(int level) { e().settings.SetInt(PrefKey::HighestLevelCat, level); }
};

// Which look a cat shows now.
std::string Look(const Cat& cat) {
  // Words come in a fixed order and each ends with a space, so a look is compared as one string: a
  // bought egg reads "egg button ". Any extra part left on makes the comparison fail.
  const CatGraphic& g = *cat.catGraphic;
  std::string out;
  if (g.parts.eggIcon->enabled()) out += "egg ";
  if (g.parts.meshOnSpot->activeSelf()) out += "sitting ";
  if (g.parts.meshFishing->activeSelf()) out += "fishing ";
  if (g.parts.freeIcon->activeSelf()) out += "free ";
  if (g.parts.unlockButton->activeSelf()) out += "button ";
  return out;
}

int DisplayOrder(const Cat& cat) { return cat.catGraphic->parts.animationOnSpot->sortingOrder; }
int DisplayLayer(const Cat& cat) { return cat.catGraphic->parts.animationOnSpot->sortingLayer; }

// A rewarded-video provider whose outcome the test decides.
struct ScriptedVideo : services::PlacementAds {
  bool ready = true;
  int shows = 0;
  std::function<void(services::PlacementShowResult)> finish;
  bool IsSupported() const override { return true; }
  bool IsInitialized() const override { return true; }
  void Initialize(const std::string&, services::PlacementTestMode) override {}
  bool IsReady(const std::string&) const override { return ready; }
  // Keeps the callback without calling it, so the video stays open until the test calls `finish`
  // with a result. A further show would replace the stored callback.
  void Show(const std::string&, std::function<void(services::PlacementShowResult)> r) override {
    ++shows;
    finish = std::move(r);
  }
};

}  // namespace

TEST(CatSkeletons, EveryLevelSitsAndFishesWithShippedPicturesAndSeamlessLoops) {
  engine::Resources res(PURRLOX_CONTENT_DIR);
  CatDataCollection catalogue(&res);
  for (int level = 1; level <= CatDataCollection::catTotal; ++level) {
    SCOPED_TRACE(level);
    auto sit = engine::SkeletonData::Load(res, catalogue.GetAnimationIdle(level));
    auto fish = engine::SkeletonData::Load(res, catalogue.GetAnimationFishing(level));
    ASSERT_TRUE(sit && fish);
    // FindPart gives -1 for an absent part. The rod belongs to the fishing skeleton alone.
    EXPECT_EQ(sit->FindPart("rod"), -1);
    ASSERT_GE(fish->FindPart("rod"), 0);
    // The fraction of the fishing loop at which waiting ends and the catch begins.
    const float pivot = catalogue.GetCatData(level).fistTimeConfig;
    for (const auto* data : {sit.get(), fish.get()}) {
      for (const auto& part : data->parts) {
        if (!part.sprite.empty()) {
          EXPECT_TRUE(res.Find(part.sprite)) << part.sprite;
        }
      }
      const engine::SkeletonClip* clip = data->FindAnimation("animation");
      ASSERT_TRUE(clip);
      EXPECT_GE(clip->duration, 0.5f) << "nothing loops faster than twice a second";
      std::set<std::string> blinks;
      for (const auto& tl : clip->timelines) {
        const auto& part = data->parts[static_cast<size_t>(tl.part)].name;
        for (const auto& s : tl.sprites)
          if (!s.empty()) {
            // Gathers each sprite that a timeline swaps in, for the check after the loop; empty
            // names are skipped.
            blinks.insert(s);
            EXPECT_TRUE(res.Find(s)) << s;
          }
        // A sprite timeline swaps pictures and has no curve to compare, so the checks below do not
        // apply to it.
        if (tl.kind == engine::TimelineKind::Sprite) continue;
        // Loops wrap without a jump, and for the fishing loop the waiting part too.
        std::vector<float> rests{clip->duration};
        // The waiting part repeats from 0 to the pivot, so the pose there must also match the
        // start. With a 2 s loop and a pivot of 0.5, the values at 0, 1 and 2 s have to agree.
        if (data == fish.get()) rests.push_back(clip->duration * pivot);
        for (float t : rests) {
          EXPECT_NEAR(tl.Value(0).x, tl.Value(t).x, 1e-4) << part << " at " << t;
          EXPECT_NEAR(tl.Value(0).y, tl.Value(t).y, 1e-4) << part << " at " << t;
        }
        if (tl.kind == engine::TimelineKind::Scale) {
          // The curve is sampled in steps of 0.05 s, with a little room above 1.03 for rounding.
          for (float t = 0; t < clip->duration; t += 0.05f) EXPECT_LE(tl.Value(t).y, 1.031f) << "breathing stays within 3 %";
        }
      }
      // The set must hold exactly this one picture: a skeleton that never blinks fails, and so
      // does one that swaps in another level's eyes.
      EXPECT_EQ(blinks, std::set<std::string>{"art/cats/" + std::to_string(level) + "/eyes_closed"}) << "the cat blinks";
    }
  }
}

TEST(CatLook, EggsOpenIntoTheLookOfTheirSpot) {
  struct Case {
    const char* name;
    bool fishingSpot;
    bool free;
    const char* egg;
    const char* opened;
  };
  for (const Case& c : {Case{"normal spot, bought", false, false, "egg button ", "sitting "},
                        Case{"normal spot, free", false, true, "egg free button ", "sitting "},
                        Case{"fishing spot, free", true, true, "egg free button ", "fishing "}}) {
    SCOPED_TRACE(c.name);
    // A fresh board for each case, so spot 12 and the first empty spot are free again.
    Board b;
    Spot& spot = c.fishingSpot ? b.FishingSpot(12) : b.Empty();
    Cat& cat = b.Place(spot, 3, true, c.free);
    EXPECT_EQ(Look(cat), c.egg);
    EXPECT_EQ(cat.catGraphic->parts.eggIcon->sprite, "art/eggs/egg_3");
    // Opening the egg leaves the cat where it is, so the new look has to follow from the kind of
    // spot it already sits on.
    cat.Unlock();
    b.Frames(1);
    EXPECT_EQ(Look(cat), c.opened);
    // Each cat has two displays, one for sitting and one for fishing; the checks below must look
    // at the one in use.
    engine::SkeletonAnimation* shown = c.fishingSpot ? cat.catGraphic->parts.animationFishing : cat.catGraphic->parts.animationOnSpot;
    ASSERT_TRUE(shown->Data());
    EXPECT_EQ(shown->skeletonName, std::string("anim/cat_3_") + (c.fishingSpot ? "fish" : "sit"));
    EXPECT_TRUE(shown->PartRenderer("head")->enabled());
  }
}

TEST(CatLook, MovingACatBetweenSpotKindsAndLevelsRedrawsIt) {
  Board b;
  Cat& cat = b.Place(b.Empty(), 2);
  EXPECT_EQ(Look(cat), "sitting ");
  // The cat is assigned straight to its new spot without being lifted first, so the event has to
  // take care of the old one.
  b.e().events.Raise(MMAssignCatToSpotEvent(&cat, &b.FishingSpot(12)));
  b.Frames(2);
  EXPECT_EQ(Look(cat), "fishing ");
  // Seating empties the level listeners; a merge re-seats the upgraded cat to redraw it.
  cat.UpgradeLevel();
  // Assigned to the spot it already holds, purely to redraw it: the level went from 2 to 3, hence
  // cat_3_fish and the new name.
  b.e().events.Raise(MMAssignCatToSpotEvent(&cat, b.spots().FindSpotByCat(&cat)));
  EXPECT_EQ(cat.catGraphic->parts.animationFishing->skeletonName, "anim/cat_3_fish");
  EXPECT_EQ(cat.catGraphic->parts.textName->text, cat.GetData().catName);
  b.e().events.Raise(MMAssignCatToSpotEvent(&cat, &b.Empty()));
  b.Frames(2);
  EXPECT_EQ(Look(cat), "sitting ");
}

TEST(CatHighlight, DraggingHighlightsOtherOpenCatsOfTheLevelUntilTheDragEnds) {
  struct Ending {
    const char* name;
    // Each way of ending a drag gets the same board and cats, so one set of checks covers them
    // all.
    std::function<void(Board&, Cat& dragged, Cat& same)> raise;
  };
  const std::vector<Ending> endings = {
      {"release", [](Board& b, Cat&, Cat&) { b.e().events.Raise(MMFinishMoveCatEvent()); }},
      {"back home", [](Board& b, Cat& d, Cat&) { b.e().events.Raise(MMAssignCatToSpotEvent(&d, b.spots().FindSpotByCat(&d))); }},
      {"swap", [](Board& b, Cat& d, Cat&) { b.e().events.Raise(MMSwapCatEvent(&d, b.spots().FindSpotByCat(&d)->cat)); }},
      {"merge", [](Board& b, Cat& d, Cat& s) { b.e().events.Raise(MMMergeCatEvent(&d, &s)); }},
  };
  for (const Ending& end : endings) {
    SCOPED_TRACE(end.name);
    Board b;
    Cat& dragged = b.Place(b.Empty(), 5);
    Cat& same = b.Place(b.Empty(), 5);
    Cat& egg = b.Place(b.Empty(), 5, true);
    Cat& other = b.Place(b.Empty(), 4);
    // Same level but on a fishing spot, to show that the highlight does not depend on the kind of
    // spot.
    Cat& fishing = b.Place(b.FishingSpot(12), 5);
    for (Cat* c : {&dragged, &same, &egg, &other, &fishing}) EXPECT_EQ(DisplayOrder(*c), CatGraphic::kRestOrder);

    b.e().events.Raise(MMMoveCatEvent(&dragged));
    EXPECT_TRUE(same.catGraphic->IsHighlighted());
    EXPECT_TRUE(fishing.catGraphic->IsHighlighted());
    EXPECT_FALSE(egg.catGraphic->IsHighlighted()) << "an egg cannot take part in a merge";
    EXPECT_FALSE(other.catGraphic->IsHighlighted());
    EXPECT_FALSE(dragged.catGraphic->IsHighlighted());
    EXPECT_EQ(DisplayLayer(same), CatGraphic::RailtLayer);
    // The part renderers hold their own layer and order, so the display's setting and the part's
    // are checked separately.
    EXPECT_EQ(same.catGraphic->parts.animationOnSpot->PartRenderer("body")->sortingLayer, CatGraphic::RailtLayer);
    EXPECT_EQ(DisplayLayer(other), CatGraphic::DefaultLayer);
    // The dragged cat is not highlighted but is drawn at the drag order, parts included.
    EXPECT_EQ(DisplayOrder(dragged), CatGraphic::kDragOrder);
    EXPECT_EQ(dragged.catGraphic->parts.animationOnSpot->PartRenderer("head")->sortingOrder, CatGraphic::kDragOrder);

    end.raise(b, dragged, same);
    for (Cat* c : {&dragged, &same, &egg, &other, &fishing}) {
      EXPECT_FALSE(c->catGraphic->IsHighlighted());
      EXPECT_EQ(DisplayLayer(*c), CatGraphic::DefaultLayer);
      EXPECT_EQ(DisplayOrder(*c), CatGraphic::kRestOrder);
    }
    // The parts themselves are back at rest, not only the displays' settings; a second
    // board event finds them so and leaves them so.
    for (int pass = 0; pass < 2; ++pass) {
      for (Cat* c : {&dragged, &same, &fishing}) {
        // The fishing cat has to be checked on its fishing display, as that is the one it shows.
        auto* display = c == &fishing ? c->catGraphic->parts.animationFishing : c->catGraphic->parts.animationOnSpot;
        EXPECT_EQ(display->PartRenderer("body")->sortingLayer, CatGraphic::DefaultLayer);
        EXPECT_EQ(display->PartRenderer("head")->sortingOrder, CatGraphic::kRestOrder);
      }
      b.e().events.Raise(MMFinishMoveCatEvent());
    }
  }
}

TEST(CatHighlight, DraggingAnEggOrACatReturnedToThePoolHighlightsNothing) {
  Board b;
  Cat& a = b.Place(b.Empty(), 6);
  Cat& c = b.Place(b.Empty(), 6);
  Cat& egg = b.Place(b.Empty(), 6, true);
  // The other two cats have the egg's level, so level alone must not be enough to highlight them.
  b.e().events.Raise(MMMoveCatEvent(&egg));
  EXPECT_FALSE(a.catGraphic->IsHighlighted());
  // The spot is cleared before the cat is switched off, so it does not go on holding a cat that is
  // back in the pool.
  b.spots().FindSpotByCat(&c)->ClearSpot();
  c.gameObject().SetActive(false);
  b.e().events.Raise(MMMoveCatEvent(&a));
  EXPECT_FALSE(c.catGraphic->IsHighlighted()) << "a pooled cat stops listening";
  // Empty listener lists mean that the next use of this cat does not call handlers from its former
  // spot.
  EXPECT_TRUE(c.OnUpdateLevel.Empty() && c.OnCatchFish.Empty() && c.OnSpot.Empty());
}

TEST(FishingSplit, TheWaitingPartLoopsAndEachCatchPlaysTheSecondHalfOnce) {
  Board b;
  Cat& cat = b.Place(b.FishingSpot(12), 1);
  SpinePlayInFrame& split = *cat.catGraphic->parts.fishingSplit;
  engine::SkeletonAnimation& display = *cat.catGraphic->parts.animationFishing;
  const float d = split.duration;
  ASSERT_GT(d, 0);
  EXPECT_FLOAT_EQ(split.pivot, cat.GetData().fistTimeConfig);
  // Seating casts the line: the economy's first catch notification plays the catch part.
  EXPECT_TRUE(split.isCatching);
  // The catch is played from the pivot onwards, so the animation time is at or past the end of the
  // waiting part.
  EXPECT_GE(display.GetCurrent(0)->AnimationTime(), d * split.pivot);

  // Place ran 0.25 s; the catch part lasts half the loop; the next catch comes a fishing
  // time minus the bite (2.375 s) after seating.
  b.Run(d * (1 - split.pivot));
  EXPECT_FALSE(split.isCatching);
  engine::GameObject* rod = display.Part("rod");
  ASSERT_TRUE(rod);
  float waitingDip = 0;
  for (int i = 0; i < 8; ++i) {  // 1 s of waiting, from 1.25 s to 2.25 s
    b.Frames(1);
    EXPECT_LT(display.GetCurrent(0)->AnimationTime(), d * split.pivot + 1e-4f) << "never reaches the catch";
    // The largest swing of the rod while waiting, kept as the yardstick for the catch below.
    waitingDip = std::max(waitingDip, std::fabs(rod->transform.localRotation));
  }
  // Brings the time since seating from 2.25 s to 2.375 s, the moment of the next catch.
  b.Run(0.125);
  EXPECT_TRUE(split.isCatching) << "the economy's catch dips the rod";
  float catchDip = 0;
  // The frame is run in the loop's step, so the first sample is taken before any further time
  // passes.
  for (int i = 0; i < 6; ++i, b.Frames(1)) catchDip = std::max(catchDip, std::fabs(rod->transform.localRotation));
  EXPECT_GT(catchDip, 2 * waitingDip);
  // With the six frames above, 1.25 s have passed since the catch began, longer than the catch
  // part lasts.
  b.Run(0.5);
  EXPECT_FALSE(split.isCatching) << "one catch, then waiting again";
  EXPECT_TRUE(display.GetCurrent(0)->loop);

  split.SetPivotTime(0.25f);
  // The new pivot is seen once the waiting loop is started again; the loop then covers the first
  // quarter of the animation.
  split.PlayIdleFishing();
  EXPECT_FLOAT_EQ(display.GetCurrent(0)->Duration(), d * 0.25f);
}

TEST(CatName, ShowsWhileTouchedFadesLaterAndStaysHiddenInTheRoom) {
  Board b;
  Cat& cat = b.Place(b.Empty(), 4);
  CatGraphic& g = *cat.catGraphic;
  EXPECT_FALSE(g.IsNameShown());
  g.ShowName();
  b.Frames(3);
  EXPECT_TRUE(g.IsNameShown());
  EXPECT_EQ(g.parts.textNameAnimation->CurrentStateName(), "Shown");
  EXPECT_GT(g.parts.textName->color.a, 0.99f);
  g.HideName();
  b.Run(1.0);
  // The first release was 1 s ago. The label is still shown 1 s later, 2 s after that first
  // release, and gone another second on, so the wait counts from the last release.
  g.HideName();  // a second release restarts the wait
  b.Run(1.0);
  EXPECT_TRUE(g.IsNameShown());
  b.Run(1.0);
  EXPECT_FALSE(g.IsNameShown());
  // The object itself is switched off after the fade, not just made transparent.
  EXPECT_FALSE(g.parts.textNameAnimation->gameObject().activeSelf());

  b.e().events.Raise(SlideCameraEvent(GameArea::Room));
  g.ShowName();
  b.Frames(2);
  EXPECT_FALSE(g.IsNameShown()) << "no labels in the room";
  // Returning to the yard does not bring the label back by itself; the test asks for it again.
  b.e().events.Raise(SlideCameraEvent(GameArea::Yard));
  g.ShowName();
  b.Frames(2);
  EXPECT_TRUE(g.IsNameShown());
}

TEST(WaitingCat, OffersHighestMinusTwoOnTheFirstFreeSpotFromLevelTen) {
  Board b;
  auto& dummy = *b.e().scene.FindObjectOfType<CatDummy>();
  Spot& first = b.Empty();
  b.HighestLevel(9);
  // Matches the rule of highest minus two (9 - 2), so it is the limit of level 10 that keeps the
  // cat away.
  dummy.SetCatLevel(7);
  b.Frames(4);
  EXPECT_FALSE(dummy.isShowing) << "nothing before level 10";
  EXPECT_FALSE(dummy.parts.animation->gameObject().activeSelf());

  b.HighestLevel(12);
  // Ends the current wait at once instead of running the frames for it.
  dummy.timer = 0;
  b.Frames(4);
  EXPECT_TRUE(dummy.isShowing);
  EXPECT_EQ(dummy.spot, &first);
  EXPECT_EQ(first.dummy, &dummy);
  // 12 - 2 = 10.
  EXPECT_EQ(dummy.catLevel, 10);
  EXPECT_EQ(dummy.parts.animation->skeletonName, "anim/cat_10_sit");
  EXPECT_FLOAT_EQ(dummy.parts.animation->PartRenderer("body")->color.a, CatDummy::kAlpha);
  EXPECT_TRUE(dummy.parts.tapArea->enabled());
  // The first of the four frames starts the showing and sets the timer; the other three count it
  // down.
  EXPECT_FLOAT_EQ(dummy.timer, dummy.maxShowTime - 3 * economy_test::kStep);
  EXPECT_NEAR(dummy.parts.animation->transform().localScale.x, 1, 1e-3);

  b.Run(dummy.maxShowTime);
  EXPECT_FALSE(dummy.isShowing) << "the showing window ends";
  // The spot must drop its link to the waiting cat, or it would point at one that is no longer
  // there.
  EXPECT_EQ(first.dummy, nullptr);
  EXPECT_FALSE(dummy.parts.tapArea->enabled());
  EXPECT_FALSE(dummy.parts.animation->gameObject().activeSelf());

  dummy.timer = 0;
  b.Frames(2);
  ASSERT_TRUE(dummy.isShowing);
  // No time passes for the showing window to end, so it is the seating that sends the waiting cat
  // away.
  b.Place(first, 1);
  EXPECT_FALSE(dummy.isShowing) << "a cat placed on its spot sends it away";
}

TEST(WaitingCat, ATapShowsAVideoAndOnlyAWatchedOneGivesAFreeEgg) {
  struct Case {
    const char* name;
    services::PlacementShowResult result;
    bool spotTakenDuringVideo;
    // Whether an egg is given depends on the video's result alone: a spot filled in the meantime
    // changes where the egg goes.
    bool given;
  };
  for (const Case& c : {Case{"watched", services::PlacementShowResult::Finished, false, true},
                        Case{"skipped", services::PlacementShowResult::Skipped, false, false},
                        Case{"failed", services::PlacementShowResult::Failed, false, false},
                        Case{"watched, spot filled meanwhile", services::PlacementShowResult::Finished, true, true}}) {
    SCOPED_TRACE(c.name);
    // Declared before the board so that it is destroyed after it, since the board's money object
    // is given a pointer to it.
    ScriptedVideo video;
    Board b;
    MySingleton<MyMoney>::Instance(b.e())->UseProviders({nullptr, &video, nullptr, nullptr, "", "", ""});
    auto& dummy = *b.e().scene.FindObjectOfType<CatDummy>();
    b.HighestLevel(15);
    dummy.timer = 0;
    b.Frames(4);
    ASSERT_TRUE(dummy.isShowing);
    Spot& offered = *dummy.spot;
    const size_t catsBefore = Singleton<PoolingSystem>::Instance(b.e())->GetListActiveObject(PoolID::Cat)->size();
    engine::LogCapture log;

    b.Tap(dummy.gameObject());
    ASSERT_EQ(video.shows, 1);
    EXPECT_TRUE(log.Has("Click CatDummy level 13"));
    // The first video has not finished yet, so this tap must be ignored.
    b.Tap(dummy.gameObject());
    EXPECT_EQ(video.shows, 1) << "one video at a time";
    if (c.spotTakenDuringVideo) b.Place(offered, 2);

    video.finish(c.result);
    b.Frames(4);
    auto* active = Singleton<PoolingSystem>::Instance(b.e())->GetListActiveObject(PoolID::Cat);
    // A watched video adds one cat and the cat placed during it another, so the last case expects
    // two more than before.
    EXPECT_EQ(active->size(), catsBefore + (c.given ? 1 : 0) + (c.spotTakenDuringVideo ? 1 : 0));
    if (!c.given) {
      EXPECT_TRUE(dummy.isShowing) << "nothing changes";
      EXPECT_EQ(offered.cat, nullptr);
      continue;
    }
    Cat* given = nullptr;
    // Cats from Place are not free unless asked for, so the free one found here is the reward.
    for (Spot* s : b.spots().spots)
      if (s->cat && s->cat->isFree) given = s->cat;
    ASSERT_TRUE(given);
    EXPECT_TRUE(given->isEgg && given->isFree && !given->isFishing);
    // 15 - 2 = 13, the level named in the log when it was tapped.
    EXPECT_EQ(given->level, 13);
    EXPECT_EQ(Look(*given), "egg free button ");
    EXPECT_NE(b.spots().FindSpotByCat(given), nullptr);
    if (c.spotTakenDuringVideo) {
      EXPECT_EQ(offered.cat->level, 2) << "the cat placed during the video keeps its spot";
      // The reward has to move to another empty spot rather than push out the cat that came first.
      EXPECT_NE(b.spots().FindSpotByCat(given), &offered);
    } else {
      EXPECT_EQ(offered.cat, given);
    }
    EXPECT_FALSE(dummy.isShowing);
    // The wait for the next offer starts afresh. The four frames since the video take 0.5 s, hence
    // the margin of 1.
    EXPECT_GT(dummy.timer, dummy.maxIdleTime - 1);
  }
}
