// The garden life's part of the dump: the girl's cycle and the visitor on the
// lawn. `tap Girl`, `tap Mom`, `tap Mouse` and `tap GoldBag` reach the figures
// through the board's generic tap, which touches an object where it stands.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/commands.h"
#include "app/game.h"
#include "engine/engine.h"
#include "game/garden/girl.h"
#include "game/garden/mouse.h"
#include "game/garden/mouse_controller.h"

namespace purrlox {
using nlohmann::ordered_json;

namespace {
void DumpGardenLife(Game& g, ordered_json& j) {
  engine::Scene& s = g.engine().scene;
  // A girl kept disabled for a missing part is not in the garden.
  if (auto* girl = s.FindObjectOfType<Girl>(); girl && girl->enabled())
    j["girl"] = {{"state", ToString(girl->State())}, {"offer", girl->IsOffering()}};
  if (auto* c = s.FindObjectOfType<MouseController>()) {
    using Type = MouseController::MouseType;
    float left = std::max(0.0f, c->mouseTimer);
    if (c->currentType == Type::MOUSE) left = std::max(0.0f, Mouse::kShowTime - c->parts.mouse->showTime);
    ordered_json place = nullptr;
    if (c->currentType != Type::NONE && c->place >= 0) place = c->place;
    j["visitor"] = {{"kind", ToString(c->currentType)}, {"left", left}, {"place", std::move(place)}};
  }
}
}  // namespace

void RegisterGardenLifeCommands() { DumpParts().push_back(DumpGardenLife); }

}  // namespace purrlox
