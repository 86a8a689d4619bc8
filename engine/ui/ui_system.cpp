#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

struct UiState {
  std::vector<Canvas*> canvases;  // enabled canvases, in the order they were enabled
  std::vector<UiDrawItem> rayItems;
  std::vector<Canvas*> layers;
  std::vector<const Button*> buttons;  // buttons on the path being walked
};

// Per engine, so that every test's engine has its own UI; the entry goes with the last canvas.
thread_local std::unordered_map<const Engine*, UiState> states;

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

struct Walker {
  std::vector<UiDrawItem>& out;
  std::vector<const Button*>& buttons;
  int order;

  void Visit(GameObject& o, const UiFrame& parentFrame, GroupState group, Clip clip, bool layerRoot) {
    if (!o.activeSelf() || o.IsDestroyed()) return;
    RectTransform* rt = nullptr;
    Canvas* canvas = nullptr;
    ScrollList* list = nullptr;
    size_t buttonMark = buttons.size();
    for (auto& c : o.Components()) {
      Component* p = c.get();
      if (auto* r = dynamic_cast<RectTransform*>(p)) rt = r;
      else if (auto* cv = dynamic_cast<Canvas*>(p)) canvas = cv;
      else if (auto* g = dynamic_cast<CanvasGroup*>(p)) { if (g->isActiveAndEnabled()) group.Apply(*g); }
      else if (auto* s = dynamic_cast<ScrollList*>(p)) list = s;
      else if (auto* b = dynamic_cast<Button*>(p)) { if (b->isActiveAndEnabled()) buttons.push_back(b); }
    }
    if (!layerRoot && canvas && (canvas->DrawsSeparately() || !canvas->isActiveAndEnabled())) {
      buttons.resize(buttonMark);
      return;  // drawn as its own layer, or hidden
    }
    UiFrame frame = layerRoot ? parentFrame : (rt ? rt->FrameIn(parentFrame) : parentFrame);
    for (auto& c : o.Components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (!g || !g->isActiveAndEnabled()) continue;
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
      out.push_back(item);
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

void SortLayers(UiState& s) {
  s.layers.clear();
  for (Canvas* c : s.canvases)
    if (c->DrawsSeparately() && c->IsShown()) s.layers.push_back(c);
  // Object ids make the order total, so a plain sort (which needs no buffer) is stable here.
  std::sort(s.layers.begin(), s.layers.end(), [](Canvas* a, Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->gameObject().Id() < b->gameObject().Id();
  });
}

void Collect(UiState& s, std::vector<UiDrawItem>& out) {
  out.clear();
  SortLayers(s);
  for (Canvas* layer : s.layers) {
    GameObject& o = layer->gameObject();
    Walker w{out, s.buttons, layer->sortingOrder};
    s.buttons.clear();
    GameObject* parent = o.Parent();
    GroupState group = parent ? GroupStateOf(*parent) : GroupState{};
    w.Visit(o, RectTransform::FrameOf(o), group, InheritedClip(o), true);
  }
}

}  // namespace

void UiSystem::Register(Canvas& canvas) {
  Engine& e = canvas.engine();
  UiState& s = states[&e];
  if (std::find(s.canvases.begin(), s.canvases.end(), &canvas) != s.canvases.end()) return;
  s.canvases.push_back(&canvas);
  if (s.canvases.size() == 1) {
    Engine* ep = &e;
    e.input.uiRaycaster = [ep](Vec2 screen, std::vector<GameObject*>& hits) { UiSystem::Raycast(*ep, screen, hits); };
  }
}

void UiSystem::Unregister(Canvas& canvas) {
  Engine& e = canvas.engine();
  auto it = states.find(&e);
  if (it == states.end()) return;
  auto& list = it->second.canvases;
  list.erase(std::remove(list.begin(), list.end(), &canvas), list.end());
  if (list.empty()) {
    states.erase(it);
    e.input.uiRaycaster = nullptr;
  }
}

void UiSystem::CollectGraphics(Engine& engine, std::vector<UiDrawItem>& out) {
  auto it = states.find(&engine);
  if (it == states.end()) {
    out.clear();
    return;
  }
  Collect(it->second, out);
}

void UiSystem::Raycast(Engine& engine, Vec2 screen, std::vector<GameObject*>& hits) {
  hits.clear();
  auto it = states.find(&engine);
  if (it == states.end()) return;
  UiState& s = it->second;
  Collect(s, s.rayItems);
  for (size_t i = s.rayItems.size(); i-- > 0;) {
    const UiDrawItem& item = s.rayItems[i];
    if (!item.graphic->raycastTarget || !item.blocksRaycasts || item.groupAlpha <= 0) continue;
    if (!item.rect.Contains(screen) || (item.clipped && !item.clip.Contains(screen))) continue;
    GameObject* o = &item.graphic->gameObject();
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
  auto it = states.find(&engine);
  if (it == states.end()) return {};
  SortLayers(it->second);
  return it->second.layers;
}

}  // namespace engine
