// The cross-promotion list, rotation, picture sizing and store link, with the
// remote settings given by a test double and pictures downloaded from files.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <thread>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/x_cross_promote.h"
#include "services/picture_download.h"
#include "services/remote_config.h"
#include "../../engine/test_engine.h"

namespace {

// Answers string lookups from a map and returns the fallback for other types. Completed handlers
// are kept so that a test can call them to play the end of a fetch.
class FakeRemote final : public services::RemoteConfig {
 public:
  std::map<std::string, std::string> values;
  std::vector<std::function<void(const services::RemoteConfigCompletion&)>> completed;
  size_t Count() const override { return values.size(); }
  std::int32_t GetInt(const std::string&, std::int32_t f) const override { return f; }
  double GetDouble(const std::string&, double f) const override { return f; }
  bool GetBool(const std::string&, bool f) const override { return f; }
  std::string GetString(const std::string& key, const std::string& f) const override {
    auto it = values.find(key);
    return it == values.end() ? f : it->second;
  }
  // The handler is dropped, so a changed list reaches the component through the completed handlers
  // alone.
  void OnUpdated(std::function<void()>) override {}
  void OnCompleted(std::function<void(const services::RemoteConfigCompletion&)> h) override {
    completed.push_back(std::move(h));
  }
};

// The start of a PNG of `w` x `h` pixels: its signature and header, which is all
// the downloader and the sizing read.
std::string PngHeader(uint32_t w, uint32_t h) {
  // The explicit length is needed because the literal contains zero bytes, which would otherwise
  // end the string. It counts 8 signature bytes, 4 for the header length of 13, and 4 for the
  // chunk name.
  std::string b("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  // PNG stores sizes with the high byte first: 540 becomes 0, 0, 2, 28.
  for (uint32_t v : {w, h}) b += {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
  // Bit depth 8, colour type 2 and three zero method bytes complete the header; the last four
  // zeros fill the place of the checksum.
  b += std::string("\x08\x02\0\0\0\0\0\0\0", 9);
  return b;
}

void WritePng(const std::filesystem::path& file, uint32_t w, uint32_t h) {
  // The temporary stream closes at the end of the statement, so the file is complete before its
  // address is used.
  std::ofstream(file, std::ios::binary) << PngHeader(w, h);
}

struct PromoteFixture : ::testing::Test {
  testing_support::TestEngine e;
  FakeRemote remote;
  // Built from the engine's main-thread queue, so it must stay declared after `e`: it is then
  // created later and destroyed earlier. File addresses are allowed because the pictures come from
  // disk.
  std::unique_ptr<services::PictureDownloader> downloader =
      std::make_unique<services::PictureDownloader>(e->mainThread, /*allowFileUrls=*/true);
  purrlox::XCrossPromote* promote = nullptr;
  std::vector<std::string> opened;

  // An empty image or store leaves its key out of the map, so the component sees it as missing.
  // The id goes into the key as printed: -2 gives "Game-2Title".
  void SetGame(int id, const std::string& title, const std::string& image, const std::string& store) {
    const std::string key = "Game" + std::to_string(id);
    remote.values[key + "Title"] = title;
    if (!image.empty()) remote.values[key + "ImageUrl"] = image;
    if (!store.empty()) remote.values[key + "StoreUrl"] = store;
  }
  std::string Picture(const std::string& name, uint32_t w, uint32_t h) {
    const auto file = e.dir / (name + ".png");
    WritePng(file, w, h);
    return "file://" + file.string();
  }
  // Call this after filling `remote.values`, since waking the component is what makes it read the
  // list. It returns once the expected pictures have landed or 200 rounds have passed.
  void Start() {
    e->openUrl = [this](const std::string& url) { opened.push_back(url); };
    auto* o = e->scene.CreateObject("XCrossPromote");
    o->SetActive(false);  // wired before it wakes
    auto* canvas = o->AddComponent<engine::Canvas>();
    promote = o->AddComponent<purrlox::XCrossPromote>();
    promote->remoteConfig = &remote;
    promote->downloader = downloader.get();
    auto ui = [&](const char* name) { return engine::CreateUiObject(e->scene, name, o); };
    promote->parts.canvas = canvas;
    promote->parts.titleText = ui("Title")->AddComponent<engine::Text>();
    promote->parts.descText = ui("Desc")->AddComponent<engine::Text>();
    promote->parts.image = ui("Image")->AddComponent<engine::Image>();
    promote->parts.playButton = ui("PlayButton")->AddComponent<engine::Button>();
    promote->parts.closeButton = ui("CloseButton")->AddComponent<engine::Button>();
    o->SetActive(true);
    // Downloads land through the main-thread queue.
    for (int i = 0; i < 200 && !AllPictures(); ++i) {
      // Frames advance the engine's time while the sleep gives the download real time to finish.
      // Running out of rounds raises no error here; the test's own checks then fail.
      e.Run(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  bool AllPictures() const {
    if (!promote) return false;
    // Only file addresses are waited for. One containing "missing" is skipped because its picture
    // cannot arrive, and an empty list counts as done.
    for (const auto& g : promote->crossPromoteGameDatas)
      if (g.sprite.empty() && g.imageUrl.rfind("file://", 0) == 0 && g.imageUrl.find("missing") == std::string::npos)
        return false;
    return true;
  }
  std::string Shown() const { return promote->showingGameData ? promote->showingGameData->title : "-"; }
};

}  // namespace

namespace {

TEST_F(PromoteFixture, TheListKeepsIntegerIdsWithAnAddressInRemoteOrder) {
  // The empty entry and "x" are not integers, and 5 has neither a picture nor a store address,
  // which leaves 3, 7 and -2.
  remote.values["CrossPromote"] = "3,,x,5,007,-2";
  SetGame(3, "Three", Picture("three", 60, 40), "");
  SetGame(5, "Five", "", "");
  SetGame(7, "Seven", "", "https://example.org/seven");
  SetGame(-2, "Minus two", Picture("minus", 10, 10), "");
  Start();
  ASSERT_EQ(promote->maxPromote, 3);
  EXPECT_EQ(promote->crossPromoteGameDatas[0].title, "Three");
  EXPECT_EQ(promote->crossPromoteGameDatas[1].title, "Seven");  // "007" is id 7
  EXPECT_EQ(promote->crossPromoteGameDatas[2].title, "Minus two");
  EXPECT_EQ(promote->crossPromoteGameId, "3,,x,5,007,-2");
}

TEST_F(PromoteFixture, ShowRotatesAndAnIndexShowsWithoutMovingTheRotation) {
  remote.values["CrossPromote"] = "1,2,3";
  for (int id = 1; id <= 3; ++id) SetGame(id, "G" + std::to_string(id), Picture("g" + std::to_string(id), 20, 20), "");
  Start();
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    // Index 0 asks for the next game in the rotation; an index from 1 up names a place in the
    // list.
    promote->Show(0);
    seen.push_back(Shown());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"G1", "G2", "G3", "G1"}));
  promote->Show(2);
  EXPECT_EQ(Shown(), "G2");
  promote->Show(0);
  EXPECT_EQ(Shown(), "G2");  // the fifth rotating show: position 4 mod 3
  // The list has three games, so index 4 shows nothing. The counter stays at 5, the number of
  // rotating shows so far.
  promote->Show(4);
  EXPECT_EQ(Shown(), "-");
  EXPECT_EQ(promote->currentPromote, 5);
  // The profile's "More games" asks through the event bus.
  e->events.Raise(purrlox::OpenCrossPromoteEvent{2});
  EXPECT_EQ(Shown(), "G2");
}

TEST_F(PromoteFixture, AGameWhosePictureHasNotArrivedIsNotShown) {
  remote.values["CrossPromote"] = "1,2";
  // The store address keeps this game on the list although its picture never comes.
  SetGame(1, "Lost", "file:///nonexistent/missing.png", "https://example.org/1");
  SetGame(2, "Here", Picture("here", 20, 20), "");
  Start();
  // The rotation does not skip ahead to the second game: nothing is shown and the position stays
  // at 0, so the same game is tried again next time.
  promote->Show(0);
  EXPECT_EQ(Shown(), "-");
  EXPECT_EQ(promote->currentPromote, 0);
  EXPECT_FALSE(promote->parts.canvas->enabled());
  promote->Show(2);
  EXPECT_EQ(Shown(), "Here");
  EXPECT_TRUE(promote->parts.canvas->enabled());
}

TEST_F(PromoteFixture, PicturesAreSizedByTheirShapeAndTheCanvasWidth) {
  remote.values["CrossPromote"] = "1,2";
  SetGame(1, "Portrait", Picture("portrait", 540, 960), "");
  SetGame(2, "Landscape", Picture("landscape", 800, 400), "");
  Start();
  ASSERT_EQ(promote->parts.canvas->Size().x, 1080);
  promote->Show(1);
  // The picture is 960 high and 1080 / 960 = 1.125. The width becomes 607.5, which still fits the
  // canvas.
  EXPECT_FLOAT_EQ(promote->parts.image->transform().localScale.x, 1.125f);  // 1080 high
  // The rectangle keeps the picture's own pixel size; the scale alone does the fitting.
  EXPECT_EQ(engine::RectTransform::Of(promote->parts.image->gameObject())->sizeDelta, engine::Vec2(540, 960));
  promote->Show(2);
  // 1080 / 800 = 1.35, which makes the picture 540 high.
  EXPECT_FLOAT_EQ(promote->parts.image->transform().localScale.x, 1.35f);  // narrower than 1920: fits the width
}

TEST_F(PromoteFixture, OnlyWebStoreLinksAreOpened) {
  remote.values["CrossPromote"] = "1,2";
  SetGame(1, "Web", Picture("web", 20, 20), "https://example.org/store");
  SetGame(2, "Other", Picture("other", 20, 20), "file:///etc/passwd");
  Start();
  promote->Show(1);
  promote->GotoGame();
  promote->Show(2);
  promote->GotoGame();
  // The second link has a file scheme and never reaches openUrl, yet GotoGame closes the promotion
  // for it as well.
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/store"});
  EXPECT_EQ(Shown(), "-");
  EXPECT_FALSE(promote->parts.canvas->enabled());
}

TEST_F(PromoteFixture, AFetchThatBringsANewListReplacesTheGames) {
  remote.values["CrossPromote"] = "1";
  SetGame(1, "Old", Picture("old", 20, 20), "");
  Start();
  remote.values["CrossPromote"] = "4";
  SetGame(4, "New", Picture("new", 20, 20), "");
  // Calling the stored handlers stands for a finished fetch. Game 1's keys are still in the map,
  // so it is the new list that removes the old game.
  for (auto& h : remote.completed) h({});
  for (int i = 0; i < 200 && !AllPictures(); ++i) {
    e.Run(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // One game, not two: the new list replaces the old one instead of adding to it.
  ASSERT_EQ(promote->maxPromote, 1);
  promote->Show(0);
  EXPECT_EQ(Shown(), "New");
}

}  // namespace
