#include "game/ui/hud_builder.h"

#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/ui/hud_view.h"
#include "game/ui/language_text.h"

namespace purrlox {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Under the economy's badges (10) and the shop (20), so their windows cover the display.
constexpr int kHudCanvasOrder = 5;
const Color kCream = Color::Hex(0xFFF6E6);
const Color kBorder = Color::Hex(0xE8C9A0);
const Color kCocoa = Color::Hex(0x5A3E2B);
const Color kGreen = Color::Hex(0x5CC46A);
const Color kLight = Color::Hex(0xFFFDF8);
constexpr float kRadius = 16;
constexpr float kBorderWidth = 4;

// A UI object at `at` from its anchor, with the pivot on the same point of itself as the anchor.
GameObject* Place(engine::Scene& s, const std::string& name, GameObject* parent, Vec2 size, Vec2 at, Vec2 anchor) {
  GameObject* o = engine::CreateUiObject(s, name, parent, size);
  auto* rt = engine::RectTransform::Of(*o);
  rt->SetAnchors(anchor, anchor);
  rt->pivot = anchor;
  rt->anchoredPosition = at;
  return o;
}

engine::Image* AddFill(GameObject& o, Color color, float radius) {
  auto* image = o.AddComponent<engine::Image>();
  image->color = color;
  image->cornerRadius = radius;
  image->raycastTarget = false;
  return image;
}

// A cream panel with its border: the border colour underneath, the cream inset by the border's width.
GameObject* Panel(engine::Scene& s, const std::string& name, GameObject* parent, Vec2 size, Vec2 at, Vec2 anchor) {
  GameObject* o = Place(s, name, parent, size, at, anchor);
  AddFill(*o, kBorder, kRadius);
  GameObject* inner = engine::CreateUiObject(s, name + "Fill", o);
  auto* rt = engine::RectTransform::Of(*inner);
  rt->Stretch();
  rt->sizeDelta = {-2 * kBorderWidth, -2 * kBorderWidth};
  AddFill(*inner, kCream, kRadius - kBorderWidth);
  return o;
}

engine::Image* Icon(engine::Scene& s, const std::string& name, GameObject* parent, const std::string& sprite,
                    float size, Vec2 at, Vec2 anchor) {
  auto* image = Place(s, name, parent, {size, size}, at, anchor)->AddComponent<engine::Image>();
  image->sprite = sprite;
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

engine::Text* Label(engine::Scene& s, const std::string& name, GameObject* parent, Vec2 size, Vec2 at, Vec2 anchor,
                    float fontSize, Color color = kCocoa) {
  auto* text = Place(s, name, parent, size, at, anchor)->AddComponent<engine::Text>();
  text->fontSize = fontSize;
  text->color = color;
  text->wrap = false;
  text->bestFit = true;
  text->maxFontSize = fontSize;
  text->minFontSize = fontSize / 2;
  text->raycastTarget = false;
  return text;
}

// A counter: a panel with its icon at the left and its number filling the rest.
engine::Text* Counter(engine::Scene& s, const std::string& name, GameObject* parent, const std::string& icon,
                      Vec2 size, Vec2 at, Vec2 anchor, const std::string& textName) {
  GameObject* panel = Panel(s, name, parent, size, at, anchor);
  Icon(s, name + "Icon", panel, icon, size.y - 20, {12, 0}, {0, 0.5f});
  const float textLeft = size.y;
  return Label(s, textName, panel, {size.x - textLeft - 16, size.y - 16}, {textLeft, 0}, {0, 0.5f}, 48);
}

engine::Slider* LevelBar(engine::Scene& s, GameObject* panel) {
  GameObject* bar = Place(s, "levelProgress", panel, {290, 34}, {0, 18}, {0.5f, 0});
  AddFill(*bar, kBorder, 17);
  GameObject* fillObject = engine::CreateUiObject(s, "levelFill", bar);
  engine::RectTransform::Of(*fillObject)->Stretch();
  engine::Image* fill = AddFill(*fillObject, kGreen, 17);
  fill->type = engine::ImageType::Filled;
  fill->fillMethod = engine::FillMethod::Horizontal;
  auto* slider = bar->AddComponent<engine::Slider>();
  slider->interactable = false;
  slider->fill = fill;
  return slider;
}

engine::Button* AreaButton(engine::Scene& s, const std::string& name, GameObject* parent, const std::string& icon,
                           bool caption, std::function<void()> onClick) {
  GameObject* o = Place(s, name, parent, {160, 160}, {-60, 40}, {1, 0});
  auto* back = o->AddComponent<engine::Image>();
  back->color = kGreen;
  back->cornerRadius = 24;
  Icon(s, name + "Icon", o, icon, caption ? 100 : 120, {0, caption ? 44.0f : 20.0f}, {0.5f, 0});
  if (caption) {
    engine::Text* text = Label(s, name + "Text", o, {150, 40}, {0, 8}, {0.5f, 0}, 30, kLight);
    text->gameObject().AddComponent<LanguageText>()->textName = purrlox::TextName::room;
  }
  auto* button = o->AddComponent<engine::Button>();
  button->onClick.AddListener(std::move(onClick));
  return button;
}
}  // namespace

HudView* BuildHud(engine::Engine& e, std::function<void()> gotoRoom, std::function<void()> gotoYard) {
  auto& s = e.scene;
  GameObject* canvas = s.CreateObject("HudCanvas");
  canvas->AddComponent<engine::Canvas>()->sortingOrder = kHudCanvasOrder;
  auto* hud = canvas->AddComponent<HudView>();

  GameObject* top = engine::CreateUiObject(s, "topBar", canvas);
  auto* topRect = engine::RectTransform::Of(*top);
  topRect->SetAnchors({0, 1}, {1, 1});
  topRect->pivot = {0.5f, 1};
  topRect->sizeDelta = {0, 200};

  GameObject* level = Panel(s, "levelPanel", top, {320, 150}, {20, -20}, {0, 1});
  hud->levelText = Label(s, "levelText", level, {300, 60}, {0, -16}, {0.5f, 1}, 42);
  hud->levelProgress = LevelBar(s, level);

  hud->goldText = Counter(s, "goldPanel", top, "art/ui/coin", {340, 90}, {0, -20}, {0.5f, 1}, "goldText");
  GameObject* avg = Panel(s, "goldAvgPanel", top, {300, 50}, {0, -120}, {0.5f, 1});
  hud->goldAvgText = Label(s, "goldAvgText", avg, {280, 44}, {0, 0}, {0.5f, 0.5f}, 34);
  hud->gemText = Counter(s, "gemPanel", top, "art/ui/gem", {300, 90}, {-20, -20}, {1, 1}, "gemText");

  hud->roomBtn = &AreaButton(s, "roomBtn", canvas, "art/ui/icon_room", true, std::move(gotoRoom))->gameObject();
  hud->yardBtn = &AreaButton(s, "yardBtn", canvas, "art/ui/icon_yard", false, std::move(gotoYard))->gameObject();
  hud->yardBtn->SetActive(false);
  return hud;
}

}  // namespace purrlox
