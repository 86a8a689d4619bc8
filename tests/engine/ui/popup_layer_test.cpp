#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/ui/popup_layer.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_fixture.h"

using namespace engine;

namespace {
// Counts the touches a world object receives.
struct TouchProbe : Component {
  int downs = 0, clicks = 0;
  void OnPointerDown(const PointerEvent&) override { ++downs; }
  void OnPointerClick(const PointerEvent&) override { ++clicks; }
};

struct PopupScene {
  testing_support::UiFixture f;
  GameObject* hud = nullptr;
  int hudClicks = 0, popupClicks = 0;
  TouchProbe* world = nullptr;
  GameObject* popup = nullptr;

  // A HUD button across the middle, a world collider under it, and a closed popup
  // (a small window whose panel does not take touches, with one button) on the HUD's canvas.
  PopupScene() {
    auto* canvas = f.Canvas("Hud");
    auto* button = f.ImageBox("hudBtn", canvas, {1080, 300})->gameObject().AddComponent<Button>();
    button->onClick.AddListener([this] { ++hudClicks; });
    auto* cube = f.t->scene.CreateObject("Cube");
    cube->AddComponent<BoxCollider2D>()->size = {5000, 5000};
    world = cube->AddComponent<TouchProbe>();
    popup = f.Box("popup", canvas, {600, 600});
    popup->AddComponent<Image>()->raycastTarget = false;
    popup->AddComponent<PopupLayer>();
    auto* ok = f.ImageBox("okBtn", popup, {200, 100}, {0, -200})->gameObject().AddComponent<Button>();
    ok->onClick.AddListener([this] { ++popupClicks; });
    popup->SetActive(false);
    f.t->Frame(1.0f / 60);
  }
};
}  // namespace

TEST(PopupLayer, AnOpenPopupTakesEveryTouchAndOnlyWhatItHoldsReceivesInput) {
  PopupScene p;
  const Vec2 centre{270, 480};     // inside the popup, on its panel that takes no touches
  const Vec2 hudOnly{20, 480};     // the HUD button beside the popup
  const Vec2 okButton{270, 580};   // the popup's button, 200 units (100 pixels) below the centre
  p.f.Tap(centre, centre);
  p.f.Tap(hudOnly, hudOnly);
  EXPECT_EQ(p.hudClicks, 2) << "closed, the popup blocks nothing";
  EXPECT_EQ(p.world->clicks, 2);

  p.popup->SetActive(true);
  for (Vec2 at : {centre, hudOnly}) p.f.Tap(at, at);
  EXPECT_EQ(p.hudClicks, 2);
  EXPECT_EQ(p.world->downs, 2) << "the world gets no touch while a popup is open";
  EXPECT_TRUE(p.f.t->input.IsPointerOverUI({1, 1})) << "the backdrop covers the whole screen";
  p.f.Tap(okButton, okButton);
  EXPECT_EQ(p.popupClicks, 1);
  EXPECT_TRUE(PopupLayer::IsCovered(*p.f.t->scene.Find("hudBtn")));
  EXPECT_FALSE(PopupLayer::IsCovered(*p.f.t->scene.Find("okBtn")));

  p.popup->SetActive(false);
  p.f.Tap(centre, centre);
  EXPECT_EQ(p.hudClicks, 3);
  EXPECT_EQ(p.world->clicks, 3);
}

TEST(PopupLayer, PopupsStackInTheOrderTheyOpenAndEscapeClosesTheTop) {
  testing_support::UiFixture f;
  // The second popup lies on a canvas drawn far above the first one's, and still
  // goes under a popup opened after it.
  auto* low = f.Canvas("Low", 0);
  auto* high = f.Canvas("High", 50);
  auto* a = f.ImageBox("a", high, {800, 800})->gameObject().AddComponent<PopupLayer>();
  auto* b = f.ImageBox("b", low, {800, 800})->gameObject().AddComponent<PopupLayer>();
  auto* closeB = f.ImageBox("closeB", &b->gameObject(), {100, 100})->gameObject().AddComponent<Button>();
  int closes = 0;
  closeB->onClick.AddListener([&] {
    ++closes;
    b->gameObject().SetActive(false);
  });
  b->closeButton = closeB;
  a->gameObject().SetActive(false);
  b->gameObject().SetActive(false);
  f.t->Frame(1.0f / 60);

  a->gameObject().SetActive(true);
  b->gameObject().SetActive(true);
  ASSERT_EQ(PopupLayer::OpenPopups(*f.t), (std::vector<PopupLayer*>{b, a}));
  EXPECT_GT(b->SortingOrder(), a->SortingOrder());
  std::vector<GameObject*> hits;
  UiSystem::Raycast(*f.t, {270, 480}, hits);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front(), &closeB->gameObject()) << "the later popup is on top";
  EXPECT_EQ(hits.back(), nullptr) << "its backdrop ends the hits: nothing of the first popup";

  // Escape presses the top popup's own close button; a popup without one is hidden.
  PopupLayer::Top(*f.t)->Dismiss();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(PopupLayer::Top(*f.t), a);
  PopupLayer::Top(*f.t)->Dismiss();
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_EQ(PopupLayer::Top(*f.t), nullptr);

  // A popup that names no close button is closed through its own "close..." button.
  auto* own = f.ImageBox("closeA", &a->gameObject(), {100, 100})->gameObject().AddComponent<Button>();
  int ownCloses = 0;
  own->onClick.AddListener([&] {
    ++ownCloses;
    a->gameObject().SetActive(false);
  });
  a->gameObject().SetActive(true);
  a->Dismiss();
  EXPECT_EQ(ownCloses, 1);
  EXPECT_FALSE(a->gameObject().activeSelf());

  // Reopened, the first popup goes on top of the second.
  b->gameObject().SetActive(true);
  a->gameObject().SetActive(true);
  EXPECT_EQ(PopupLayer::OpenPopups(*f.t), (std::vector<PopupLayer*>{a, b}));
}

TEST(PopupLayer, ListsScrollByDragOnTheirRowsAndByTheWheelToTheirLastRow) {
  testing_support::UiFixture f;
  auto* canvas = f.Canvas("Canvas");
  auto* popup = f.ImageBox("window", canvas, {1000, 1400})->gameObject().AddComponent<PopupLayer>();
  GameObject* viewport = f.Box("list", &popup->gameObject(), {900, 1000});
  auto* list = viewport->AddComponent<ScrollList>();
  GameObject* content = f.Box("content", viewport, {900, 0});
  list->content = content->GetComponent<RectTransform>();
  int lastClicks = 0;
  for (int i = 0; i < 10; ++i) {
    // Rows whose panels take no touches, each with a button at its right end.
    GameObject* row = f.Box("row" + std::to_string(i), content, {900, 200});
    row->AddComponent<Image>()->raycastTarget = false;
    auto* buy = f.ImageBox("buy", row, {200, 150}, {300, 0})->gameObject().AddComponent<Button>();
    if (i == 9) buy->onClick.AddListener([&] { ++lastClicks; });
  }
  f.t->Frame(1.0f / 60);
  ASSERT_GT(list->MaxOffset(), 0);

  // A drag that starts on a row's bare panel scrolls the list.
  f.Tap({200, 600}, {200, 400});
  EXPECT_NEAR(list->ScrollOffset(), 400, 1) << "200 screen pixels are 400 units";
  // A drag that starts on a button scrolls too, and does not click it.
  f.Tap({420, 600}, {420, 500});
  EXPECT_NEAR(list->ScrollOffset(), 600, 1);

  // The wheel scrolls the list under the pointer, and stops at the end.
  for (int i = 0; i < 20; ++i) f.t->input.QueueScroll({200, 480}, 1);
  f.t->Frame(1.0f / 60);
  EXPECT_FLOAT_EQ(list->ScrollOffset(), list->MaxOffset());
  // The last row's button now sits at the bottom of the viewport and clicks.
  const Rect lastButton = f.t->scene.Find("row9")->Children().front()->GetComponent<RectTransform>()->ScreenRect();
  const Vec2 at{lastButton.x + lastButton.w / 2, lastButton.y + lastButton.h / 2};
  f.Tap(at, at);
  EXPECT_EQ(lastClicks, 1);
  // Outside the list the wheel does nothing.
  f.t->input.QueueScroll({5, 5}, -3);
  f.t->Frame(1.0f / 60);
  EXPECT_FLOAT_EQ(list->ScrollOffset(), list->MaxOffset());
}
