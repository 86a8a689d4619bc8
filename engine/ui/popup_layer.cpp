#include "engine/ui/popup_layer.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {
// Per engine, the open popups in the order they opened (the last is the top).
thread_local std::unordered_map<const Engine*, std::vector<PopupLayer*>> openPopups;
}  // namespace

void PopupLayer::OnEnable() {
  auto& list = openPopups[&engine()];
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  list.push_back(this);
}

void PopupLayer::OnDisable() {
  auto it = openPopups.find(&engine());
  if (it == openPopups.end()) return;
  auto& list = it->second;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  if (list.empty()) openPopups.erase(it);
}

std::vector<PopupLayer*> PopupLayer::OpenPopups(const Engine& engine) {
  auto it = openPopups.find(&engine);
  if (it == openPopups.end()) return {};
  return {it->second.rbegin(), it->second.rend()};
}

const std::vector<PopupLayer*>& PopupLayer::OpenInOrder(const Engine& engine) {
  static const std::vector<PopupLayer*> none;
  auto it = openPopups.find(&engine);
  return it == openPopups.end() ? none : it->second;
}

PopupLayer* PopupLayer::Top(const Engine& engine) {
  auto it = openPopups.find(&engine);
  return it == openPopups.end() || it->second.empty() ? nullptr : it->second.back();
}

bool PopupLayer::IsCovered(const GameObject& o) {
  PopupLayer* top = Top(o.engine());
  if (!top) return false;
  for (const GameObject* p = &o; p; p = p->Parent()) {
    if (p == &top->gameObject()) return false;
    if (auto* popup = p->GetComponent<PopupLayer>(); popup && popup->isActiveAndEnabled())
      return popup->SortingOrder() < top->SortingOrder();
  }
  Canvas* canvas = o.GetComponentInParent<Canvas>();
  return !canvas || canvas->EffectiveSortingOrder() <= top->SortingOrder();
}

int PopupLayer::SortingOrder() const {
  auto it = openPopups.find(&engine());
  if (it == openPopups.end()) return kBaseOrder;
  const auto& list = it->second;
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
  backdropImage.color = backdrop;
  return backdropImage;
}

}  // namespace engine
