// The heads-up display: its counters follow the wallet, the gems and the level
// record, the gold counts up in twenty steps, and at the two phone sizes nothing
// of the board lies under it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/config/tables.h"
#include "game/economy/gold_controller.h"
#include "game/economy/level_system.h"
#include "game/config/template_list.h"
#include "game/ui/main_game_ui.h"
#include "garden_view_fixture.h"

using namespace purrlox;
using garden_test::GardenView;

namespace {
// The display's own texts (other windows use some of the same object names).
std::string TextOf(GardenView& g, const std::string& name) {
  // HudCanvas is found even while inactive, and the result is used without a check, so the scene
  // must already have built it.
  const MainGameUI& hud = *g.Any("HudCanvas")->GetComponent<MainGameUI>();
  // A part that is not set is skipped, so an unset part and an unknown name both end in the marker
  // below.
  for (const engine::Text* t : {hud.parts.goldText, hud.parts.gemText, hud.parts.goldAvgText, hud.parts.levelText})
    if (t && t->gameObject().name == name) return t->text;
  // The marker makes a failed comparison print the name that was looked for.
  return "<missing " + name + ">";
}
const TemplateList& Templates(GardenView& g) { return *g.store().GetSingleData<TemplateList>(DataKey::TEMPLATE); }
}  // namespace

TEST(Hud, CountersFollowTheWalletGemsAndLevel) {
  GardenView g;
  // The wallet starts at 2000, shown as 2K. Adding 1234567 gives 1236567, and spending 1236000
  // later leaves 567.
  auto& wallet = *Singleton<GoldController>::Instance(g.e());
  EXPECT_EQ(TextOf(g, "goldText"), "2K");
  wallet.AddGold(1234567);
  // Ninety frames at 1/60 s are 1.5 s, longer than the twenty steps of 0.05 s, so the count has
  // ended when the text is read.
  g.Frames(90);  // the counter counts up over about a second
  // The first check ties the text to the shared formatter. The second pins the literal result, so
  // a change in the formatter itself is noticed too.
  EXPECT_EQ(TextOf(g, "goldText"), Templates(g).ParseToStringNoDecimal(1236567));
  EXPECT_EQ(TextOf(g, "goldText"), "1.24M");
  // No frame runs between the spend and the check, so the text has to change within the call.
  wallet.SpendGold(1236000);
  EXPECT_EQ(TextOf(g, "goldText"), "567") << "a drop shows at once";

  g.player().Gem = 42;
  // The event carries 0 while the record holds 42, which tells the two possible sources apart.
  g.e().events.Raise(MMGemChangeEvent(0));
  EXPECT_EQ(TextOf(g, "gemText"), "42") << "the count comes from the record, not the event";

  wallet.OnChangeGoldAvg(12.5);
  EXPECT_EQ(TextOf(g, "goldAvgText"), "12.50<color=orange><size=28>/Sec</size></color>");

  const auto& levels = *g.store().GetSingleData<EXPAndRewards>(DataKey::LEVEL_ARCHIVERMENT);
  auto* hud = g.Any("HudCanvas")->GetComponent<MainGameUI>();
  auto* bar = g.Any("levelProgress")->GetComponent<engine::Slider>();
  // Writing the record announces nothing by itself. The level event below makes the display read
  // both fields, and zero experience has to give an empty bar.
  g.player().level = 2;
  g.player().currentExp = 0;
  g.e().events.Raise(MMLevelUpEvent(2));
  EXPECT_EQ(TextOf(g, "levelText"), "Level 2");
  EXPECT_EQ(bar->value(), 0);
  const EXPAndRewardsData* next = NextLevelRowOf(levels, 2);
  ASSERT_NE(next, nullptr);
  // The cast drops any fraction, so the expected fill is worked out from the stored experience
  // instead of being written as 0.25.
  g.player().currentExp = static_cast<int>(next->expreq / 4);
  hud->UpdatePlayerLevel();
  EXPECT_FLOAT_EQ(bar->value(), static_cast<float>(g.player().currentExp / next->expreq));
  // The last level has no next row, so there is no requirement to divide by. The assertion
  // confirms that the table really ends here before the full bar is checked.
  g.player().level = static_cast<int>(levels.dataArray.size());
  ASSERT_EQ(NextLevelRowOf(levels, g.player().level), nullptr);
  hud->UpdatePlayerLevel();
  EXPECT_EQ(bar->value(), 1) << "at the top of the table the bar is full";
}

TEST(Hud, GoldCountsUpInTwentyStepsAndShowsADropAtOnce) {
  GardenView g;
  auto& wallet = *Singleton<GoldController>::Instance(g.e());
  // This write bypasses the wallet, so the counter still stands on the old balance. The tiny spend
  // goes through the wallet and leaves 2999.9999, which is shown as 3K. The later deposit adds the
  // 0.0001 back and brings the total to 5000.
  g.player().Gold = 3000;
  wallet.SpendGold(0.0001);  // settles the counter on the new balance
  g.Frames(90);
  ASSERT_EQ(TextOf(g, "goldText"), "3K");
  // 3000 -> 5000: one step of 100 every 0.05 s, so the counter reads 3000 + 100 k.
  wallet.AddGold(2000 + 0.0001);
  std::vector<std::string> seen;
  // A step lasts about three frames, so sampling after each single frame cannot miss one. Repeated
  // texts are dropped, which leaves one entry per change, and 90 frames leave time for the last
  // step.
  for (int frame = 0; frame < 90; ++frame) {
    g.Frames(1);
    const std::string shown = TextOf(g, "goldText");
    if (seen.empty() || seen.back() != shown) seen.push_back(shown);
  }
  // Twenty-one texts: the starting value, still shown on the first frame, and one for each of the
  // twenty steps.
  const std::vector<std::string> expected = {"3K",   "3.1K", "3.2K", "3.3K", "3.4K", "3.5K", "3.6K",
                                             "3.7K", "3.8K", "3.9K", "4K",   "4.1K", "4.2K", "4.3K",
                                             "4.4K", "4.5K", "4.6K", "4.7K", "4.8K", "4.9K", "5K"};
  EXPECT_EQ(seen, expected) << "twenty steps from 3K to 5K";
  auto* ui = g.Any("HudCanvas")->GetComponent<MainGameUI>();
  // The text is rounded and could hide a small remainder, so the counter's raw value is compared
  // with the balance as well.
  EXPECT_DOUBLE_EQ(ui->animateGold, g.player().Gold);

  wallet.SpendGold(2000);
  g.Frames(1);
  EXPECT_EQ(TextOf(g, "goldText"), "3K") << "a drop shows at once";
}

TEST(Hud, NothingOfTheBoardLiesUnderTheDisplayAtPhoneSizes) {
  // Each name must exist, because its rectangle is read without a null check. Inactive elements
  // are found too, so a button hidden at this player level still keeps its place free.
  const std::vector<std::string> hud = {"levelPanel", "goldPanel",  "goldAvgPanel", "gemPanel",     "roomBtn",
                                        "shopBtn",    "quickBuyButton", "boosterBtn",
                                        "profilePanel", "settingBtn"};
  for (engine::Vec2 size : {engine::Vec2{540, 960}, engine::Vec2{1080, 1920}}) {
    // A new scene is built for each size, so the camera and the interface are laid out for it from
    // the start.
    GardenView g(size);
    // Every spot shown and holding a cat: the fullest the board gets.
    for (Spot* spot : g.spots().spots) {
      spot->gameObject().SetActive(true);
      g.Seat(spot->ID, 30);
    }
    g.Frames(2);
    // World lengths divided by this become screen pixels, the unit of the interface rectangles.
    const float upp = g.camera().UnitsPerPixel();
    // The board: the spots' and baskets' pictures, the recycle crate, and each cat's touch circle.
    std::vector<std::pair<std::string, engine::Rect>> board;
    std::vector<std::pair<std::string, engine::Rect>> mustFit;
    for (auto& o : g.e().scene.Objects()) {
      if (!o->activeInHierarchy()) continue;
      const engine::Vec2 c = g.camera().WorldToScreen(o->transform.Position());
      // At a width of 540, centres from -540 to 1080 are kept. A board object pushed just past an
      // edge is therefore still measured and fails the fit check instead of being dropped.
      if (c.x < -size.x || c.x > 2 * size.x) continue;  // the room, off screen
      if (auto* s = o->GetComponent<engine::SpriteRenderer>();
          s && !s->sprite.empty() && s->sortingLayer == engine::SortingLayer::Board) {
        // A mirrored object has a negative scale, and the absolute value keeps its width positive.
        const float w = std::abs(s->size.x * o->transform.LossyScale().x) / upp;
        const float h = std::abs(s->size.y * o->transform.LossyScale().y) / upp;
        // Screen y grows downwards while the pivot is measured from the bottom, hence 1 - pivot.y.
        // With a pivot y of 0 the picture's top is a full height above the centre point.
        board.push_back({o->name, {c.x - w * s->pivot.x, c.y - h * (1 - s->pivot.y), w, h}});
        mustFit.push_back(board.back());
      }
      // Basket circles must stay clear of the display but are not required to fit on the screen.
      // Cat circles must do both.
      if (o->GetComponent<Cat>() || o->name.rfind("Basket", 0) == 0)
        if (auto* touch = o->GetComponent<engine::CircleCollider2D>()) {
          const float r = touch->radius * std::abs(o->transform.LossyScale().x) / upp;
          // The circle is tested as its bounding square, which is slightly stricter at the
          // corners.
          board.push_back({o->name, {c.x - r, c.y - r, 2 * r, 2 * r}});
          if (o->GetComponent<Cat>()) mustFit.push_back(board.back());
        }
    }
    // Without a minimum count the loops below could pass on an empty board.
    ASSERT_GE(board.size(), 49u) << "20 spots, 20 cats, 8 baskets and the crate";
    const std::string label = std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
    for (const auto& [name, r] : mustFit) {
      // One pixel of tolerance on each side absorbs rounding in the conversion to pixels.
      EXPECT_GE(r.x, -1) << label << " " << name << " leaves the screen";
      EXPECT_LE(r.x + r.w, size.x + 1) << label << " " << name << " leaves the screen";
    }
    for (const auto& [name, r] : board) {
      for (const std::string& h : hud) {
        const engine::Rect u = g.ScreenRectOf(h);
        // Two rectangles are apart if one ends before the other begins on either axis. Shared
        // edges count as apart: a cat ending at x = 100 may touch a panel starting there.
        const bool apart = r.x + r.w <= u.x || u.x + u.w <= r.x || r.y + r.h <= u.y || u.y + u.h <= r.y;
        EXPECT_TRUE(apart) << label << ": " << name << " lies under " << h << " (" << r.x << ", " << r.y << " "
                           << r.w << "x" << r.h << " against " << u.x << ", " << u.y << " " << u.w << "x" << u.h << ")";
      }
    }
  }
}
