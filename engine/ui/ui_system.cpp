#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/popup_layer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// One layer of the draw order: a canvas that draws separately, or an open popup.
struct Layer {
  GameObject* root = nullptr;
  int order = 0;
  Canvas* canvas = nullptr;            // set for a canvas layer
  const PopupLayer* popup = nullptr;   // set for a popup layer
};

struct UiState {
  std::vector<Canvas*> canvases;  // enabled canvases, in the order they were enabled
  std::vector<UiDrawItem> rayItems;
  std::vector<Layer> layers;
  std::vector<const Button*> buttons;  // buttons on the path being walked
};

// Each engine keeps its own in its context, so every test's engine has its own UI.
UiState& StateOf(Engine& e) { return e.Local<UiState>(); }

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct Clip {
  bool on = false;
  Rect rect;
  void Add(Rect r) {
    rect = on ? Intersect(rect, r) : r;
    on = true;
  }
};

// The open popup on `o` itself, or null.
const PopupLayer* OpenPopupOn(const GameObject& o) {
  auto* p = o.GetComponent<PopupLayer>();
  return p && p->isActiveAndEnabled() ? p : nullptr;
}

struct Walker {
  std::vector<UiDrawItem>& out;
  std::vector<const Button*>& buttons;
  int order;
  bool withAreas;  // also the scroll lists' hit areas (for the raycast)

  void Visit(GameObject& o, const UiFrame& parentFrame, GroupState group, Clip clip, bool layerRoot) {
    if (!o.activeSelf() || o.IsDestroyed()) return;
    RectTransform* rt = nullptr;
    Canvas* canvas = nullptr;
    ScrollList* list = nullptr;
    size_t buttonMark = buttons.size();
    bool graphics = false;
    for (auto& c : o.Components()) {
      Component* p = c.get();
      switch (p->Role()) {
        case ComponentRole::RectTransform: rt = static_cast<RectTransform*>(p); break;
        case ComponentRole::Canvas: canvas = static_cast<Canvas*>(p); break;
        case ComponentRole::CanvasGroup:
          if (p->isActiveAndEnabled()) group.Apply(*static_cast<CanvasGroup*>(p));
          break;
        case ComponentRole::ScrollList: list = static_cast<ScrollList*>(p); break;
        case ComponentRole::Button:
          if (p->isActiveAndEnabled()) buttons.push_back(static_cast<Button*>(p));
          break;
        case ComponentRole::Graphic: graphics = true; break;
        default: break;
      }
    }
    if (!layerRoot && ((canvas && (canvas->DrawsSeparately() || !canvas->isActiveAndEnabled())) || OpenPopupOn(o))) {
      buttons.resize(buttonMark);
      return;  // drawn as its own layer, or hidden
    }
    UiFrame frame = layerRoot ? parentFrame : (rt ? rt->FrameIn(parentFrame) : parentFrame);
    for (auto& c : o.Components()) {
      if (!graphics) break;
      if (c->Role() != ComponentRole::Graphic || !c->isActiveAndEnabled()) continue;
      auto* g = static_cast<Graphic*>(c.get());
      UiDrawItem item;
      item.graphic = g;
      item.rect = frame.ScreenRect();
      item.scale = {std::abs(frame.scale.x), std::abs(frame.scale.y)};
      item.pivot = frame.ToScreen({0, 0});
      item.rotation = o.transform.Rotation();
      item.color = g->color;
      for (size_t i = buttons.size(); i-- > 0;)
        if (buttons[i]->Targets(*g)) {
          item.color = Multiply(item.color, buttons[i]->CurrentTint());
          break;
        }
      item.color.a *= group.alpha;
      item.clipped = clip.on;
      item.clip = clip.rect;
      item.sortingOrder = order;
      item.groupAlpha = group.alpha;
      item.blocksRaycasts = group.blocksRaycasts;
      item.object = &o;
      out.push_back(item);
    }
    if (withAreas && list && list->isActiveAndEnabled()) {
      UiDrawItem area;
      area.hitArea = true;
      area.object = &o;
      area.rect = frame.ScreenRect();
      area.clipped = clip.on;
      area.clip = clip.rect;
      area.sortingOrder = order;
      area.groupAlpha = group.alpha;
      area.blocksRaycasts = group.blocksRaycasts;
      out.push_back(area);
    }
    if (list && list->isActiveAndEnabled() && list->clipContent) clip.Add(frame.ScreenRect());
    for (GameObject* child : o.Children()) Visit(*child, frame, group, clip, false);
    buttons.resize(buttonMark);
  }
};

// The clip that scroll lists above `o` put on it.
Clip InheritedClip(const GameObject& o) {
  Clip clip;
  for (const GameObject* p = o.Parent(); p; p = p->Parent())
    if (auto* list = p->GetComponent<ScrollList>(); list && list->isActiveAndEnabled() && list->clipContent)
      if (auto* rt = RectTransform::Of(*p)) clip.Add(rt->ScreenRect());
  return clip;
}

void SortLayers(const Engine& engine, UiState& s) {
  s.layers.clear();
  for (Canvas* c : s.canvases)
    if (c->DrawsSeparately() && c->IsShown() && !OpenPopupOn(c->gameObject()))
      s.layers.push_back({&c->gameObject(), c->sortingOrder, c, nullptr});
  for (PopupLayer* p : PopupLayer::OpenInOrder(engine)) {
    GameObject& o = p->gameObject();
    Canvas* holder = o.GetComponentInParent<Canvas>();
    if (!p->isActiveAndEnabled() || o.IsDestroyed() || !holder || !holder->IsShown()) continue;
    s.layers.push_back({&o, p->SortingOrder(), nullptr, p});
  }
  // Object ids make the order total, so a plain sort (which needs no buffer) is stable here.
  std::sort(s.layers.begin(), s.layers.end(), [](const Layer& a, const Layer& b) {
    if (a.order != b.order) return a.order < b.order;
    return a.root->Id() < b.root->Id();
  });
}

void Collect(const Engine& engine, UiState& s, std::vector<UiDrawItem>& out, bool withAreas) {
  out.clear();
  SortLayers(engine, s);
  for (const Layer& layer : s.layers) {
    GameObject& o = *layer.root;
    if (layer.popup) {
      UiDrawItem back;
      back.graphic = &layer.popup->BackdropImage();
      back.backdrop = true;
      back.object = &o;
      back.rect = {0, 0, engine.screenSize.x, engine.screenSize.y};
      back.color = layer.popup->backdrop;
      // A popup that dims the whole screen itself gets no second dim; its backdrop still blocks.
      const Rect r = RectTransform::FrameOf(o).ScreenRect();
      if (r.x <= 0 && r.y <= 0 && r.x + r.w >= engine.screenSize.x && r.y + r.h >= engine.screenSize.y &&
          o.GetComponent<Image>())
        back.color.a = 0;
      back.sortingOrder = layer.order;
      out.push_back(back);
    }
    Walker w{out, s.buttons, layer.order, withAreas};
    s.buttons.clear();
    GameObject* parent = o.Parent();
    GroupState group = parent ? GroupStateOf(*parent) : GroupState{};
    w.Visit(o, RectTransform::FrameOf(o), group, InheritedClip(o), true);
  }
}

}  // namespace

void UiSystem::Register(Canvas& canvas) {
  Engine& e = canvas.engine();
  UiState& s = StateOf(e);
  if (std::find(s.canvases.begin(), s.canvases.end(), &canvas) != s.canvases.end()) return;
  s.canvases.push_back(&canvas);
  if (s.canvases.size() == 1) {
    Engine* ep = &e;
    e.input.uiRaycaster = [ep](Vec2 screen, std::vector<GameObject*>& hits) { UiSystem::Raycast(*ep, screen, hits); };
  }
}

void UiSystem::Unregister(Canvas& canvas) {
  Engine& e = canvas.engine();
  auto& list = StateOf(e).canvases;
  list.erase(std::remove(list.begin(), list.end(), &canvas), list.end());
  if (list.empty()) e.input.uiRaycaster = nullptr;
}

void UiSystem::CollectGraphics(Engine& engine, std::vector<UiDrawItem>& out) {
  Collect(engine, StateOf(engine), out, false);
}

void UiSystem::Raycast(Engine& engine, Vec2 screen, std::vector<GameObject*>& hits) {
  hits.clear();
  UiState& s = StateOf(engine);
  Collect(engine, s, s.rayItems, true);
  for (size_t i = s.rayItems.size(); i-- > 0;) {
    const UiDrawItem& item = s.rayItems[i];
    if (item.backdrop) {
      hits.push_back(nullptr);  // the top popup's backdrop takes every touch that reaches it
      return;
    }
    if (!item.hitArea && !item.graphic->raycastTarget) continue;
    if (!item.blocksRaycasts || item.groupAlpha <= 0) continue;
    if (!item.rect.Contains(screen) || (item.clipped && !item.clip.Contains(screen))) continue;
    GameObject* o = item.object;
    if (hits.empty() || hits.back() != o) hits.push_back(o);
  }
}

std::vector<std::pair<std::string, std::string>> UiSystem::ActiveTexts(Engine& engine) {
  std::vector<UiDrawItem> items;
  CollectGraphics(engine, items);
  std::vector<std::pair<std::string, std::string>> out;
  for (auto& item : items)
    if (item.graphic->Kind() == GraphicKind::Text)
      out.emplace_back(item.graphic->gameObject().name, static_cast<const Text*>(item.graphic)->text);
  return out;
}

std::vector<Canvas*> UiSystem::Layers(Engine& engine) {
  UiState& s = StateOf(engine);
  SortLayers(engine, s);
  std::vector<Canvas*> out;
  for (const Layer& l : s.layers)
    if (l.canvas) out.push_back(l.canvas);
  return out;
}

}  // namespace engine
