/*
 * Builds interface and world objects by creating or taking a game object, adding one component and
 * setting its fields. UiObject does the layout, and the Add helpers put a visible part on an
 * object the caller already has. AddCloseButton combines both with a button. The returned pointers
 * let callers adjust what the helpers set.
 */
#include "game/core/ui_kit.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace purrlox::ui_kit {

engine::GameObject* FindAny(engine::Scene& s, const std::string& name) {
  // Names need not be unique: the first match in the scene's order wins. Objects marked destroyed
  // can still be in the list, so they are passed over.
  for (auto& o : s.Objects())
    if (o->name == name && !o->IsDestroyed()) return o.get();
  return nullptr;
}

engine::GameObject* UiObject(engine::Scene& s, const std::string& name, engine::GameObject* parent,
                             engine::Vec2 size, engine::Vec2 at, engine::Vec2 anchor) {
  engine::GameObject* o = engine::CreateUiObject(s, name, parent, size);
  auto* rt = engine::RectTransform::Of(*o);
  // Both anchors are the same point, so the object keeps its given size instead of stretching with
  // its parent.
  rt->SetAnchors(anchor, anchor);
  rt->anchoredPosition = at;
  return o;
}

engine::Image* AddPanel(engine::GameObject& o, engine::Color color, float radius, bool blocks) {
  auto* image = o.AddComponent<engine::Image>();
  image->color = color;
  image->cornerRadius = radius;
  image->raycastTarget = blocks;
  return image;
}

engine::Image* AddPicture(engine::GameObject& o, const std::string& sprite) {
  auto* image = o.AddComponent<engine::Image>();
  image->sprite = sprite;
  image->raycastTarget = false;
  image->preserveAspect = true;
  return image;
}

engine::Button* AddCloseButton(engine::Scene& s, const std::string& name, engine::GameObject* parent,
                               engine::Vec2 at, float size) {
  // The anchor {1, 1} is the parent's top right corner, so negative offsets such as the default
  // -45 move the button inwards.
  engine::GameObject* o = UiObject(s, name, parent, {size, size}, at, {1, 1});
  // AddPicture turns touches off, but the button needs its picture to receive them.
  AddPicture(*o, "art/ui/icon_close")->raycastTarget = true;
  return o->AddComponent<engine::Button>();
}

engine::Text* AddText(engine::GameObject& o, float size, const std::string& text, engine::TextAnchor align,
                      engine::Color color) {
  auto* t = o.AddComponent<engine::Text>();
  t->fontSize = size;
  t->alignment = align;
  t->text = text;
  t->color = color;
  t->raycastTarget = false;
  return t;
}

engine::SpriteRenderer* AddSprite(engine::GameObject& o, const std::string& sprite, engine::Vec2 size, int layer,
                                  int order) {
  auto* r = o.AddComponent<engine::SpriteRenderer>();
  r->sprite = sprite;
  r->size = size;
  r->sortingLayer = layer;
  r->sortingOrder = order;
  return r;
}

}  // namespace purrlox::ui_kit
