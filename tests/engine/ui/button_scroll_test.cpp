#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_fixture.h"

using namespace engine;

// The screen is 540 x 960, half the reference size: one screen pixel is two reference units.
TEST(UiButton, ClicksOnlyWhenPressedAndReleasedOverAnInteractableButton) {
  struct Case {
    const char* name;
    std::function<void(Button&, GameObject& canvas)> setup;
    Vec2 down, up;
    int clicks;
  };
  const Vec2 centre{270, 480}, outside{20, 20}, nearEdge{340, 480};
  const Case cases[] = {
      {"plain click", [](Button&, GameObject&) {}, centre, centre, 1},
      {"moved but released on it", [](Button&, GameObject&) {}, centre, nearEdge, 1},
      {"released elsewhere", [](Button&, GameObject&) {}, centre, outside, 0},
      {"pressed elsewhere", [](Button&, GameObject&) {}, outside, centre, 0},
      {"not interactable", [](Button& b, GameObject&) { b.interactable = false; }, centre, centre, 0},
      {"group not interactable",
       [](Button&, GameObject& c) { c.AddComponent<CanvasGroup>()->interactable = false; }, centre, centre, 0},
      {"hidden", [](Button& b, GameObject&) { b.gameObject().SetActive(false); }, centre, centre, 0},
  };
  for (const Case& k : cases) {
    testing_support::UiFixture f;
    auto* canvas = f.Canvas("Canvas");
    auto* img = f.ImageBox("Buy", canvas, {400, 200});
    auto* button = img->gameObject().AddComponent<Button>();
    // The label covers the middle and passes the press to its button.
    f.Box("Label", &img->gameObject(), {300, 100})->AddComponent<Text>()->text = "Buy";
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    k.setup(*button, *canvas);
    f.Tap(k.down, k.up);
    EXPECT_EQ(clicks, k.clicks) << k.name;
    EXPECT_FALSE(button->IsPressed()) << k.name;
  }
}

TEST(UiButton, TintFollowsPressAndDisabledStates) {
  testing_support::UiFixture f;
  auto* canvas = f.Canvas("Canvas");
  auto* img = f.ImageBox("Buy", canvas, {400, 200});
  auto* button = img->gameObject().AddComponent<Button>();
  f.t->input.QueuePointer(PointerPhase::Down, {270, 480});
  f.t->Frame(0.016f);
  EXPECT_EQ(img->DrawColor(), button->pressedColor);
  f.t->input.QueuePointer(PointerPhase::Up, {270, 480});
  f.t->Frame(0.016f);
  EXPECT_EQ(img->DrawColor(), button->normalColor);
  button->interactable = false;
  std::vector<UiDrawItem> items;
  UiSystem::CollectGraphics(*f.t, items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].color, button->disabledColor);
}

namespace {
// A 400 x 600 viewport in the middle of the screen listing ten 100-unit rows, 10 apart.
struct ListFixture : testing_support::UiFixture {
  ScrollList* list = nullptr;
  std::vector<Button*> rows;
  std::vector<int> clicks = std::vector<int>(10, 0);
  ListFixture() {
    auto* canvas = Canvas("Canvas");
    auto* viewport = ImageBox("ShopList", canvas, {400, 600});
    list = viewport->gameObject().AddComponent<ScrollList>();
    auto* content = Box("Content", &viewport->gameObject(), {0, 0});
    list->content = content->GetComponent<RectTransform>();
    list->spacing = 10;
    for (int i = 0; i < 10; ++i) {
      auto* row = ImageBox("Row" + std::to_string(i), content, {400, 100});
      auto* b = row->gameObject().AddComponent<Button>();
      b->onClick.AddListener([this, i] { ++clicks[static_cast<size_t>(i)]; });
      rows.push_back(b);
    }
    t->Frame(1.0f / 60);
  }
  Rect RowRect(int i) { return rows[static_cast<size_t>(i)]->gameObject().GetComponent<RectTransform>()->ScreenRect(); }
  void Drag(Vec2 from, Vec2 to) {
    t->input.QueuePointer(PointerPhase::Down, from);
    t->input.QueuePointer(PointerPhase::Move, {from.x, (from.y + to.y) / 2});
    t->input.QueuePointer(PointerPhase::Move, to);
    t->input.QueuePointer(PointerPhase::Up, to);
    t->Frame(1.0f / 60);
  }
};
}  // namespace

TEST(UiScrollList, LaysRowsOutTopDownAndScrollsByDragWithoutClicking) {
  ListFixture f;
  // The viewport spans screen y 330..630; rows are 50 pixels high with 5 between them.
  EXPECT_NEAR(f.RowRect(0).y, 330, 1e-3);
  EXPECT_NEAR(f.RowRect(1).y, 385, 1e-3);
  EXPECT_NEAR(f.list->ContentHeight(), 1090, 1e-3);
  EXPECT_NEAR(f.list->MaxOffset(), 490, 1e-3);

  // Dragging up 100 pixels scrolls 200 units down the list and clicks nothing.
  Vec2 onRow1{270, 410};
  f.Drag(onRow1, {270, 310});
  EXPECT_NEAR(f.list->ScrollOffset(), 200, 1e-3);
  EXPECT_NEAR(f.RowRect(1).y, 285, 1e-3);
  EXPECT_EQ(f.clicks, std::vector<int>(10, 0));

  // A short wobble under the threshold is still a click, on the row now under the finger.
  f.Tap({270, 400}, {270, 404});
  EXPECT_EQ(f.clicks[3], 1);  // rows now start 100 pixels higher: row 3 spans 395..445
  // Scrolling clamps at the end of the list, and rows scrolled out of the viewport take no presses.
  f.Drag({270, 600}, {270, 40});
  EXPECT_NEAR(f.list->ScrollOffset(), 490, 1e-3);
  std::vector<GameObject*> hits;
  Vec2 aboveViewport{270, 290};
  EXPECT_TRUE(f.RowRect(3).Contains(aboveViewport));
  UiSystem::Raycast(*f.t, aboveViewport, hits);
  EXPECT_TRUE(hits.empty());
  f.Drag({270, 400}, {270, 900});
  EXPECT_NEAR(f.list->ScrollOffset(), 0, 1e-3);
}

TEST(UiSlider, FillFollowsTheClampedValue) {
  testing_support::UiFixture f;
  auto* canvas = f.Canvas("Canvas");
  auto* bar = f.ImageBox("levelProgress", canvas, {400, 40});
  auto* slider = bar->gameObject().AddComponent<Slider>();
  auto* fill = f.ImageBox("Fill", &bar->gameObject(), {400, 40});
  fill->type = ImageType::Filled;
  slider->fill = fill;
  float seen = -1;
  slider->onValueChanged.AddListener([&](float v) { seen = v; });
  slider->SetValue(0.25f);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.25f);
  EXPECT_FLOAT_EQ(seen, 0.25f);
  slider->SetValue(3);
  EXPECT_FLOAT_EQ(slider->value(), 1);
  // Pressing at a quarter of the bar sets a quarter.
  Rect r = bar->rectTransform()->ScreenRect();
  f.t->input.QueuePointer(PointerPhase::Down, {r.x + r.w / 4, r.y + r.h / 2});
  f.t->input.QueuePointer(PointerPhase::Up, {r.x + r.w / 4, r.y + r.h / 2});
  f.t->Frame(0.016f);
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4);
  EXPECT_NEAR(fill->FilledRect(r).w, r.w / 4, 1e-3);
}
