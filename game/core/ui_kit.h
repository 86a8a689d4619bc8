// Small building blocks the scene builders share: the interface palette and
// helpers that make laid-out UI objects, panels, pictures, texts and world sprites.
#pragma once
#include <string>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"

namespace engine {
class Scene;
class GameObject;
class Image;
class Button;
class SpriteRenderer;
}  // namespace engine

namespace purrlox::ui_kit {

// The interface palette.
namespace Palette {
inline constexpr engine::Color Cream = engine::Color::Hex(0xFFF6E6);
inline constexpr engine::Color Border = engine::Color::Hex(0xE8C9A0);
inline constexpr engine::Color Green = engine::Color::Hex(0x5CC46A);
inline constexpr engine::Color Gold = engine::Color::Hex(0xFFC94A);
inline constexpr engine::Color Violet = engine::Color::Hex(0x8E7BFF);
inline constexpr engine::Color Locked = engine::Color::Hex(0xBDB6AE);
inline constexpr engine::Color Cocoa = engine::Color::Hex(0x5A3E2B);   // text on light panels
inline constexpr engine::Color Light = engine::Color::Hex(0xFFFDF8);   // text on coloured buttons
}  // namespace Palette

// Any object of the scene by name, shown or hidden (nullptr when there is none).
engine::GameObject* FindAny(engine::Scene& s, const std::string& name);
// The first component of type T on any object of the scene, shown or hidden.
template <typename T>
T* FindAnyOfType(engine::Scene& s) {
  for (auto& o : s.Objects())
    if (!o->IsDestroyed())
      if (auto* t = o->GetComponent<T>()) return t;
  return nullptr;
}

// A UI object of `size` reference units at `at` from the anchor point `anchor` of its parent.
engine::GameObject* UiObject(engine::Scene& s, const std::string& name, engine::GameObject* parent,
                             engine::Vec2 size, engine::Vec2 at, engine::Vec2 anchor = {0.5f, 0.5f});
// A rounded plain-colour panel; `blocks` makes it take touches.
engine::Image* AddPanel(engine::GameObject& o, engine::Color color, float radius = 16, bool blocks = true);
// A picture that never takes touches (icons, badges, glows).
engine::Image* AddPicture(engine::GameObject& o, const std::string& sprite);
// A text that never takes touches.
engine::Text* AddText(engine::GameObject& o, float size, const std::string& text = "",
                      engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                      engine::Color color = Palette::Cocoa);
// The close button every window shares (the red disc), in the top right corner of
// `parent`, `at` from that corner.
engine::Button* AddCloseButton(engine::Scene& s, const std::string& name, engine::GameObject* parent,
                               engine::Vec2 at = {-45, -45}, float size = 110);
// A world picture of `size` world units on a sorting layer.
engine::SpriteRenderer* AddSprite(engine::GameObject& o, const std::string& sprite, engine::Vec2 size, int layer,
                                  int order = 0);

}  // namespace purrlox::ui_kit
