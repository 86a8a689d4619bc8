// The profile's figures and bonus lines, and its picture: the saved PNG, or the
// player's cat when the file is missing or not a picture.
#include "game/social/profile_popup.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/config/tables.h"
#include "game/config/template_list.h"
#include "game/persistence/player_data.h"
#include "../../engine/test_engine.h"

using namespace purrlox;

namespace {

// The fixture owns the data the popup points to. The popup itself stays null until Open, so a test
// can fill in the player first.
struct ProfileFixture : ::testing::Test {
  testing_support::TestEngine e;
  PlayerData player;
  TemplateList templates;
  BoosterCollection boosters;
  ProfilePopup* profile = nullptr;

  engine::Text* AddText(engine::GameObject* parent, const char* name) {
    return engine::CreateUiObject(e->scene, name, parent)->AddComponent<engine::Text>();
  }
  engine::Image* AddImage(engine::GameObject* parent, const char* name) {
    return engine::CreateUiObject(e->scene, name, parent)->AddComponent<engine::Image>();
  }
  void Open() {
    // If the list cannot be loaded the table stays empty; the gold checks still hold, since they
    // format through this same object.
    if (auto text = e->resources.LoadText("Template List")) templates.LoadFromText(*text);
    auto* o = engine::CreateUiObject(e->scene, "ProfilePopup");
    // Hidden while it is put together, so the popup first wakes in the last step of Open, with its
    // data and parts in place.
    o->SetActive(false);
    profile = o->AddComponent<ProfilePopup>();
    profile->playerData = &player;
    profile->templateList = &templates;
    profile->boosterCollection = &boosters;
    ProfilePopup::Parts& p = profile->parts;
    p.levelText = AddText(o, "level");
    p.revenueText = AddText(o, "revenue");
    p.discountText = AddText(o, "discount");
    p.goldTotalText = AddText(o, "gold");
    p.goldSpeedText = AddText(o, "speed");
    p.fbText = AddText(o, "fbText");
    p.playerNameText = AddText(o, "playerName");
    p.avatarCat = AddImage(o, "avatarCat");
    p.profilePic = AddImage(o, "profilePic");
    // The picture starts hidden, which leaves the cat as the avatar until a file is accepted.
    p.profilePic->gameObject().SetActive(false);
    p.diamondTag = engine::CreateUiObject(e->scene, "diamondTag", o);
    o->SetActive(true);
  }
};

TEST_F(ProfileFixture, FiguresAndBoosterBonusLines) {
  // Each row gives its level after the type and its bonus further on: fishing level 3 finds 0.3
  // and reads 30%, discount level 1 finds 0.05 and reads 5%. Level 2 is absent from both kinds.
  boosters.list = {{"Rod", "R1", "", BoosterType::FishingEarning, 1, "", 0.1f, 0},
                   {"Rod", "R3", "", BoosterType::FishingEarning, 3, "", 0.3f, 0},
                   {"Coupon", "C1", "", BoosterType::ShopDiscount, 1, "", 0.05f, 0}};
  struct Case {
    int fishing, discount;
    const char* revenue;
    const char* discountLine;
  };
  const Case cases[] = {
      {0, 0, "No fishing earning bonus", "No discount in shop"},
      {3, 1, "Fish earnings increase 30% ", "All cats 5% off "},
      {2, 2, "No fishing earning bonus", "No discount in shop"},  // no booster of that level
  };
  player.level = 7;
  player.Gold = 1234567;
  for (const Case& c : cases) {
    player.fishingEarnLevel = c.fishing;
    player.discountShopLevel = c.discount;
    // The lines are filled in when the popup shows, so from the second case on it is hidden first
    // to make the next showing a real change.
    if (profile) profile->gameObject().SetActive(false);
    // In the first case the popup is built only now, after the levels are set, because Open
    // already shows it.
    if (!profile) Open();
    profile->gameObject().SetActive(true);
    EXPECT_EQ(profile->parts.revenueText->text, c.revenue) << c.fishing;
    EXPECT_EQ(profile->parts.discountText->text, c.discountLine) << c.discount;
  }
  // Checked once after the loop, since the cases change nothing but the two bonus levels.
  EXPECT_EQ(profile->parts.levelText->text, "Level 7");
  EXPECT_EQ(profile->parts.goldTotalText->text, templates.ParseToStringNoDecimal(1234567));
  EXPECT_EQ(profile->parts.goldSpeedText->text, templates.ParseToStringDecimal(0) + "/Sec");
}

TEST_F(ProfileFixture, OnlyAReadablePngReplacesTheCat) {
  Open();
  const auto good = e.dir / "player_avatar.png";
  // The length is passed because the header contains zero bytes, at which a plain C string would
  // end. The data stops within the header chunk, before any pixels, so acceptance rests on the
  // header alone.
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x20\0\0\0\x20\x08\x06\0\0\0", 29);
  // The temporary stream closes at the end of the statement, so the file is complete before
  // LoadAvatar reads it.
  std::ofstream(good, std::ios::binary) << png;
  // Carries the right extension but plain text, so going by the file name would accept it.
  std::ofstream(e.dir / "fake.png") << "hello";
  profile->LoadAvatar((e.dir / "missing.png").string());
  // Both failures come before the good file, while the cat is still showing, so either one wrongly
  // swapping the images would be seen.
  profile->LoadAvatar((e.dir / "fake.png").string());
  EXPECT_FALSE(profile->parts.profilePic->gameObject().activeSelf());
  EXPECT_TRUE(profile->parts.avatarCat->gameObject().activeSelf());
  profile->LoadAvatar(good.string());
  EXPECT_TRUE(profile->parts.profilePic->gameObject().activeSelf());
  EXPECT_FALSE(profile->parts.avatarCat->gameObject().activeSelf());
  // Looking the sprite up leads back to the file's path, which proves the picture shown is this
  // file and not merely some image.
  EXPECT_EQ(e->resources.Find(profile->parts.profilePic->sprite), good);
}

}  // namespace
