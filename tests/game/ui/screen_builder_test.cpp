// Screens from data: a file holding a list of windows, row templates copied for a
// list, and files the builder cannot use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/test_engine.h"
#include "game/core/screen_builder.h"

using namespace purrlox;
namespace fs = std::filesystem;

namespace {
// An engine whose content folder holds only the screen files a test writes.
struct ScreenFiles {
  // Both folders are created before the constructor body runs, which needs them to set up the
  // engine. Content and saved data are kept apart.
  fs::path content = testing_support::FreshDir("screens");
  fs::path data = testing_support::FreshDir("screens-data");
  std::unique_ptr<engine::Engine> e;
  ScreenFiles() {
    // Writing a file does not create its folder, so "ui" has to exist before a test calls Write.
    fs::create_directories(content / "ui");
    engine::EngineOptions o = testing_support::Options(data);
    o.contentRoot = content;
    e = std::make_unique<engine::Engine>(o);
  }
  ~ScreenFiles() {
    // The engine goes first, so it does not shut down with its folders already deleted.
    e.reset();
    fs::remove_all(content);
    fs::remove_all(data);
  }
  void Write(const std::string& file, const std::string& text) { std::ofstream(content / "ui" / file) << text; }
};
}  // namespace

TEST(ScreenBuilder, AListFileBuildsItsWindowsSideBySideUnderTheParent) {
  ScreenFiles f;
  f.Write("pair.json", R"([
    {"name": "window", "size": [400, 300], "active": false, "children": [
      {"name": "closeBtn", "button": true, "size": [50, 50]}]},
    {"name": "openBtn", "button": true, "anchor": [0, 0], "at": [10, 20], "size": [80, 80]}])");
  engine::GameObject* canvas = engine::CreateUiObject(f.e->scene, "canvas", nullptr, {1080, 1920});
  // Two windows are built, but the return value is the first one only; the second has to be
  // reached through the parent.
  engine::GameObject* first = BuildScreen(*f.e, "pair.json", canvas);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name, "window");
  ASSERT_EQ(canvas->Children().size(), 2u);
  EXPECT_EQ(canvas->Children()[1]->name, "openBtn");
  EXPECT_FALSE(first->activeSelf());
  // The button sits inside a window that starts inactive, so the search has to go through hidden
  // objects too. Code that wires a closed window relies on this.
  EXPECT_NE(FindComponentIn<engine::Button>(canvas, "closeBtn"), nullptr) << "found while hidden";
  auto* open = engine::RectTransform::Of(*FindIn(canvas, "openBtn"));
  // The position in the file becomes the anchored position and the size becomes the size delta,
  // both without scaling.
  EXPECT_EQ(open->anchoredPosition, (engine::Vec2{10, 20}));
  EXPECT_EQ(open->sizeDelta, (engine::Vec2{80, 80}));
}

TEST(ScreenBuilder, ATemplateBuildsEveryCopyFromItsNodeThenWiresIt) {
  ScreenFiles f;
  f.Write("row.json", R"({"name": "row", "size": [900, 200], "children": [
    {"name": "label", "text": {"size": 30, "value": "?"}},
    {"name": "buy", "button": true, "size": [200, 100]}]})");
  int wired = 0;
  // The callback receives each copy after its children exist, so it can look them up by name. The
  // counter gives every row its own text and shows how often wiring ran.
  engine::Prefab prefab = ScreenTemplate(*f.e, "row.json", [&wired](engine::GameObject& row) {
    ++wired;
    FindComponentIn<engine::Text>(&row, "label")->text = "row " + std::to_string(wired);
  });
  ASSERT_TRUE(prefab.build);
  EXPECT_EQ(prefab.name, "row");
  // The file is read once: later changes do not reach the copies.
  f.Write("row.json", "{}");
  engine::GameObject* list = engine::CreateUiObject(f.e->scene, "list", nullptr, {900, 0});
  engine::GameObject* a = f.e->scene.Instantiate(prefab, list, {});
  engine::GameObject* b = f.e->scene.Instantiate(prefab, list, {});
  // Two copies give exactly two calls, so making the template itself wires nothing.
  EXPECT_EQ(wired, 2);
  for (engine::GameObject* row : {a, b}) {
    EXPECT_EQ(row->name, "row");
    EXPECT_EQ(engine::RectTransform::Of(*row)->sizeDelta, (engine::Vec2{900, 200}));
    EXPECT_NE(FindComponentIn<engine::Button>(row, "buy"), nullptr);
  }
  EXPECT_EQ(FindComponentIn<engine::Text>(a, "label")->text, "row 1");
  EXPECT_EQ(FindComponentIn<engine::Text>(b, "label")->text, "row 2") << "each copy has its own objects";
}

TEST(ScreenBuilder, UnusableFilesBuildNothingAndSaySo) {
  struct Case {
    const char* file;
    const char* contents;  // nullptr: no file
    const char* logged;
  };
  const Case cases[] = {
      {"missing.json", nullptr, "ui: screen file not found: ui/missing.json"},
      {"broken.json", "{\"name\": ", "ui: screen file is not a JSON object or list: ui/broken.json"},
      {"number.json", "42", "ui: screen file is not a JSON object or list: ui/number.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Every case gets a new engine and folder, so no file from an earlier case can be found by a
    // later one.
    ScreenFiles f;
    if (c.contents) f.Write(c.file, c.contents);
    engine::LogCapture log;
    EXPECT_EQ(BuildScreen(*f.e, c.file), nullptr);
    // The file is refused before any copy is made, so the absent callback is never reached. An
    // empty build function is how a caller sees that the template failed.
    EXPECT_FALSE(ScreenTemplate(*f.e, c.file, nullptr).build);
    EXPECT_TRUE(log.Contains(c.logged));
  }
  // A template must be one node: a list or a node without a name is refused.
  ScreenFiles f;
  // The same kind of list is fine for BuildScreen, but a template has to give one object per copy,
  // so it is turned down here with a message of its own.
  f.Write("list.json", R"([{"name": "a"}, {"name": "b"}])");
  engine::LogCapture log;
  EXPECT_FALSE(ScreenTemplate(*f.e, "list.json", [](engine::GameObject&) {}).build);
  EXPECT_TRUE(log.Has("ui: a template must be one named node: ui/list.json"));
}
