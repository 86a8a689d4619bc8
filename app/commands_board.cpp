// Driver commands that act on the board (spots and cats), and the board's part of
// the dump: every spot with its shown state and cat, and the area the camera shows.
#include <charconv>
#include <nlohmann/json.hpp>

#include "app/commands.h"
#include "app/game.h"
#include "engine/engine.h"
#include "game/board/cat.h"
#include "game/config/cat_data_collection.h"
#include "game/board/move_to_spot_system.h"
#include "game/board/spot.h"
#include "game/board/spot_manager.h"
#include "game/core/pooling_system.h"
#include "game/core/singletons.h"

namespace purrlox {
using nlohmann::ordered_json;

namespace {
// The whole word must be a number that fits an int: "12" passes, while "12a", "+12" and an empty
// word fail. v may have been written even when the result is false, so callers use it only on
// success.
bool ParseInt(const std::string& s, int& v) {
  const char* end = s.data() + s.size();
  auto r = std::from_chars(s.data(), end, v);
  return r.ec == std::errc() && r.ptr == end;
}

// Looked up afresh on each call, so no pointer outlives a scene change. Null when the scene has no
// manager, which SpotArg reports as a missing spot and DumpBoard as an empty list.
SpotManager* Manager(Game& g) { return g.engine().scene.FindObjectOfType<SpotManager>(); }

// The spot named by a command word, or null with the error set.
Spot* SpotArg(CommandContext& c, const std::string& word) {
  int id = 0;
  if (!ParseInt(word, id)) {
    c.error = "not a spot ID: " + word;
    return nullptr;
  }
  SpotManager* manager = Manager(c.game);
  Spot* spot = manager ? manager->FindSpotByID(id) : nullptr;
  if (!spot) c.error = "no spot " + word;
  return spot;
}

// The cat on the spot named by `word`, or null with the error set.
Cat* CatOnSpot(CommandContext& c, const std::string& word) {
  Spot* spot = SpotArg(c, word);
  if (!spot) return nullptr;
  // A cat still referenced by a hidden spot counts as absent, so the tap and drag commands act
  // only on cats whose spot is shown.
  if (!spot->IsShown() || !spot->cat) {
    c.error = "no cat on spot " + word;
    return nullptr;
  }
  return spot->cat;
}

// An active world object by name, or null with the error set.
engine::GameObject* ObjectArg(CommandContext& c, const std::string& name) {
  engine::GameObject* o = c.game.engine().scene.Find(name);
  if (!o) c.error = "no active object named " + name;
  return o;
}

// The position is taken at the moment of the call, so a cat that has moved off its spot is touched
// where it is now.
engine::Vec2 Screen(Game& g, const engine::Component& c) { return g.WorldToScreen(c.transform().Position()); }

void DumpBoard(Game& g, ordered_json& j) {
  ordered_json spots = ordered_json::array();
  if (SpotManager* manager = Manager(g))
    for (Spot* s : manager->spots) {
      // Stays null for an empty spot, so every spot has a "cat" field and a reader tests it for
      // null.
      ordered_json cat = nullptr;
      if (s->cat) cat = {{"level", s->cat->level}, {"egg", s->cat->isEgg}, {"free", s->cat->isFree}};
      spots.push_back({{"id", s->ID}, {"fishing", s->isFishingSpot}, {"shown", s->IsShown()}, {"cat", std::move(cat)}});
    }
  // Assigning to a key that DumpLine has already written replaces the value but keeps its place in
  // the line. The same holds for "area", which stays "Yard" when the scene has no
  // MoveToSpotSystem.
  j["spots"] = std::move(spots);
  if (auto* seat = g.engine().scene.FindObjectOfType<MoveToSpotSystem>())
    j["area"] = seat->gameArea == GameArea::Room ? "Room" : "Yard";
}
}  // namespace

// Meant to run once: a second call would just replace the commands in the table, but would append
// DumpBoard again and run it twice per dump.
void RegisterBoardCommands() {
  auto& t = Commands();
  t["spawn"] = [](CommandContext& c) {
    // A third word other than "egg" leaves this false, and the count check below then answers with
    // the usage text.
    bool egg = c.args.size() == 3 && c.args[2] == "egg";
    if (c.args.size() != 2 && !egg) {
      c.error = "usage: spawn ID LEVEL [egg]";
      return false;
    }
    int level = 0;
    if (!ParseInt(c.args[1], level) || level < 1 || level > CatDataCollection::catTotal) {
      c.error = "the level must be 1 to 30";
      return false;
    }
    Spot* spot = SpotArg(c, c.args[0]);
    if (!spot) return false;
    // Checked before anything is taken from the pool, so a refused spawn leaves no cat behind.
    if (!spot->IsShown() || spot->isHaveCat()) {
      c.error = "spot " + c.args[0] + " is hidden or taken";
      return false;
    }
    engine::Engine& e = c.game.engine();
    engine::GameObject* o = Singleton<PoolingSystem>::Instance(e)->CreateNewObjectInPool(PoolID::Cat);
    Cat* cat = o ? o->GetComponent<Cat>() : nullptr;
    if (!cat) {
      c.error = "the cat pool is missing";
      return false;
    }
    // Both flags are set each time, because a pooled object may carry values from earlier use.
    // Level and position follow, and the event is raised last, when the cat is complete.
    cat->isEgg = egg;
    cat->isFree = false;
    cat->SetLevel(level);
    o->transform.SetPosition(spot->transform().Position());
    e.events.Raise(MMAssignCatToSpotEvent(cat, spot));
    return true;
  };
  t["tap-spot"] = [](CommandContext& c) {
    if (c.args.size() != 1) {
      c.error = "usage: tap-spot ID";
      return false;
    }
    Cat* cat = CatOnSpot(c, c.args[0]);
    if (!cat) return false;
    c.game.Tap(Screen(c.game, *cat));
    return true;
  };
  t["drag"] = [](CommandContext& c) {
    if (c.args.size() != 2) {
      c.error = "usage: drag ID1 ID2";
      return false;
    }
    Cat* cat = CatOnSpot(c, c.args[0]);
    // The second spot is looked up only once the first has a cat, so the error names the first
    // problem. With spot 3 empty, "drag 3 99" reports no cat on spot 3, whether or not 99 exists.
    // The target itself may be empty, taken or hidden; it only has to exist.
    Spot* to = cat ? SpotArg(c, c.args[1]) : nullptr;
    if (!to) return false;
    c.game.Drag(Screen(c.game, *cat), Screen(c.game, *to));
    return true;
  };
  t["drag-to"] = [](CommandContext& c) {
    if (c.args.size() != 2) {
      c.error = "usage: drag-to ID NAME";
      return false;
    }
    Cat* cat = CatOnSpot(c, c.args[0]);
    // The same order as in drag: a missing cat is reported before the target's name is looked up.
    engine::GameObject* target = cat ? ObjectArg(c, c.args[1]) : nullptr;
    if (!target) return false;
    c.game.Drag(Screen(c.game, *cat), c.game.WorldToScreen(target->transform.Position()));
    return true;
  };
  t["tap"] = [](CommandContext& c) {
    if (c.args.size() != 1) {
      c.error = "usage: tap NAME";
      return false;
    }
    engine::GameObject* target = ObjectArg(c, c.args[0]);
    if (!target) return false;
    c.game.Tap(c.game.WorldToScreen(target->transform.Position()));
    return true;
  };
  DumpParts().push_back(DumpBoard);
}

}  // namespace purrlox
