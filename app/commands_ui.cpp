// Driver commands of the interface: key presses and the mouse wheel.
#include <charconv>
#include <map>

#include "app/commands.h"
#include "app/game.h"
#include "engine/engine.h"
#include "engine/ui/popup_layer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include <nlohmann/json.hpp>

namespace purrlox {

namespace {
const std::map<std::string, engine::Key>& KeyNames() {
  static const std::map<std::string, engine::Key> names{
      {"Escape", engine::Key::Escape}, {"Return", engine::Key::Return}, {"space", engine::Key::Space},
      {"s", engine::Key::S},           {"m", engine::Key::M},           {"r", engine::Key::R}};
  return names;
}

// The shown scrolling lists and how far each is scrolled (0 top, 1 bottom).
void DumpLists(Game& g, nlohmann::ordered_json& j) {
  nlohmann::ordered_json lists = nlohmann::ordered_json::array();
  for (auto* list : g.engine().scene.FindObjectsOfType<engine::ScrollList>())
    if (list->isActiveAndEnabled())
      lists.push_back({{"name", list->gameObject().name}, {"position", list->NormalizedPosition()}});
  j["lists"] = std::move(lists);
}
}  // namespace

void RegisterUiCommands() {
  DumpParts().push_back(DumpLists);
  auto& t = Commands();
  t["key"] = [](CommandContext& c) {
    if (c.args.size() != 1) {
      c.error = "usage: key Escape|Return|space|s|m|r";
      return false;
    }
    auto it = KeyNames().find(c.args[0]);
    if (it == KeyNames().end()) {
      c.error = "unknown key " + c.args[0];
      return false;
    }
    c.game.engine().input.QueueKey(it->second);
    c.game.Step();
    return true;
  };
  // Test set-up: closes every open popup, top first, as Escape would.
  t["close-popups"] = [](CommandContext& c) {
    engine::Engine& e = c.game.engine();
    for (int guard = 0; guard < 32; ++guard) {
      engine::PopupLayer* top = engine::PopupLayer::Top(e);
      if (!top) break;
      top->Dismiss();
      c.game.Step();
    }
    return true;
  };
  // wheel N [NAME]: N notches (positive: down the list) at the pointer, or over the object NAME.
  t["wheel"] = [](CommandContext& c) {
    int n = 0;
    const std::string& word = c.args.empty() ? std::string() : c.args[0];
    auto r = std::from_chars(word.data(), word.data() + word.size(), n);
    if (c.args.empty() || c.args.size() > 2 || r.ec != std::errc() || r.ptr != word.data() + word.size()) {
      c.error = "usage: wheel N [NAME]";
      return false;
    }
    engine::Engine& e = c.game.engine();
    engine::Vec2 at = e.input.PointerScreen();
    if (c.args.size() == 2) {
      engine::GameObject* o = e.scene.Find(c.args[1]);
      auto* rt = o ? engine::RectTransform::Of(*o) : nullptr;
      if (!rt) {
        c.error = "no active interface object named " + c.args[1];
        return false;
      }
      engine::Rect box = rt->ScreenRect();
      at = {box.x + box.w / 2, box.y + box.h / 2};
    }
    e.input.QueueScroll(at, static_cast<float>(n));
    c.game.Step();
    return true;
  };
}

}  // namespace purrlox
