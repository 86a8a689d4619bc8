#include "engine/ui/ui_system.h"

#include <algorithm>
#include <array>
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

// What the hit list read from one object of the walk, so that a later raycast can
// tell whether it still holds: the plain fields of its transform, rect, canvas group
// and scroll list. Everything else the walk depends on (shown, enabled, parents,
// sibling order, components) moves the scene's structure revision.
struct NodeStamp {
  const GameObject* object = nullptr;
  const RectTransform* rt = nullptr;
  const CanvasGroup* group = nullptr;  // the object's one enabled canvas group, if any
  const ScrollList* list = nullptr;    // an enabled scroll list on the object
  std::array<float, 19> values{};
  // Where the object sits in the hit list, so its items can be placed again when only
  // fields changed: the parent's entry (-1: the layer's root), its layer, its items.
  int parent = -1;
  int layer = 0;
  size_t firstItem = 0, itemCount = 0;
  UiFrame frame;    // as placed last
  GroupState groupState;
  Clip clipOut;     // what its children are clipped to
  // False when neither the object nor anything below it can be hit: its places are
  // then never looked at, only that its pictures still take no touches.
  bool hittable = true;

  std::array<float, 19> Values() const {
    std::array<float, 19> v{};
    const Transform& t = object->transform;
    v[0] = t.localPosition.x;
    v[1] = t.localPosition.y;
    v[2] = t.localRotation;
    v[3] = t.localScale.x;
    v[4] = t.localScale.y;
    if (rt) {
      const Vec2 r[] = {rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition, rt->sizeDelta};
      for (int i = 0; i < 5; ++i) {
        v[5 + 2 * i] = r[i].x;
        v[6 + 2 * i] = r[i].y;
      }
    }
    if (group) {
      v[15] = group->alpha;
      v[16] = group->interactable;
      v[17] = group->blocksRaycasts;
    }
    if (list) v[18] = list->clipContent;
    return v;
  }
  void Read() { values = Values(); }
  bool Holds() const { return Values() == values; }
};

struct Walker {
  std::vector<UiDrawItem>& out;
  std::vector<const Button*>& buttons;
  int order;
  bool withAreas;  // also the scroll lists' hit areas (for the raycast)
  std::vector<NodeStamp>* stamps = nullptr;  // for the raycast: what each object's items were built from
  bool cacheable = true;                     // false when an object has two enabled canvas groups
  int layer = 0;

  void Visit(GameObject& o, const UiFrame& parentFrame, GroupState group, Clip clip, bool layerRoot,
             int parentStamp = -1) {
    if (!o.activeSelf() || o.IsDestroyed()) return;
    RectTransform* rt = nullptr;
    Canvas* canvas = nullptr;
    ScrollList* list = nullptr;
    size_t buttonMark = buttons.size();
    bool graphics = false;
    const CanvasGroup* groupHere = nullptr;
    for (auto& c : o.Components()) {
      Component* p = c.get();
      switch (p->Role()) {
        case ComponentRole::RectTransform: rt = static_cast<RectTransform*>(p); break;
        case ComponentRole::Canvas: canvas = static_cast<Canvas*>(p); break;
        case ComponentRole::CanvasGroup:
          if (p->isActiveAndEnabled()) {
            group.Apply(*static_cast<CanvasGroup*>(p));
            if (groupHere) cacheable = false;
            groupHere = static_cast<CanvasGroup*>(p);
          }
          break;
        case ComponentRole::ScrollList: list = static_cast<ScrollList*>(p); break;
        case ComponentRole::Button:
          if (p->isActiveAndEnabled()) buttons.push_back(static_cast<Button*>(p));
          break;
        case ComponentRole::Graphic: graphics = true; break;
        default: break;
      }
    }
    // The raycast's walk leaves out what a canvas that takes no touches holds.
    if (!layerRoot && ((canvas && (canvas->DrawsSeparately() || !canvas->isActiveAndEnabled() ||
                                   (stamps && !canvas->takesTouches))) ||
                       OpenPopupOn(o))) {
      buttons.resize(buttonMark);
      return;  // drawn as its own layer, or hidden
    }
    UiFrame frame = layerRoot ? parentFrame : (rt ? rt->FrameIn(parentFrame) : parentFrame);
    int stampIndex = -1;
    if (stamps) {
      stampIndex = static_cast<int>(stamps->size());
      NodeStamp& st = stamps->emplace_back();
      st.object = &o;
      st.rt = rt;
      st.group = groupHere;
      st.list = list && list->isActiveAndEnabled() ? list : nullptr;
      st.parent = parentStamp;
      st.layer = layer;
      st.firstItem = out.size();
      st.frame = frame;
      st.groupState = group;
      st.Read();
    }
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
    if (stamps) {
      NodeStamp& st = (*stamps)[static_cast<size_t>(stampIndex)];
      st.itemCount = out.size() - st.firstItem;
      st.clipOut = clip;
    }
    for (GameObject* child : o.Children()) Visit(*child, frame, group, clip, false, stampIndex);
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

// What a layer's walk started from, read again by a later raycast.
struct LayerStamp {
  const GameObject* root = nullptr;
  UiFrame uiFrame;
  std::array<float, 8> frame{};
  GroupState group;
  Clip clip;

  bool operator==(const LayerStamp& o) const {
    return frame == o.frame && group.alpha == o.group.alpha && group.interactable == o.group.interactable &&
           group.blocksRaycasts == o.group.blocksRaycasts && clip.on == o.clip.on && clip.rect.x == o.clip.rect.x &&
           clip.rect.y == o.clip.rect.y && clip.rect.w == o.clip.rect.w && clip.rect.h == o.clip.rect.h;
  }

  static LayerStamp Of(const GameObject& root) {
    LayerStamp l;
    l.root = &root;
    const UiFrame f = RectTransform::FrameOf(root);
    l.uiFrame = f;
    l.frame = {f.origin.x, f.origin.y, f.scale.x, f.scale.y, f.local.x, f.local.y, f.local.w, f.local.h};
    l.group = root.Parent() ? GroupStateOf(*root.Parent()) : GroupState{};
    l.clip = InheritedClip(root);
    return l;
  }
};

struct UiState {
  std::vector<Canvas*> canvases;  // enabled canvases, in the order they were enabled
  std::vector<UiDrawItem> rayItems;
  std::vector<Layer> layers;
  std::vector<const Button*> buttons;  // buttons on the path being walked
  // The hit list is kept between raycasts while nothing it was built from changed.
  bool rayValid = false;
  uint64_t rayRevision = 0;
  Vec2 rayScreen;
  std::vector<NodeStamp> rayNodes;
  std::vector<std::pair<int, bool>> rayCanvases;  // sortingOrder and overrideSorting of `canvases`
  std::vector<LayerStamp> rayLayers;              // one per entry of `layers`
};

// Each engine keeps its own in its context, so every test's engine has its own UI;
// it starts afresh when the last canvas goes.
UiState& StateOf(Engine& e) { return e.Local<UiState>(); }

// `forRays`: only the layers that take touches, for the raycast's list.
void SortLayers(const Engine& engine, UiState& s, bool forRays = false) {
  s.layers.clear();
  for (Canvas* c : s.canvases)
    if (c->DrawsSeparately() && c->IsShown() && !OpenPopupOn(c->gameObject()) && (!forRays || c->TakesTouchesHere()))
      s.layers.push_back({&c->gameObject(), c->sortingOrder, c, nullptr});
  for (PopupLayer* p : PopupLayer::OpenInOrder(engine)) {
    GameObject& o = p->gameObject();
    Canvas* holder = o.GetComponentInParent<Canvas>();
    if (!p->isActiveAndEnabled() || o.IsDestroyed() || !holder || !holder->IsShown()) continue;
    if (forRays && !holder->TakesTouchesHere()) continue;
    s.layers.push_back({&o, p->SortingOrder(), nullptr, p});
  }
  // Object ids make the order total, so a plain sort (which needs no buffer) is stable here.
  std::sort(s.layers.begin(), s.layers.end(), [](const Layer& a, const Layer& b) {
    if (a.order != b.order) return a.order < b.order;
    return a.root->Id() < b.root->Id();
  });
}

// `stamps`: for the raycast's list, also records what it is built from (see HitListShapeHolds).
void Collect(const Engine& engine, UiState& s, std::vector<UiDrawItem>& out, bool withAreas, bool stamps = false) {
  out.clear();
  SortLayers(engine, s, stamps);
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
    if (stamps) w.stamps = &s.rayNodes;
    w.layer = static_cast<int>(&layer - s.layers.data());
    s.buttons.clear();
    GameObject* parent = o.Parent();
    GroupState group = parent ? GroupStateOf(*parent) : GroupState{};
    w.Visit(o, RectTransform::FrameOf(o), group, InheritedClip(o), true);
    if (stamps && !w.cacheable) s.rayValid = false;
  }
}

void MarkHittable(UiState& s);

// Builds the raycast's hit list and records what it was built from.
void BuildHitList(const Engine& engine, UiState& s) {
  s.rayNodes.clear();
  s.rayValid = true;
  Collect(engine, s, s.rayItems, true, true);
  s.rayRevision = engine.scene.StructureRevision();
  s.rayScreen = engine.screenSize;
  s.rayCanvases.clear();
  for (const Canvas* c : s.canvases)
    if (c->TakesTouchesHere()) s.rayCanvases.emplace_back(c->sortingOrder, c->overrideSorting);
  s.rayLayers.clear();
  for (const Layer& l : s.layers) s.rayLayers.push_back(LayerStamp::Of(*l.root));
  MarkHittable(s);
}

// True when the hit list's objects, items and layers still hold (the tree kept its
// shape and state, the screen its size, the canvases their orders); its items' places
// may still be out of date.
bool HitListShapeHolds(const Engine& engine, const UiState& s) {
  if (!s.rayValid || s.rayRevision != engine.scene.StructureRevision() || !(s.rayScreen == engine.screenSize))
    return false;
  // The canvases that take touches, in the order they were enabled: one that only
  // shows comes and goes without touching the list.
  size_t i = 0;
  for (const Canvas* c : s.canvases) {
    if (!c->TakesTouchesHere()) continue;
    if (i >= s.rayCanvases.size() || s.rayCanvases[i] != std::pair<int, bool>(c->sortingOrder, c->overrideSorting))
      return false;
    ++i;
  }
  return i == s.rayCanvases.size();
}

bool TakesTouches(const UiDrawItem& item) { return item.hitArea || item.graphic->raycastTarget; }

// Marks which objects a touch can hit through themselves or what is below them.
void MarkHittable(UiState& s) {
  for (NodeStamp& n : s.rayNodes) {
    n.hittable = false;
    for (size_t i = n.firstItem; i < n.firstItem + n.itemCount && !n.hittable; ++i)
      n.hittable = TakesTouches(s.rayItems[i]);
  }
  // Children come after their parents, so one pass from the end carries it upwards.
  for (size_t i = s.rayNodes.size(); i-- > 0;)
    if (s.rayNodes[i].hittable && s.rayNodes[i].parent >= 0)
      s.rayNodes[static_cast<size_t>(s.rayNodes[i].parent)].hittable = true;
}

// True when no field the hittable items were placed from (positions, sizes, scales,
// group alphas, the camera under a world canvas) has another value, and no picture
// that took no touches takes them now.
bool HitListPlacesHold(const UiState& s) {
  for (const LayerStamp& l : s.rayLayers)
    if (!(LayerStamp::Of(*l.root) == l)) return false;
  for (const NodeStamp& n : s.rayNodes) {
    if (n.hittable) {
      if (!n.Holds()) return false;
      continue;
    }
    for (size_t i = n.firstItem; i < n.firstItem + n.itemCount; ++i)
      if (TakesTouches(s.rayItems[i])) return false;
  }
  return true;
}

// Places every item of a hit list whose shape holds again, from the current fields:
// the walk's geometry without its look at every component.
void RefreshHitList(UiState& s) {
  for (LayerStamp& l : s.rayLayers) l = LayerStamp::Of(*l.root);
  for (NodeStamp& n : s.rayNodes) {
    const LayerStamp& l = s.rayLayers[static_cast<size_t>(n.layer)];
    const NodeStamp* up = n.parent < 0 ? nullptr : &s.rayNodes[static_cast<size_t>(n.parent)];
    GroupState group = up ? up->groupState : l.group;
    if (n.group) group.Apply(*n.group);
    const Clip clip = up ? up->clipOut : l.clip;
    n.frame = up ? (n.rt ? n.rt->FrameIn(up->frame) : up->frame) : l.uiFrame;
    n.groupState = group;
    const Rect r = n.frame.ScreenRect();
    for (size_t i = n.firstItem; i < n.firstItem + n.itemCount; ++i) {
      UiDrawItem& item = s.rayItems[i];
      item.rect = r;
      item.clipped = clip.on;
      item.clip = clip.rect;
      item.groupAlpha = group.alpha;
      item.blocksRaycasts = group.blocksRaycasts;
    }
    n.clipOut = clip;
    if (n.list && n.list->clipContent) n.clipOut.Add(r);
    n.Read();
  }
  MarkHittable(s);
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
  UiState& s = StateOf(e);
  auto& list = s.canvases;
  list.erase(std::remove(list.begin(), list.end(), &canvas), list.end());
  if (list.empty()) {
    s = UiState();
    e.input.uiRaycaster = nullptr;
  }
}

void UiSystem::CollectGraphics(Engine& engine, std::vector<UiDrawItem>& out) {
  UiState& s = StateOf(engine);
  if (s.canvases.empty()) {
    out.clear();
    return;
  }
  Collect(engine, s, out, false);
}

void UiSystem::Raycast(Engine& engine, Vec2 screen, std::vector<GameObject*>& hits) {
  hits.clear();
  UiState& s = StateOf(engine);
  if (s.canvases.empty()) return;
  if (!HitListShapeHolds(engine, s))
    BuildHitList(engine, s);
  else if (!HitListPlacesHold(s))
    RefreshHitList(s);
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
  if (s.canvases.empty()) return {};
  SortLayers(engine, s);
  std::vector<Canvas*> out;
  for (const Layer& l : s.layers)
    if (l.canvas) out.push_back(l.canvas);
  return out;
}

}  // namespace engine
