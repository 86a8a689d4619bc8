#include <gtest/gtest.h>

#include <functional>

#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/popup_layer.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tweens.h"
#include "engine/ui/ui_fixture.h"

using namespace engine;

namespace {
void ExpectRect(Rect got, Rect want) {
  EXPECT_NEAR(got.x, want.x, 1e-3);
  EXPECT_NEAR(got.y, want.y, 1e-3);
  EXPECT_NEAR(got.w, want.w, 1e-3);
  EXPECT_NEAR(got.h, want.h, 1e-3);
}

std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
  std::vector<std::string> out;
  for (auto* o : objects) out.push_back(o->name);
  return out;
}
}  // namespace

TEST(UiLayout, AnchorsPivotsAndScaleFollowTheWindow) {
  testing_support::UiFixture f;
  auto* canvas = f.Canvas("Canvas");
  // A corner badge: pinned 20 in and 40 down from the top-right corner.
  auto* corner = f.Box("Corner", canvas, {200, 100});
  auto* c = corner->GetComponent<RectTransform>();
  c->SetAnchors({1, 1}, {1, 1});
  c->pivot = {1, 1};
  c->anchoredPosition = {-20, -40};
  // A bottom half with 20-unit side margins.
  auto* band = f.Box("Band", canvas, {-40, 0});
  band->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 0.5f});

  struct Case {
    Vec2 screen;
    Rect corner, band;
  };
  const Case cases[] = {
      {{540, 960}, {430, 20, 100, 50}, {10, 480, 520, 480}},        // the reference shape at half size
      {{1080, 2400}, {860, 40, 200, 100}, {20, 1200, 1040, 1200}},  // a taller phone: width matched
  };
  for (const Case& k : cases) {
    f.t->screenSize = k.screen;
    ExpectRect(c->ScreenRect(), k.corner);
    ExpectRect(band->GetComponent<RectTransform>()->ScreenRect(), k.band);
  }

  // Scaling grows the element and its children around its pivot (the top-right corner here).
  f.t->screenSize = {540, 960};
  auto* child = f.Box("Child", corner, {50, 50});
  corner->transform.localScale = {2, 2};
  ExpectRect(c->ScreenRect(), {330, 20, 200, 100});
  ExpectRect(child->GetComponent<RectTransform>()->ScreenRect(), {405, 45, 50, 50});
  // A local move offsets the layout in reference units (scaled by the parent).
  corner->transform.localScale = {1, 1};
  corner->transform.localPosition = {0, -20};
  ExpectRect(c->ScreenRect(), {430, 30, 100, 50});

  // Matching half-way between width and height on a square window.
  auto* cv = canvas->GetComponent<Canvas>();
  cv->matchWidthOrHeight = 0.5f;
  f.t->screenSize = {1080, 1080};
  EXPECT_NEAR(cv->ScaleFactor(), 0.75f, 1e-5);
  // The factor is kept between asks: a new match or reference on the same window still counts.
  cv->matchWidthOrHeight = 1;
  EXPECT_NEAR(cv->ScaleFactor(), 0.5625f, 1e-5);
  cv->referenceResolution = {1080, 1080};
  EXPECT_NEAR(cv->ScaleFactor(), 1, 1e-5);
  ExpectRect(c->ScreenRect(), {860, 60, 200, 100});  // still moved down by 20
}

TEST(UiRaycast, TopmostFirstAcrossSortingOverridesAndCanvasGroups) {
  testing_support::UiFixture f;
  auto* main = f.Canvas("Main", 0);
  f.ImageBox("Back", main, {1080, 1920});
  auto* btn = f.ImageBox("Btn", main, {400, 200});
  btn->gameObject().AddComponent<Button>();
  auto* label = f.Box("Label", &btn->gameObject(), {300, 100})->AddComponent<Text>();
  label->raycastTarget = false;
  label->text = "Buy";
  // A nested canvas that draws above everything, declared inside the main canvas.
  auto* badgeLayer = f.Box("BadgeLayer", main, {100, 100});
  auto* nested = badgeLayer->AddComponent<Canvas>();
  nested->overrideSorting = true;
  nested->sortingOrder = 10;
  f.ImageBox("Badge", badgeLayer, {100, 100});
  auto* popupCanvas = f.Canvas("PopupCanvas", 5);
  f.ImageBox("Popup", popupCanvas, {600, 600});
  f.ImageBox("Hidden", popupCanvas, {600, 600})->gameObject().SetActive(false);

  std::vector<GameObject*> hits;
  Vec2 centre{270, 480};
  UiSystem::Raycast(*f.t, centre, hits);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"Badge", "Popup", "Btn", "Back"}));

  std::vector<UiDrawItem> items;
  UiSystem::CollectGraphics(*f.t, items);
  std::vector<std::string> drawn;
  for (auto& i : items) drawn.push_back(i.graphic->gameObject().name);
  EXPECT_EQ(drawn, (std::vector<std::string>{"Back", "Btn", "Label", "Popup", "Badge"}));
  EXPECT_EQ(UiSystem::ActiveTexts(*f.t), (std::vector<std::pair<std::string, std::string>>{{"Label", "Buy"}}));

  // A group that lets presses through, and a fully transparent one, drop out of the raycast.
  auto* pass = popupCanvas->AddComponent<CanvasGroup>();
  pass->blocksRaycasts = false;
  auto* fade = badgeLayer->AddComponent<CanvasGroup>();
  fade->alpha = 0;
  UiSystem::Raycast(*f.t, centre, hits);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"Btn", "Back"}));
  EXPECT_EQ(f.t->input.IsPointerOverUI(centre), true);

  // The press goes to the button, the nearest pointer handler.
  int clicks = 0;
  btn->gameObject().GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  f.Tap(centre, centre);
  EXPECT_EQ(clicks, 1);

  // With every canvas gone the engine's raycaster goes too.
  main->SetActive(false);
  popupCanvas->SetActive(false);
  EXPECT_FALSE(f.t->input.uiRaycaster);
  EXPECT_FALSE(f.t->input.IsPointerOverUI(centre));
}

TEST(UiLayout, WorldCanvasFollowsItsObjectThroughTheCamera) {
  testing_support::UiFixture f;
  auto* cam = f.t->scene.CreateObject("Main Camera");
  cam->AddComponent<Camera>()->orthographicSize = 5;  // 960 pixels show 10 units
  auto* figure = f.t->scene.CreateObject("Cat");
  figure->transform.localPosition = {1, 2};
  auto* label = f.Canvas("NameLabel");
  label->SetParent(figure, false);
  label->GetComponent<Canvas>()->renderMode = CanvasRenderMode::World;
  label->GetComponent<RectTransform>()->sizeDelta = {100, 50};  // one unit by half a unit
  auto* text = f.Box("textName", label, {0, 0});
  text->GetComponent<RectTransform>()->Stretch();
  text->AddComponent<Text>()->text = "Kitty";
  ExpectRect(text->GetComponent<RectTransform>()->ScreenRect(), {318, 264, 96, 48});
  figure->transform.localPosition = {0, 0};
  ExpectRect(text->GetComponent<RectTransform>()->ScreenRect(), {222, 456, 96, 48});
  EXPECT_EQ(UiSystem::ActiveTexts(*f.t), (std::vector<std::pair<std::string, std::string>>{{"textName", "Kitty"}}));
}

TEST(UiTweens, FadesMoveAlphaAndStopWithTheirObject) {
  testing_support::UiFixture f;
  auto* canvas = f.Canvas("Canvas");
  auto* img = f.ImageBox("Notice", canvas, {100, 100});
  auto* group = canvas->AddComponent<CanvasGroup>();
  Fade(*img, 0, 1);
  Fade(*group, 0.5f, 0.5f);
  f.t.Run(0.5);
  EXPECT_GT(img->color.a, 0);
  EXPECT_LT(img->color.a, 1);
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  EXPECT_NEAR(img->DrawColor().a, img->color.a * 0.5f, 1e-6);
  f.t.Run(0.6);
  EXPECT_FLOAT_EQ(img->color.a, 0);
  auto* gone = f.ImageBox("Gone", canvas, {10, 10});
  Fade(*gone, 0, 1);
  f.t->scene.Destroy(&gone->gameObject());
  f.t.Run(1.5);  // stops quietly, touching nothing freed
  EXPECT_EQ(f.t->tweens.ActiveCount(), 0u);
}

// The hit list is kept between raycasts; every kind of change it was built from must
// show in the next raycast, or a stale list would press a hidden or moved button.
TEST(UiRaycast, KeptHitListFollowsEveryChange) {
  struct Case {
    const char* what;
    std::function<void(testing_support::UiFixture&)> change;
    std::vector<std::string> hits;  // at the centre, after the change
  };
  auto obj = [](testing_support::UiFixture& f, const char* name) { return f.t->scene.Find(name); };
  auto rect = [&](testing_support::UiFixture& f, const char* name) { return obj(f, name)->GetComponent<RectTransform>(); };
  auto keep = [](testing_support::UiFixture& f, const std::string& top) {
    std::vector<GameObject*> hits;
    UiSystem::Raycast(*f.t, {270, 480}, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front() ? hits.front()->name : "(backdrop)", top);
  };
  // A layer of its own (an override canvas, or a popup) inside a holder that takes no
  // touches itself: only the layer's own record of the holder sees the holder change.
  auto layerInHolder = [&](testing_support::UiFixture& f, bool popup) {
    auto* shelf = f.Box("Shelf", obj(f, "Main"), {300, 300});
    shelf->AddComponent<CanvasGroup>();
    auto* layer = f.Box("Layer", shelf, {300, 300});
    if (popup) {
      layer->AddComponent<PopupLayer>();
    } else {
      auto* c = layer->AddComponent<Canvas>();
      c->overrideSorting = true;
      c->sortingOrder = 3;
    }
    f.ImageBox("Badge", layer, {100, 100});
    keep(f, "Badge");
  };
  const std::vector<Case> cases = {
      {"nothing", [](testing_support::UiFixture&) {}, {"Btn", "Back", "TagImage"}},
      {"hidden", [&](testing_support::UiFixture& f) { obj(f, "Btn")->SetActive(false); }, {"Back", "TagImage"}},
      {"moved", [&](testing_support::UiFixture& f) { rect(f, "Btn")->anchoredPosition = {400, 0}; }, {"Back", "TagImage"}},
      {"parent moved", [&](testing_support::UiFixture& f) { rect(f, "Panel")->anchoredPosition = {0, 700}; }, {"Back", "TagImage"}},
      {"tweened away", [&](testing_support::UiFixture& f) { obj(f, "Btn")->transform.localPosition = {0, -600}; }, {"Back", "TagImage"}},
      {"grown over it", [&](testing_support::UiFixture& f) {
         auto* far = f.ImageBox("Far", obj(f, "Main"), {100, 100}, {250, 0});
         std::vector<GameObject*> hits;
         UiSystem::Raycast(*f.t, {270, 480}, hits);  // kept with the far box away from the centre
         far->transform().localScale = {6, 6};
       }, {"Far", "Btn", "Back", "TagImage"}},
      {"pivot moved", [&](testing_support::UiFixture& f) { rect(f, "Btn")->pivot = {2, 0.5f}; }, {"Back", "TagImage"}},
      {"resized", [&](testing_support::UiFixture& f) { rect(f, "Panel")->sizeDelta = {1000, 1000}; rect(f, "Btn")->anchorMin = {1, 1};
         rect(f, "Btn")->anchorMax = {1, 1}; }, {"Back", "TagImage"}},
      {"group faded", [&](testing_support::UiFixture& f) { obj(f, "Panel")->GetComponent<CanvasGroup>()->alpha = 0; }, {"Back", "TagImage"}},
      {"group lets through", [&](testing_support::UiFixture& f) { obj(f, "Panel")->GetComponent<CanvasGroup>()->blocksRaycasts = false; },
       {"Back", "TagImage"}},
      {"image disabled", [&](testing_support::UiFixture& f) { obj(f, "Btn")->GetComponent<Image>()->SetEnabled(false); }, {"Back", "TagImage"}},
      {"not a target", [&](testing_support::UiFixture& f) { obj(f, "Btn")->GetComponent<Image>()->raycastTarget = false; }, {"Back", "TagImage"}},
      {"moved under a hidden parent", [&](testing_support::UiFixture& f) {
         auto* shelf = f.Box("Shelf", obj(f, "Main"), {10, 10});
         shelf->SetActive(false);
         obj(f, "Btn")->SetParent(shelf, false);
       }, {"Back", "TagImage"}},
      {"destroyed", [&](testing_support::UiFixture& f) {
         f.t->scene.Destroy(obj(f, "Btn"));
         f.t->Frame(1.0f / 60);
       }, {"Back", "TagImage"}},
      {"new button on top", [&](testing_support::UiFixture& f) { f.ImageBox("Cover", obj(f, "Main"), {300, 300}); }, {"Cover", "Btn", "Back", "TagImage"}},
      {"sent to the back", [&](testing_support::UiFixture& f) { obj(f, "Panel")->SetSiblingIndex(0); }, {"Back", "Btn", "TagImage"}},
      {"other canvas raised", [&](testing_support::UiFixture& f) {
         f.ImageBox("Low", obj(f, "Lower"), {300, 300});
         std::vector<GameObject*> hits;
         UiSystem::Raycast(*f.t, {270, 480}, hits);  // kept with the lower canvas below
         obj(f, "Lower")->GetComponent<Canvas>()->sortingOrder = 5;
       }, {"Low", "Btn", "Back", "TagImage"}},
      {"popup opened", [&](testing_support::UiFixture& f) {
         auto* p = f.Box("Dialog", obj(f, "Main"), {200, 200}, {0, 600});
         p->SetActive(false);
         p->AddComponent<PopupLayer>();
         std::vector<GameObject*> hits;
         UiSystem::Raycast(*f.t, {270, 480}, hits);
         p->SetActive(true);
       }, {"(backdrop)"}},
      {"window resized", [&](testing_support::UiFixture& f) { f.t->screenSize = {1080, 1920}; }, {"Back"}},
      {"clipped by its moved list", [&](testing_support::UiFixture& f) {
         auto* list = f.Box("List", obj(f, "Main"), {300, 300});
         list->AddComponent<ScrollList>();
         f.ImageBox("Row", list, {100, 100});
         std::vector<GameObject*> hits;
         UiSystem::Raycast(*f.t, {270, 480}, hits);  // kept with the row inside its list
         rect(f, "List")->anchoredPosition = {250, 0};
         rect(f, "Row")->anchoredPosition = {-250, 0};  // still at the centre, outside the list
       }, {"Btn", "Back", "TagImage"}},
      {"picture moved over it, then made a target", [&](testing_support::UiFixture& f) {
         auto* deco = f.ImageBox("Deco", obj(f, "Main"), {100, 100}, {300, 0});
         deco->raycastTarget = false;
         std::vector<GameObject*> hits;
         UiSystem::Raycast(*f.t, {270, 480}, hits);  // kept while the picture takes no touches
         rect(f, "Deco")->anchoredPosition = {0, 0};
         UiSystem::Raycast(*f.t, {270, 480}, hits);
         deco->raycastTarget = true;
       }, {"Deco", "Btn", "Back", "TagImage"}},
      {"holder of a layer moved", [&](testing_support::UiFixture& f) {
         layerInHolder(f, false);
         rect(f, "Shelf")->anchoredPosition = {0, 700};
       }, {"Btn", "Back", "TagImage"}},
      {"holder of a layer tweened", [&](testing_support::UiFixture& f) {
         layerInHolder(f, false);
         obj(f, "Shelf")->transform.localPosition = {0, -600};
       }, {"Btn", "Back", "TagImage"}},
      {"holder of a layer faded", [&](testing_support::UiFixture& f) {
         layerInHolder(f, false);
         obj(f, "Shelf")->GetComponent<CanvasGroup>()->alpha = 0;
       }, {"Btn", "Back", "TagImage"}},
      {"holder of a layer lets through", [&](testing_support::UiFixture& f) {
         layerInHolder(f, false);
         obj(f, "Shelf")->GetComponent<CanvasGroup>()->blocksRaycasts = false;
       }, {"Btn", "Back", "TagImage"}},
      {"holder of a popup moved", [&](testing_support::UiFixture& f) {
         layerInHolder(f, true);
         rect(f, "Shelf")->sizeDelta = {300, 1500};
         rect(f, "Shelf")->pivot = {0.5f, 0};
       }, {"(backdrop)"}},
      {"canvas matched to its height", [&](testing_support::UiFixture& f) {
         obj(f, "Main")->GetComponent<Canvas>()->referenceResolution = {1080, 960};  // the same scale while matching the width
         f.ImageBox("Corner", obj(f, "Main"), {200, 200}, {540, 960});
         rect(f, "Corner")->SetAnchors({0, 0}, {0, 0});
         keep(f, "Corner");
         obj(f, "Main")->GetComponent<Canvas>()->matchWidthOrHeight = 1;  // twice the scale: the corner leaves the centre
       }, {"Btn", "Back", "TagImage"}},
      {"world object hidden", [&](testing_support::UiFixture& f) { obj(f, "Carrier")->SetActive(false); }, {"Btn", "Back"}},
      {"world canvas carried off", [&](testing_support::UiFixture& f) { obj(f, "Carrier")->transform.localPosition = {3, 0}; }, {"Btn", "Back"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::UiFixture f;
    auto* cam = f.t->scene.CreateObject("Main Camera");
    cam->AddComponent<Camera>()->orthographicSize = 5;
    auto* main = f.Canvas("Main", 0);
    f.ImageBox("Back", main, {1080, 1920});
    auto* panel = f.Box("Panel", main, {600, 600});
    panel->AddComponent<CanvasGroup>();
    f.ImageBox("Btn", panel, {200, 200})->gameObject().AddComponent<Button>();
    f.Canvas("Lower", -1);
    // A name tag on a world object at the centre, under the screen canvases.
    auto* carrier = f.t->scene.CreateObject("Carrier");
    auto* tag = f.Canvas("Tag", -2);
    tag->SetParent(carrier, false);
    tag->GetComponent<Canvas>()->renderMode = CanvasRenderMode::World;
    tag->GetComponent<RectTransform>()->sizeDelta = {100, 100};
    f.ImageBox("TagImage", tag, {100, 100});

    std::vector<GameObject*> hits;
    const Vec2 centre{270, 480};
    UiSystem::Raycast(*f.t, centre, hits);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"Btn", "Back", "TagImage"}));
    c.change(f);
    UiSystem::Raycast(*f.t, centre, hits);
    std::vector<std::string> got;
    for (auto* o : hits) got.push_back(o ? o->name : "(backdrop)");
    EXPECT_EQ(got, c.hits);
  }
}

// A canvas that only shows (a name label over a figure) is never hit, and showing or
// hiding it or what it holds leaves the kept hit list as it is.
TEST(UiRaycast, ACanvasThatTakesNoTouchesIsNeverHitAndCostsTheListNothing) {
  testing_support::UiFixture f;
  auto* cam = f.t->scene.CreateObject("Main Camera");
  cam->AddComponent<Camera>()->orthographicSize = 5;
  auto* main = f.Canvas("Main", 0);
  f.ImageBox("Back", main, {1080, 1920});
  auto* carrier = f.t->scene.CreateObject("Cat");
  auto* label = f.Canvas("NameLabel", 1);
  label->SetParent(carrier, false);
  auto* canvas = label->GetComponent<Canvas>();
  canvas->renderMode = CanvasRenderMode::World;
  canvas->takesTouches = false;
  label->GetComponent<RectTransform>()->sizeDelta = {100, 100};
  auto* name = f.ImageBox("Name", label, {100, 100});

  std::vector<GameObject*> hits;
  const Vec2 centre{270, 480};
  UiSystem::Raycast(*f.t, centre, hits);
  EXPECT_EQ(Names(hits), std::vector<std::string>{"Back"}) << "the label over the centre takes nothing";
  const uint64_t kept = f.t->scene.StructureRevision();
  name->gameObject().SetActive(false);
  name->gameObject().SetActive(true);
  label->SetActive(false);
  label->SetActive(true);
  f.ImageBox("Shadow", label, {10, 10});
  EXPECT_EQ(f.t->scene.StructureRevision(), kept);
  UiSystem::Raycast(*f.t, centre, hits);
  EXPECT_EQ(Names(hits), std::vector<std::string>{"Back"});
  f.ImageBox("Cover", main, {200, 200});
  EXPECT_NE(f.t->scene.StructureRevision(), kept) << "the screen's own changes still count";
  UiSystem::Raycast(*f.t, centre, hits);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"Cover", "Back"}));
}
