/*
 * Keeps the engine's open popups in a list whose order decides everything else: the last entry is
 * the top, the position sets the sorting order, and input is judged against the top. Enabling and
 * disabling a popup are what change the list. Dismiss and Confirm act by clicking the popup's
 * buttons, so their listeners run as for a real click.
 */
#include "engine/ui/popup_layer.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {
// The engine's open popups in the order they opened (the last is the top), kept in its context.
struct OpenList {
  std::vector<PopupLayer*> list;
};
std::vector<PopupLayer*>& Open(const Engine& e) { return e.Local<OpenList>().list; }
}  // namespace

void PopupLayer::OnEnable() {
  auto& list = Open(engine());
  // Removed before it is added, so a popup is listed once and reopening puts it on top.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  list.push_back(this);
}

void PopupLayer::OnDisable() {
  auto& list = Open(engine());
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Returns a copy, which stays as it is while popups open or close; the reference from OpenInOrder
// follows those changes.
std::vector<PopupLayer*> PopupLayer::OpenPopups(const Engine& engine) {
  const auto& list = Open(engine);
  return {list.rbegin(), list.rend()};
}

const std::vector<PopupLayer*>& PopupLayer::OpenInOrder(const Engine& engine) { return Open(engine); }

PopupLayer* PopupLayer::Top(const Engine& engine) {
  const auto& list = Open(engine);
  return list.empty() ? nullptr : list.back();
}

bool PopupLayer::IsCovered(const GameObject& o) {
  PopupLayer* top = Top(o.engine());
  if (!top) return false;
  for (const GameObject* p = &o; p; p = p->Parent()) {
    if (p == &top->gameObject()) return false;
    // The nearest open popup around `o` decides, whatever canvas lies between; any popup but the
    // top has a lower order and is covered.
    if (auto* popup = p->GetComponent<PopupLayer>(); popup && popup->isActiveAndEnabled())
      return popup->SortingOrder() < top->SortingOrder();
  }
  Canvas* canvas = o.GetComponentInParent<Canvas>();
  // An equal order counts as covered: with one popup open at 100, a canvas at 100 is blocked and
  // one at 101 is not.
  return !canvas || canvas->EffectiveSortingOrder() <= top->SortingOrder();
}

// The first popup draws at 100 and the third at 120; when the first closes, the third moves down
// to 110.
int PopupLayer::SortingOrder() const {
  const auto& list = Open(engine());
  auto at = std::find(list.begin(), list.end(), this);
  return kBaseOrder + kOrderStep * static_cast<int>(at - list.begin());
}

namespace {
// A shown, interactable button below `o` whose name starts with "close" or "exit":
// the popup's own close, for popups that did not name one.
Button* FindCloseButton(GameObject& o) {
  if (!o.activeInHierarchy()) return nullptr;
  const std::string& n = o.name;
  if (n.rfind("close", 0) == 0 || n.rfind("Close", 0) == 0 || n.rfind("exit", 0) == 0)
    if (auto* b = o.GetComponent<Button>(); b && b->IsInteractable()) return b;
  for (GameObject* child : o.Children())
    if (Button* b = FindCloseButton(*child)) return b;
  return nullptr;
}
}  // namespace

// Once a close button is clicked the popup is not hidden here: closing is left to that button's
// listeners.
void PopupLayer::Dismiss() {
  Button* b = closeButton.get();
  if (!b || !b->IsInteractable()) b = FindCloseButton(gameObject());
  if (b) {
    b->Click();
    return;
  }
  if (Confirm()) return;
  gameObject().SetActive(false);
}

bool PopupLayer::Confirm() {
  Button* b = confirmButton.get();
  return b && b->Click();
}

Image& PopupLayer::BackdropImage() const {
  // Copied on each call, so a changed `backdrop` shows the next time the picture is asked for.
  backdropImage.color = backdrop;
  return backdropImage;
}

}  // namespace engine
