// Driver commands that need only the engine and the saved records.
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/commands.h"
#include "app/game.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/core/game_events.h"
#include "game/core/service_center.h"
#include "game/persistence/data_key.h"
#include "game/persistence/data_service.h"
#include "game/persistence/gold_boost_data.h"
#include "game/persistence/player_data.h"
#include "game/persistence/save_data.h"
#include "game/core/popup_marker.h"

namespace purrlox {
using nlohmann::ordered_json;

// The table is created on the first call, so registration can come from any file without depending
// on the order in which globals are initialised. Callers get a reference and change the shared
// table itself.
std::map<std::string, Command>& Commands() {
  static std::map<std::string, Command> table;
  return table;
}

// DumpLine runs the parts in the order they were added, so when two parts write the same key the
// later one wins.
std::vector<std::function<void(Game&, ordered_json&)>>& DumpParts() {
  static std::vector<std::function<void(Game&, ordered_json&)>> parts;
  return parts;
}

namespace {
// from_chars also reads "inf" and "nan", so the finite check is needed to keep them out of the
// time arithmetic. Trailing text fails too: "1.5s" stops at the "s", short of the end.
bool ParseDouble(const std::string& s, double& v) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, v);
  return r.ec == std::errc() && r.ptr == end && std::isfinite(v);
}
// Reads into a long long so that callers can apply their own int limits to the value instead of
// losing it in a narrower type.
bool ParseInt(const std::string& s, long long& v) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, v);
  return r.ec == std::errc() && r.ptr == end;
}
// The longest stretch of game time one wait or frames command may run: a script
// that asks for more is a mistake that would hold the machine for hours.
constexpr double kMaxRunSeconds = 24 * 60 * 60;

// Sets the usage text only on a wrong word count. Callers rely on this: an error that is still
// empty after a failed condition means the count was right and the value was bad, so they add
// their own message then.
bool Need(CommandContext& c, size_t n, const char* usage) {
  if (c.args.size() == n) return true;
  c.error = std::string("usage: ") + usage;
  return false;
}
// Null when there is no service center or it has no data service; callers test the result before
// they ask for a record.
DataService* Store(engine::Engine& e) {
  auto* sc = ServiceCenter::instance(e);
  return sc ? sc->GetService<DataService>() : nullptr;
}
// The store's keys are unique and sorted already, so they are appended as they
// come; looking each one up in the ordered object first would make a large store
// take quadratic time.
ordered_json PrefsJson(engine::Engine& e) {
  ordered_json prefs = ordered_json::object();
  // ordered_json keeps its members in a map type derived from std::vector. Binding that base class
  // gives access to the plain emplace_back, which does not search for the key.
  auto& members = prefs.get_ref<ordered_json::object_t&>();
  std::vector<ordered_json::object_t::value_type>& list = members;
  list.reserve(e.settings.Values().size());
  for (auto& [k, v] : e.settings.Values()) {
    // What is neither an int nor a float is taken to be a string; std::get would throw if the
    // settings gained another type without a branch here.
    if (auto* i = std::get_if<int>(&v)) list.emplace_back(k, *i);
    else if (auto* f = std::get_if<float>(&v)) list.emplace_back(k, *f);
    else list.emplace_back(k, std::get<std::string>(v));
  }
  return prefs;
}
}  // namespace

// Writes the core fields first, lets the dump parts add or replace theirs, and ends with the
// preferences. A missing store or record gives zeros and false, so the dump works before any
// player data exists.
std::string DumpLine(Game& game) {
  engine::Engine& e = game.engine();
  ordered_json j;
  j["time"] = e.time.time;
  auto* store = Store(e);
  PlayerData* player = store ? store->GetSingleData<PlayerData>(DataKey::PLAYER_DATA) : nullptr;
  j["gold"] = player ? player->Gold : 0.0;
  j["gems"] = player ? player->Gem : 0;
  j["level"] = player ? player->level : 0;
  j["exp"] = player ? player->currentExp : 0;
  j["highestCat"] = SaveData::HighestCatUnlock(e);
  // This and the empty "spots" are placeholders that fix the position of the keys; the board's
  // part overwrites them in place.
  j["area"] = "Yard";
  j["spots"] = ordered_json::array();
  auto* x2 = store ? store->GetSingleData<GoldX2Data>(DataKey::X2DATA) : nullptr;
  auto* x5 = store ? store->GetSingleData<GoldX5Data>(DataKey::X5DATA) : nullptr;
  j["x2"] = {{"active", x2 && x2->isX2Active}, {"left", x2 ? x2->currentCoolDown : 0.0f}};
  j["x5"] = {{"active", x5 && x5->isX5Active}, {"left", x5 ? x5->currentCoolDown : 0.0f}};
  j["missions"] = ordered_json::array();  // filled in its place by the missions' dump part
  ordered_json popups = ordered_json::array();
  for (auto* p : engine::PopupLayer::OpenPopups(e)) popups.push_back(p->gameObject().name);
  j["popups"] = std::move(popups);
  for (auto& part : DumpParts()) part(game, j);
  // Written after the parts, so the preferences close the line unless a part has already used that
  // key.
  j["prefs"] = PrefsJson(e);
  // Keys and texts may hold any bytes (a set-pref key, a player name): never fail the dump on them.
  return j.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

void RegisterCoreCommands() {
  auto& t = Commands();
  t["wait"] = [](CommandContext& c) {
    double s = 0;
    // The order of the tests matters: args[0] is read only after Need has confirmed that it
    // exists.
    if (!Need(c, 1, "wait SECONDS") || !ParseDouble(c.args[0], s) || s < 0) {
      if (c.error.empty()) c.error = "wait needs seconds";
      return false;
    }
    if (s > kMaxRunSeconds) {
      c.error = "wait is limited to a day (86400 seconds) of game time";
      return false;
    }
    c.game.RunFor(s);
    return true;
  };
  t["frames"] = [](CommandContext& c) {
    long long n = 0;
    if (!Need(c, 1, "frames N") || !ParseInt(c.args[0], n) || n < 0) {
      if (c.error.empty()) c.error = "frames needs a count";
      return false;
    }
    // The product is taken in double, so a huge count cannot overflow an integer before it is
    // compared. With a dt of 0.5, 172800 frames make exactly 86400 seconds and pass, while 172801
    // are refused.
    if (static_cast<double>(n) * c.game.options().dt > kMaxRunSeconds) {
      c.error = "frames is limited to a day (86400 seconds) of game time";
      return false;
    }
    for (long long i = 0; i < n; ++i) c.game.Step();
    return true;
  };
  t["clock"] = [](CommandContext& c) {
    double s = 0;
    // from_chars accepts no leading plus, so the sign is checked and cut off here: "+90" is parsed
    // as "90", and a bare "90" is refused.
    if (!Need(c, 1, "clock +SECONDS") || c.args[0].empty() || c.args[0][0] != '+' ||
        !ParseDouble(c.args[0].substr(1), s)) {
      if (c.error.empty()) c.error = "clock needs +SECONDS";
      return false;
    }
    c.game.engine().clock.Jump(s);
    return true;
  };
  t["focus"] = [](CommandContext& c) {
    if (!Need(c, 1, "focus lost|gained")) return false;
    if (c.args[0] == "lost")
      c.game.engine().SetFocus(false);
    else if (c.args[0] == "gained")
      c.game.engine().SetFocus(true);
    else {
      c.error = "focus takes lost or gained";
      return false;
    }
    return true;
  };
  t["quit"] = [](CommandContext& c) {
    c.game.engine().Quit();
    c.quit = true;
    return true;
  };
  t["set-pref"] = [](CommandContext& c) {
    if (c.args.size() < 2) {
      c.error = "usage: set-pref KEY VALUE";
      return false;
    }
    const std::string& key = c.args[0];
    // The value is cut from the raw text rather than from args, so spaces inside it survive. For
    // the text name "Tom Cat", the part after the key is trimmed on the left to "Tom Cat" with its
    // quotes, and Tom Cat is stored.
    std::string value = c.rest.substr(c.rest.find(key) + key.size());
    value = value.substr(value.find_first_not_of(" \t"));
    // The quotes decide the stored type: "5" in quotes becomes a string, a bare 5 an integer. The
    // length test keeps a single quote mark from serving as both ends, and an empty pair stores an
    // empty string.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
      c.game.engine().settings.SetString(key, value.substr(1, value.size() - 2));
      return true;
    }
    long long n = 0;
    // The range is checked before the cast below, which would otherwise change a value that does
    // not fit an int.
    if (!ParseInt(value, n) || n < INT32_MIN || n > INT32_MAX) {
      c.error = "set-pref takes an integer or a quoted string";
      return false;
    }
    c.game.engine().settings.SetInt(key, static_cast<int>(n));
    return true;
  };
  t["add-gems"] = [](CommandContext& c) {
    long long n = 0;
    if (!Need(c, 1, "add-gems N") || !ParseInt(c.args[0], n)) {
      if (c.error.empty()) c.error = "add-gems needs a whole number";
      return false;
    }
    auto* store = Store(c.game.engine());
    auto* player = store ? store->GetSingleData<PlayerData>(DataKey::PLAYER_DATA) : nullptr;
    if (!player) {
      c.error = "no player record";
      return false;
    }
    player->Gem = static_cast<int>(std::clamp<long long>(player->Gem + n, INT32_MIN, INT32_MAX));
    // Raised after the record has changed, and carries the new total rather than the amount added.
    c.game.engine().events.Raise(MMGemChangeEvent(player->Gem));
    return true;
  };
  t["press"] = [](CommandContext& c) {
    if (!Need(c, 1, "press NAME")) return false;
    engine::Engine& e = c.game.engine();
    engine::Button* found = nullptr;
    bool sawInactive = false;
    // Several objects may share a name, so the search goes on past destroyed ones, those without a
    // button and buttons that cannot be used, and takes the first usable one. sawInactive only
    // serves to tell the two error messages apart.
    for (auto& o : e.scene.Objects()) {
      if (o->name != c.args[0] || o->IsDestroyed()) continue;
      auto* b = o->GetComponent<engine::Button>();
      if (!b) continue;
      if (b->IsInteractable()) {
        found = b;
        break;
      }
      sawInactive = true;
    }
    if (!found) {
      c.error = sawInactive ? "button " + c.args[0] + " is not interactable" : "no button named " + c.args[0];
      return false;
    }
    // A player cannot reach a button that an open popup covers.
    if (engine::PopupLayer::IsCovered(found->gameObject())) {
      c.error = "button " + c.args[0] + " is covered by the popup " + engine::PopupLayer::Top(e)->gameObject().name;
      return false;
    }
    // Click acts on the button directly, not through a screen position, so the tests above have to
    // stand in for what a real touch could reach. One frame then runs before the next command.
    found->Click();
    c.game.Step();
    return true;
  };
  t["texts"] = [](CommandContext& c) {
    ordered_json list = ordered_json::array();
    for (auto& [name, text] : engine::UiSystem::ActiveTexts(c.game.engine()))
      list.push_back({{"name", name}, {"text", text}});
    c.out << list.dump(-1, ' ', false, ordered_json::error_handler_t::replace) << "\n";
    return true;
  };
  t["dump"] = [](CommandContext& c) {
    c.out << DumpLine(c.game) << "\n";
    return true;
  };
}

}  // namespace purrlox
