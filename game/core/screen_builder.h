// Builds interface screens and popups from their descriptions in content/ui/*.json:
// a tree of named objects, each with its place (anchor, pivot, size, position or a
// stretch with insets), what it shows (a panel, a picture, a text or a text key) and
// the generic parts it carries (a button, a canvas, a popup layer, a fill bar, a
// scrolling list, starting hidden). The code of each screen then finds its objects
// by name and adds behaviour; coordinates live in the data.
//
// A node: {"name": "shopBtn", "anchor": [0, 0] (or "anchorMin" and "anchorMax"), "pivot": [0, 0], "size": [160, 160],
//          "at": [140, 120], "stretch": [left, bottom, right, top] (or true),
//          "panel": {"color": "cream", "radius": 16, "blocks": true, "border": "border"},
//          "picture": "art/ui/icon_shop", "blocks": false, "scale": 0.6,
//          "text": {"size": 40, "value": "", "key": "shop", "align": "center",
//                   "color": "cocoa", "fit": true, "wrap": false},
//          "button": true, "fit": true (shrinks to stay inside the parent),
//          "fitWidth": 1080 (a band laid out at least this wide, shrunk to fit), "canvas": 5, "popup": {"close": "closeBtn", "confirm": "okBtn"},
//          "slider": "fillChild", "list": {"content": "child", "spacing": 14},
//          "active": false, "children": [...]}
// Colours are palette names (cream, border, green, gold, violet, locked, cocoa,
// light, red, dim) or "#RRGGBB" / "#RRGGBBAA".
#pragma once
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/scene.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace purrlox {

// Builds the screen described by content/ui/<file> under `parent` (null: at the scene's
// root) and returns its root object, or null with a log line when the file is missing
// or malformed (then nothing is built). A file may also hold a list of nodes, built
// side by side under `parent`; the first one is returned.
engine::GameObject* BuildScreen(engine::Engine& engine, const std::string& file, engine::GameObject* parent = nullptr);
// A prefab for the rows of a list: each copy is built from the one node of
// content/ui/<file> (read once, now), then `wire` adds its behaviour. An empty prefab
// (no build) with a log line when the file is missing or malformed.
engine::Prefab ScreenTemplate(engine::Engine& engine, const std::string& file,
                              std::function<void(engine::GameObject&)> wire);
// Builds one node (and its children) under `parent`; null when the node has no name.
engine::GameObject* BuildNode(engine::Engine& engine, const nlohmann::json& node, engine::GameObject* parent);
// The object named `name` at or below `root`, active or not, or null.
engine::GameObject* FindIn(engine::GameObject* root, const std::string& name);
// FindIn, then the component T on it, or null.
template <typename T>
T* FindComponentIn(engine::GameObject* root, const std::string& name);

}  // namespace purrlox

#include "engine/scene/game_object.h"

template <typename T>
T* purrlox::FindComponentIn(engine::GameObject* root, const std::string& name) {
  engine::GameObject* o = FindIn(root, name);
  return o ? o->GetComponent<T>() : nullptr;
}
