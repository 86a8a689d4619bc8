/*
 * Creates the overlay's objects and hands the ones that change at run time to the XCrossPromote
 * component through its `parts`. Canvas and component sit on the same root object, and everything
 * visible is a descendant of it. The two buttons are wired here, so the component only has to
 * offer GotoGame and Hide.
 */
#include "game/ads/cross_promote_builder.h"

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/x_cross_promote.h"
#include "game/core/garden_parts.h"
#include "game/core/ui_kit.h"

namespace purrlox {

namespace {
using namespace ui_kit;
using engine::GameObject;
using engine::Vec2;

// Over the accounts' windows (30): the overlay covers the whole screen.
constexpr int kCrossPromoteCanvasOrder = 40;

// Makes a panel with a centred label and returns the Button for the caller to wire. The label is
// 20 narrower and 10 lower than the panel: a 560 x 150 button gets a 540 x 140 text area.
engine::Button* AddButton(engine::Scene& s, const std::string& name, GameObject* parent, Vec2 size, Vec2 at,
                          engine::Color color, const std::string& label, Vec2 anchor) {
  GameObject* o = UiObject(s, name, parent, size, at, anchor);
  AddPanel(*o, color, 28);
  AddText(*UiObject(s, name + "Text", o, {size.x - 20, size.y - 10}, {0, 0}), 52, label,
          engine::TextAnchor::MiddleCenter, Palette::Light);
  return o->AddComponent<engine::Button>();
}
}  // namespace

void BuildCrossPromote(engine::Engine& e, GardenParts&) {
  auto& s = e.scene;
  // Built again with every garden; the copy made while one is kept removes itself.
  GameObject* root = s.CreateObject("XCrossPromote");
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = kCrossPromoteCanvasOrder;
  auto* promote = root->AddComponent<XCrossPromote>();
  promote->parts.canvas = canvas;
  // Later siblings draw on top, so this full-screen panel has to be created first; made last, it
  // would cover the picture, the caption and the buttons.
  GameObject* back = engine::CreateUiObject(s, "crossPromoteBack", root);
  engine::RectTransform::Of(*back)->Stretch();
  AddPanel(*back, engine::Color::Hex(0x2E2418), 0);
  GameObject* picture = UiObject(s, "Image", root, {540, 960}, {0, 200});
  promote->parts.image = AddPicture(*picture, "");
  // The picture fills its 540 x 960 rectangle whatever its own proportions are.
  promote->parts.image->preserveAspect = false;
  GameObject* caption = UiObject(s, "crossPromoteCaption", root, {1000, 300}, {0, 380}, {0.5f, 0});
  AddPanel(*caption, engine::Color{1.0f, 0.965f, 0.9f, 0.92f}, 30, false);
  promote->parts.titleText = AddText(*UiObject(s, "Title", caption, {940, 100}, {0, 75}), 64);
  promote->parts.descText = AddText(*UiObject(s, "Desc", caption, {940, 150}, {0, -55}), 40);
  promote->parts.playButton = AddButton(s, "PlayButton", root, {560, 150}, {0, 120}, Palette::Green, "Play", {0.5f, 0});
  promote->parts.playButton->onClick.AddListener([promote] { promote->GotoGame(); });
  promote->parts.closeButton = AddCloseButton(s, "CloseButton", root, {-90, -90}, 130);
  promote->parts.closeButton->onClick.AddListener([promote] { promote->Hide(); });
}

}  // namespace purrlox
