// The interface through the driver: every popup covers the board and the buttons
// under it, Escape closes each one and asks before leaving when none is open,
// popups list top first, and the shop's list scrolls to its end with the wheel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver_session.h"

using nlohmann::json;
using purrlox::PlayerData;

namespace {

// The folder is seeded in the constructor, before any Run, so the game loads this player at its
// start. The 1/30 s step halves the frames needed for each wait compared with the default 1/60.
struct InterfaceSession : testing_support::DriverSession {
  InterfaceSession() : DriverSession("interface") {
    dt = 1.0f / 30;
    PlayerData player;
    player.level = 6;  // every feature button is shown
    player.Gold = 1e9;
    SeedPlayer(player, 2);
  }
};

// The result refers into `dump`, which must outlive it. An unknown id gives a static null, since a
// reference to a local would dangle; reading a key of that null throws and so fails the test.
const json& SpotCat(const json& dump, int id) {
  for (const auto& s : dump["spots"])
    if (s["id"] == id) return s["cat"];
  static const json none;
  return none;
}

// `popup` is the name expected first in the dump's list. Each line of `open` must end in a
// newline, because the tests append further commands to it.
struct PopupCase {
  const char* popup;
  const char* open;  // script lines that open it
};

// Every popup of the garden, opened the way a player opens it.
const PopupCase kPopups[] = {
    {"ShopView", "press shopBtn\n"},
    {"BoosterPopup", "press boosterBtn\n"},
    {"settingPopup", "press settingBtn\n"},
    {"languagePopup", "press settingBtn\nwait 0.3\npress languageBtn\n"},
    {"infoPopup", "press shopBtn\nwait 0.3\npress infomation\n"},
    {"confirmPopup", "key Escape\n"},
    {"fusionPopup", "spawn 4 3\nspawn 5 3\nwait 0.2\ndrag 4 5\nwait 1.5\n"},
};
}  // namespace

TEST(InterfaceDriver, AnOpenPopupCoversTheBoardAndTheButtonsBeneathIt) {
  for (const PopupCase& c : kPopups) {
    SCOPED_TRACE(c.popup);
    InterfaceSession s;
    // An egg on the board under the popup, and the quick buy beneath it.
    const std::string open = std::string("frames 2\nspawn 0 2 egg\n") + c.open + "wait 0.4\ndump\ntap-spot 0\nwait 0.3\ndump\n";
    // tap-spot on a covered spot is no script error: the run still ends with 0, and the egg's
    // state is what tells that the tap was blocked. The egg sits on spot 0, clear of spots 4 and 5
    // that the fusion case uses.
    ASSERT_EQ(s.Run(open), 0) << s.err;
    std::vector<json> d = s.Dumps();
    ASSERT_EQ(d.size(), 2u);
    ASSERT_FALSE(d[0]["popups"].empty());
    EXPECT_EQ(d[0]["popups"][0], c.popup) << "the popup just opened is on top";
    EXPECT_EQ(SpotCat(d[1], 0)["egg"], true) << "the tap went to the popup, not to the egg beneath";

    InterfaceSession again;
    // Pressing a covered button, unlike tapping a covered spot, stops the script with 3, so it
    // gets a session of its own.
    EXPECT_EQ(again.Run(std::string("frames 2\n") + c.open + "wait 0.4\npress quickBuyButton\n"), 3);
    EXPECT_NE(again.err.find("covered by the popup"), std::string::npos) << again.err;
  }
}

TEST(InterfaceDriver, EscapeClosesEachPopupAndTheBoardTakesTouchesAgain) {
  for (const PopupCase& c : kPopups) {
    SCOPED_TRACE(c.popup);
    InterfaceSession s;
    // languagePopup and infoPopup are opened from another window, which may still be open after
    // one Escape. The first dump is therefore checked just for the popup under test, and
    // close-popups clears the rest before the egg is tapped.
    const std::string script = std::string("frames 2\nspawn 0 2 egg\n") + c.open +
                               "wait 0.4\nkey Escape\nwait 0.4\ndump\nclose-popups\ntap-spot 0\nwait 0.3\ndump\n";
    ASSERT_EQ(s.Run(script), 0) << s.err;
    std::vector<json> d = s.Dumps();
    ASSERT_EQ(d.size(), 2u);
    for (const auto& name : d[0]["popups"]) EXPECT_NE(name, c.popup) << "one Escape closes the top popup";
    EXPECT_EQ(d[1]["popups"], json::array());
    EXPECT_EQ(SpotCat(d[1], 0)["egg"], false) << "with every popup closed the egg opens";
  }
  // With nothing open, Escape asks before leaving, and a second one answers No.
  InterfaceSession s;
  ASSERT_EQ(s.Run("frames 2\nkey Escape\nwait 0.4\ndump\nkey Escape\nwait 0.4\ndump\n"), 0) << s.err;
  std::vector<json> d = s.Dumps();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0]["popups"], json::array({"confirmPopup"}));
  EXPECT_EQ(d[1]["popups"], json::array());
}

TEST(InterfaceDriver, PopupsListTopFirstAndEnterOnTheQuestionLeaves) {
  InterfaceSession s;
  ASSERT_EQ(s.Run("frames 2\npress shopBtn\nwait 0.3\npress infomation\nwait 0.3\ndump\n"), 0) << s.err;
  EXPECT_EQ(s.LastDump()["popups"], json::array({"infoPopup", "ShopView"}));

  InterfaceSession quit;
  ASSERT_EQ(quit.Run("frames 2\nkey Escape\nwait 0.3\nkey Return\ndump\n"), 0) << quit.err;
  EXPECT_TRUE(quit.Dumps().empty()) << "Enter answered yes: the game left before the dump";
}

TEST(InterfaceDriver, TheWheelScrollsTheShopToItsLastRow) {
  InterfaceSession s;
  // Turning by 3 leaves the list part way; 100 and -100 run it to its ends, where the position
  // holds at 1 and 0.
  ASSERT_EQ(s.Run("frames 2\npress shopBtn\nwait 0.3\nwheel 3 shopList\ndump\nwheel 100 shopList\ndump\n"
                  "wheel -100 shopList\ndump\n"),
            0)
      << s.err;
  std::vector<json> d = s.Dumps();
  ASSERT_EQ(d.size(), 3u);
  // -1 stands for a missing list and lies outside the range 0 to 1, so the first check fails on
  // it.
  auto position = [](const json& dump) {
    for (const auto& l : dump["lists"])
      if (l["name"] == "shopList") return l["position"].get<double>();
    return -1.0;
  };
  EXPECT_GT(position(d[0]), 0);
  EXPECT_LT(position(d[0]), 1);
  EXPECT_DOUBLE_EQ(position(d[1]), 1) << "the last row is reached and the list stops there";
  EXPECT_DOUBLE_EQ(position(d[2]), 0);
}

TEST(InterfaceDriver, TheBoosterWindowsSummaryFollowsAPurchaseWhileOpen) {
  InterfaceSession s;
  // Three lines are printed: the texts before the purchase, the texts one frame after it, then the
  // dump. The window is not reopened in between, so d[1] shows it refreshing in place.
  ASSERT_EQ(s.Run("frames 2\npress boosterBtn\nwait 0.4\ntexts\npress buyShopCoupon1\nframes 1\ntexts\ndump\n"), 0)
      << s.err;
  std::vector<json> d = s.Dumps();
  ASSERT_EQ(d.size(), 3u);
  // A missing text gives "(none)", which fails the comparison with a readable value.
  auto text = [](const json& texts, const std::string& name) {
    for (const auto& t : texts)
      if (t["name"] == name) return t["text"].get<std::string>();
    return std::string("(none)");
  };
  EXPECT_EQ(text(d[0], "discountText"), "No discount in shop");
  EXPECT_EQ(text(d[1], "discountText"), "All cats 5% off ");
  EXPECT_EQ(text(d[1], "fishingEarningText"), "No fishing earning bonus");
  EXPECT_EQ(d[2]["popups"], json::array({"BoosterPopup"})) << "the window stays open";
}
