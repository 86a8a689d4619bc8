// Every builder of the garden wires every part its components check when they wake:
// the real scene, played on from its first frames, logs no missing part.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "../garden_scene_fixture.h"

TEST(GardenWiring, TheRealGardenWiresEveryPart) {
  for (auto story : {testing_support::GardenScene::Story::Kept, testing_support::GardenScene::Story::Hidden}) {
    engine::LogCapture log;
    testing_support::GardenScene g(1.0f / 30, {540, 960}, {}, story);
    g.Run(3);
    for (const std::string& line : log.Lines())
      EXPECT_EQ(line.find("is missing its part"), std::string::npos) << line;
  }
}
