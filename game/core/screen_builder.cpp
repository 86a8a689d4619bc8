/*
 * Turns JSON descriptions into trees of interface objects. BuildScreen and ScreenTemplate read the
 * file through LoadScreen; BuildNode creates one object, and Fill gives it its place, looks and
 * parts, then calls BuildNode for each child, so the recursion follows the JSON tree. Wire runs
 * after the children because popups, sliders and lists refer by name to objects below them. A
 * template keeps the parsed JSON and runs Fill again on each copy.
 */
#include "game/core/screen_builder.h"

#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/ui_kit.h"
#include "game/core/fit_to_parent.h"
#include "game/core/language_text.h"
#include "game/core/popup_marker.h"
#include "game/core/text_name.h"

namespace purrlox {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using nlohmann::json;

// Palette names are tried first, then ParseColorValue. A value that is not a string, such as the
// null passed for an absent key, gives the fallback silently, while an unknown name also logs a
// warning.
Color ColorOf(const json& v, Color fallback) {
  if (!v.is_string()) return fallback;
  const std::string name = v.get<std::string>();
  namespace P = ui_kit::Palette;
  if (name == "cream") return P::Cream;
  if (name == "border") return P::Border;
  if (name == "green") return P::Green;
  if (name == "gold") return P::Gold;
  if (name == "violet") return P::Violet;
  if (name == "locked") return P::Locked;
  if (name == "cocoa") return P::Cocoa;
  if (name == "light") return P::Light;
  if (name == "red") return Color::Hex(0xE5484D);
  if (name == "dim") return Color(0.16f, 0.11f, 0.08f, 0.55f);
  Color c;
  if (engine::ParseColorValue(name, c)) return c;
  engine::Debug::LogWarning("ui: unknown colour " + name);
  return fallback;
}

// Takes a pair, or one number for both axes: 0.6 becomes {0.6, 0.6}. Anything else, including the
// null that stands for an absent key, gives the fallback.
Vec2 VecOf(const json& v, Vec2 fallback) {
  if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
    return {v[0].get<float>(), v[1].get<float>()};
  if (v.is_number()) return {v.get<float>(), v.get<float>()};
  return fallback;
}

engine::TextAnchor AlignOf(const std::string& a) {
  if (a == "left") return engine::TextAnchor::MiddleLeft;
  if (a == "right") return engine::TextAnchor::MiddleRight;
  if (a == "top") return engine::TextAnchor::UpperCenter;
  if (a == "topLeft") return engine::TextAnchor::UpperLeft;
  return engine::TextAnchor::MiddleCenter;
}

void Place(engine::RectTransform& rt, const json& node) {
  // The presence of the key decides, whatever its value; anchor, pivot, size and position are then
  // not read.
  if (auto s = node.find("stretch"); s != node.end()) {
    rt.Stretch();
    // Insets from the parent's edges: left, bottom, right, top.
    if (s->is_array() && s->size() == 4) {
      float l = (*s)[0].get<float>(), b = (*s)[1].get<float>(), r = (*s)[2].get<float>(), t = (*s)[3].get<float>();
      // The size shrinks by the sum of opposite insets and the centre moves by half their
      // difference. Insets of 10, 20, 30, 40 give a sizeDelta of {-40, -60} and a position of
      // {-10, -10}.
      rt.sizeDelta = {-(l + r), -(b + t)};
      rt.anchoredPosition = {(l - r) / 2, (b - t) / 2};
    }
    return;
  }
  Vec2 anchor = VecOf(node.value("anchor", json()), {0.5f, 0.5f});
  if (node.contains("anchorMin") && node.contains("anchorMax")) {
    // A band along an edge: the size's zero axis follows the parent.
    Vec2 lo = VecOf(node["anchorMin"], {0.5f, 0.5f}), hi = VecOf(node["anchorMax"], {0.5f, 0.5f});
    rt.SetAnchors(lo, hi);
    // The middle of the band serves as the default pivot: {0, 0} to {1, 0} gives {0.5, 0}, so the
    // band sits on the bottom edge.
    anchor = (lo + hi) * 0.5f;
  } else {
    rt.SetAnchors(anchor, anchor);
  }
  // Without its own pivot the object uses the anchor, so one anchored at a corner lies inside the
  // parent and touches that corner.
  rt.pivot = VecOf(node.value("pivot", json()), anchor);
  rt.sizeDelta = VecOf(node.value("size", json()), {100, 100});
  rt.anchoredPosition = VecOf(node.value("at", json()), {0, 0});
}

void AddText(GameObject& o, const json& t) {
  auto* text = o.AddComponent<engine::Text>();
  text->raycastTarget = false;
  text->fontSize = t.value("size", 40.0f);
  text->text = t.value("value", std::string());
  text->alignment = AlignOf(t.value("align", std::string("center")));
  text->color = ColorOf(t.value("color", json()), ui_kit::Palette::Cocoa);
  text->wrap = t.value("wrap", true);
  // The given size becomes the upper limit and half of it the lower: a text of size 40 can shrink
  // to 20.
  if (t.value("fit", false)) {
    text->bestFit = true;
    text->maxFontSize = text->fontSize;
    text->minFontSize = text->fontSize / 2;
  }
  // An unknown key only logs, and the text keeps what "value" gave it.
  if (auto key = t.find("key"); key != t.end() && key->is_string()) {
    if (auto name = TextNameFromKey(key->get<std::string>()))
      o.AddComponent<LanguageText>()->textName = *name;
    else
      engine::Debug::LogWarning("ui: unknown text key " + key->get<std::string>());
  }
}

// Parts that need the children built first (what they point at).
void Wire(GameObject& o, const json& node) {
  // The key alone makes the object a popup; only the object form names its buttons. A button name
  // that is absent or not found leaves the marker's field as it was.
  if (auto p = node.find("popup"); p != node.end()) {
    auto* marker = o.AddComponent<PopupMarker>();
    if (p->is_object()) {
      if (auto* b = FindComponentIn<engine::Button>(&o, p->value("close", std::string()))) marker->closeButton = b;
      if (auto* b = FindComponentIn<engine::Button>(&o, p->value("confirm", std::string()))) marker->confirmButton = b;
      if (p->contains("backdrop")) marker->backdrop = ColorOf((*p)["backdrop"], marker->backdrop);
    }
  }
  if (auto s = node.find("slider"); s != node.end() && s->is_string()) {
    auto* slider = o.AddComponent<engine::Slider>();
    // The bar only displays a value, so it does not react to the player.
    slider->interactable = false;
    if (auto* fill = FindComponentIn<engine::Image>(&o, s->get<std::string>())) {
      fill->type = engine::ImageType::Filled;
      fill->fillMethod = engine::FillMethod::Horizontal;
      slider->fill = fill;
    }
  }
  if (auto l = node.find("list"); l != node.end() && l->is_object()) {
    auto* list = o.AddComponent<engine::ScrollList>();
    list->spacing = l->value("spacing", 0.0f);
    list->paddingTop = l->value("padding", 0.0f);
    list->paddingBottom = list->paddingTop;
    // The content object must be a child built earlier from the same node tree, since it is looked
    // up by name here.
    if (GameObject* content = FindIn(&o, l->value("content", std::string()))) list->content = engine::RectTransform::Of(*content);
  }
}
}  // namespace

namespace {
// Gives `o` what `node` describes: its place, its looks, its parts and its children.
void Fill(engine::Engine& e, const json& node, GameObject* o, GameObject* parent) {
  // Place dereferences the RectTransform, so it has to exist before that call.
  if (!engine::RectTransform::Of(*o)) o->AddComponent<engine::RectTransform>();
  if (auto c = node.find("canvas"); c != node.end()) {
    auto* canvas = o->AddComponent<engine::Canvas>();
    canvas->sortingOrder = c->is_number() ? c->get<int>() : 0;
    // A canvas below another object asks to keep its own sorting order; one at the root has no
    // parent to override.
    if (parent) canvas->overrideSorting = true;
  }
  Place(*engine::RectTransform::Of(*o), node);
  if (node.contains("scale")) {
    Vec2 s = VecOf(node["scale"], {1, 1});
    o->transform.localScale = s;
  }
  if (auto p = node.find("panel"); p != node.end() && p->is_object()) {
    const float radius = p->value("radius", 16.0f);
    const bool blocks = p->value("blocks", true);
    if (p->contains("border")) {
      // The border colour underneath, the panel's colour inset by the border's width.
      ui_kit::AddPanel(*o, ColorOf((*p)["border"], ui_kit::Palette::Border), radius, blocks);
      GameObject* inner = engine::CreateUiObject(e.scene, o->name + "Fill", o);
      auto* rt = engine::RectTransform::Of(*inner);
      rt->Stretch();
      const float width = p->value("borderWidth", 4.0f);
      // A width of 4 takes 8 off each dimension, leaving 4 on every side. The radius drops by the
      // same width, 16 to 12, so the border stays even around the corners. The inner panel does
      // not block touches, as that choice belongs to the outer one.
      rt->sizeDelta = {-2 * width, -2 * width};
      ui_kit::AddPanel(*inner, ColorOf(p->value("color", json()), ui_kit::Palette::Cream), radius - width, false);
    } else {
      ui_kit::AddPanel(*o, ColorOf(p->value("color", json()), ui_kit::Palette::Cream), radius, blocks);
    }
  }
  if (auto pic = node.find("picture"); pic != node.end() && pic->is_string()) {
    auto* image = ui_kit::AddPicture(*o, pic->get<std::string>());
    // Pictures let touches through unless the node says otherwise, while panels block them by
    // default.
    image->raycastTarget = node.value("blocks", false);
    if (node.contains("tint")) image->color = ColorOf(node["tint"], image->color);
  }
  if (auto t = node.find("text"); t != node.end() && t->is_object()) AddText(*o, *t);
  if (node.value("button", false)) o->AddComponent<engine::Button>();
  if (node.value("fit", false)) o->AddComponent<FitToParent>();
  if (auto w = node.find("fitWidth"); w != node.end() && w->is_number() && w->get<float>() > 0)
    o->AddComponent<FitToParent>()->minWidth = w->get<float>();
  if (auto kids = node.find("children"); kids != node.end() && kids->is_array())
    for (const json& child : *kids) BuildNode(e, child, o);
  Wire(*o, node);
  // Hiding comes after the children and parts are added. A template's wire function runs later
  // still, so it can receive an object that is already hidden.
  if (!node.value("active", true)) o->SetActive(false);
}

// The order of the tests matters: indexing a const JSON object requires the key to exist.
bool HasName(const json& node) { return node.is_object() && node.contains("name") && node["name"].is_string(); }

// The parsed contents of content/ui/<file>, or a discarded value with a log line.
json LoadScreen(engine::Engine& e, const std::string& file) {
  auto contents = e.resources.LoadText("ui/" + file);
  if (!contents) {
    engine::Debug::LogError("ui: screen file not found: ui/" + file);
    return json(json::value_t::discarded);
  }
  // The last argument turns parse exceptions off, so a syntax error comes back as a discarded
  // value and is caught by the next test.
  json node = json::parse(*contents, nullptr, false);
  if (node.is_discarded() || !(node.is_object() || node.is_array())) {
    engine::Debug::LogError("ui: screen file is not a JSON object or list: ui/" + file);
    return json(json::value_t::discarded);
  }
  return node;
}
}  // namespace

GameObject* BuildNode(engine::Engine& e, const json& node, GameObject* parent) {
  // A skipped node takes its whole subtree with it, but its siblings are still built.
  if (!HasName(node)) {
    engine::Debug::LogWarning("ui: a node without a name is skipped");
    return nullptr;
  }
  GameObject* o = engine::CreateUiObject(e.scene, node["name"].get<std::string>(), parent);
  Fill(e, node, o, parent);
  return o;
}

GameObject* BuildScreen(engine::Engine& e, const std::string& file, GameObject* parent) {
  const json node = LoadScreen(e, file);
  if (node.is_discarded()) return nullptr;
  if (node.is_object()) return BuildNode(e, node, parent);
  // A list: windows and buttons side by side under the same parent.
  GameObject* first = nullptr;
  for (const json& item : node) {
    GameObject* o = BuildNode(e, item, parent);
    // This keeps the first object actually built: if the first item has no name, the second one's
    // object is returned. An empty list gives null.
    if (!first) first = o;
  }
  return first;
}

engine::Prefab ScreenTemplate(engine::Engine& e, const std::string& file, std::function<void(GameObject&)> wire) {
  json node = LoadScreen(e, file);
  // A list fails HasName as well, so a template file must hold a single node.
  if (!node.is_discarded() && !HasName(node)) {
    engine::Debug::LogError("ui: a template must be one named node: ui/" + file);
    node = json(json::value_t::discarded);
  }
  if (node.is_discarded()) return engine::Prefab{};
  // Copies of the prefab share one parsed tree, which stays alive as long as any of them holds the
  // build function.
  auto shared = std::make_shared<const json>(std::move(node));
  std::string name = (*shared)["name"].get<std::string>();
  return engine::Prefab{std::move(name), [shared, wire = std::move(wire)](GameObject& o) {
                          Fill(o.engine(), *shared, &o, o.Parent());
                          if (wire) wire(o);
                        }};
}

GameObject* FindIn(GameObject* root, const std::string& name) {
  // An empty name finds nothing, which is what lets Wire look up optional references without
  // checking them first.
  if (!root || name.empty()) return nullptr;
  // The search goes depth first and stops at the first match, so names that code looks up should
  // be unique below the root. A destroyed object is not returned, though its children are still
  // searched.
  if (root->name == name && !root->IsDestroyed()) return root;
  for (GameObject* child : root->Children())
    if (GameObject* found = FindIn(child, name)) return found;
  return nullptr;
}

}  // namespace purrlox
