// Makes its object a popup window. While shown, the popup draws as its own layer
// above everything opened before it (popups stack in the order they open), a
// dim backdrop under it covers the whole screen, and it is modal: touches inside
// it go to what it holds, touches anywhere else land on the backdrop, and neither
// the interface below nor the world's colliders receive any. The popup's object
// needs a RectTransform under a canvas, or a canvas of its own.
#pragma once
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/component_ref.h"
#include "engine/ui/image.h"

namespace engine {

class Button;

class PopupLayer : public Component {
 public:
  // Popups draw from this sorting order upwards, one step per open popup.
  static constexpr int kBaseOrder = 100;
  static constexpr int kOrderStep = 10;

  Color backdrop{0.16f, 0.11f, 0.08f, 0.5f};  // alpha 0: an invisible backdrop that still blocks
  // What Escape presses (the popup's own close, so its close logic runs); null: Escape hides it.
  ComponentRef<Button> closeButton;
  // What Enter presses; null: Enter does nothing.
  ComponentRef<Button> confirmButton;

  void OnEnable() override;
  void OnDisable() override;

  // The open popups of `engine`, the most recently opened (the top one) first.
  static std::vector<PopupLayer*> OpenPopups(const Engine& engine);
  // The open popups in the order they opened (the top one last); no copy is made.
  static const std::vector<PopupLayer*>& OpenInOrder(const Engine& engine);
  // The top popup, or null.
  static PopupLayer* Top(const Engine& engine);
  // True when the top popup keeps input from `o`: an open popup exists and `o` is
  // neither inside it nor on a layer drawn above it.
  static bool IsCovered(const GameObject& o);
  // The sorting order the popup draws at: above every popup opened before it.
  int SortingOrder() const;
  // Escape on this popup: presses its close button (or, without one, a shown button
  // below it named "close..." or "exit..."), else its confirm button, else hides it.
  void Dismiss();
  // Enter on this popup: presses its confirm button; false when it has none that can be pressed.
  bool Confirm();
  // The picture the renderer draws for the backdrop (the colour above, across the screen).
  Image& BackdropImage() const;

 private:
  mutable Image backdropImage;
};

}  // namespace engine
