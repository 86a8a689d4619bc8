// Sharing the best cat from the profile: the old screenshot goes first, and the
// link is shared once the new capture is there, or alone when none can be made.
#include <gtest/gtest.h>

#include <fstream>

#include "driver_session.h"

namespace {

using testing_support::DriverSession;

TEST(ShareDriverTest, AnOldScreenshotIsDeletedAndTheLinkSharedWithoutACapture) {
  DriverSession d("share");
  purrlox::PlayerData player;
  player.level = 3;
  d.SeedPlayer(player);  // the profile panel shows once the first tutorial is done
  std::ofstream(d.dir / "screenshot.png") << "old";
  ASSERT_EQ(d.Run("wait 1\nclose-popups\npress profilePanel\npress profileShareBtn\nwait 1\ndump\nwait 5\ndump\n"), 0) << d.err;
  const auto dumps = d.Dumps();
  EXPECT_EQ(dumps[0]["accounts"]["shared"], "");  // still waiting for the new capture
  EXPECT_FALSE(std::filesystem::exists(d.dir / "screenshot.png"));
  EXPECT_EQ(dumps[1]["accounts"]["shared"], "https://purrlox.example/cat?id=1");
  EXPECT_EQ(dumps[1]["accounts"]["clipboard"], "https://purrlox.example/cat?id=1");
}

}  // namespace
