#include "engine/ui/ui_system.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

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

// The open popup on `o` itself, or null. `open` is the engine's list of open popups,
// which is short: it saves looking through every object's components by type.
const PopupLayer* OpenPopupOn(const GameObject& o, const std::vector<PopupLayer*>& open) {
  for (const PopupLayer* p : open)
    if (&p->gameObject() == &o) {
      auto* first = o.GetComponent<PopupLayer>();
      return first && first->isActiveAndEnabled() ? first : nullptr;
    }
  return nullptr;
}

// The plain fields an object's place in the hit list follows from, bit for bit: the
// same bits give the very place the list holds.
struct NodeFields {
  uint64_t position = 0, scale = 0;                                      // transform
  uint64_t anchorMin = 0, anchorMax = 0, pivot = 0, anchored = 0, size = 0;  // rect
  uint32_t rotation = 0, alpha = 0;
  uint32_t flags = 0;  // group interactable, group blocksRaycasts, list clipContent

  // True when all bits are the same; it runs for many objects on every raycast, so it
  // adds up the differences instead of branching on each.
  bool operator==(const NodeFields& o) const {
    return ((position ^ o.position) | (scale ^ o.scale) | (anchorMin ^ o.anchorMin) | (anchorMax ^ o.anchorMax) |
            (pivot ^ o.pivot) | (anchored ^ o.anchored) | (size ^ o.size) | (rotation ^ o.rotation) |
            (alpha ^ o.alpha) | (flags ^ o.flags)) == 0;
  }
};

// What the hit list read from one object of the walk, so that a later raycast can
// tell whether it still holds: the plain fields of its transform, rect, canvas group
// and scroll list. Everything else the walk depends on (shown, enabled, parents,
// sibling order, components) moves the scene's structure revision.
struct NodeStamp {
  const GameObject* object = nullptr;
  const RectTransform* rt = nullptr;
  const CanvasGroup* group = nullptr;  // the object's one enabled canvas group, if any
  const ScrollList* list = nullptr;    // an enabled scroll list on the object
  NodeFields fields;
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

  NodeFields Fields() const {
    NodeFields f;
    const Transform& t = object->transform;
    f.position = Bits(t.localPosition);
    f.rotation = Bits(t.localRotation);
    f.scale = Bits(t.localScale);
    if (rt) {
      f.anchorMin = Bits(rt->anchorMin);
      f.anchorMax = Bits(rt->anchorMax);
      f.pivot = Bits(rt->pivot);
      f.anchored = Bits(rt->anchoredPosition);
      f.size = Bits(rt->sizeDelta);
    }
    if (group) {
      f.alpha = Bits(group->alpha);
      f.flags = (group->interactable ? 1u : 0u) | (group->blocksRaycasts ? 2u : 0u);
    }
    if (list && list->clipContent) f.flags |= 4u;
    return f;
  }
  void Read() { fields = Fields(); }
  bool Holds() const { return Fields() == fields; }
};

struct Walker {
  std::vector<UiDrawItem>& out;
  std::vector<const Button*>& buttons;
  const std::vector<PopupLayer*>& open;  // the engine's open popups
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
                       OpenPopupOn(o, open))) {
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
  // Set when the layer's tree hangs from a screen canvas that is a scene root: then
  // the above follows only from that canvas's scale fields, the screen size and the
  // plain fields of the objects from the layer's root up to the canvas (`chain` in
  // UiState, from `chainFirst`), which are cheaper to compare than to work out again.
  const Canvas* top = nullptr;
  Vec2 reference;
  float match = 0;
  size_t chainFirst = 0, chainCount = 0;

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
  std::vector<NodeStamp> rayChains;               // per layer with a `top`: its root and parents up to it
  // What a raycast looks at to tell whether the list's places hold: the hittable
  // objects (indices into rayNodes), and the pictures that took no touches.
  std::vector<size_t> rayHittable;
  std::vector<const Graphic*> rayQuiet;
};

// Records the objects from `l.root` up to its tree's root canvas in `chain` and sets
// l.top, when that canvas is a scene root over the screen and every object on the way
// has at most one canvas, which takes touches, and one enabled canvas group. The
// objects' parents and components then cannot change without moving the structure
// revision.
void ReadChain(LayerStamp& l, std::vector<NodeStamp>& chain) {
  l.top = nullptr;
  l.chainFirst = chain.size();
  l.chainCount = 0;
  for (const GameObject* o = l.root; o; o = o->Parent()) {
    NodeStamp& st = chain.emplace_back();
    st.object = o;
    const Canvas* canvas = nullptr;
    int canvases = 0, groups = 0;
    bool listSeen = false;  // only the first scroll list on an object clips
    for (auto& c : o->Components()) {
      switch (c->Role()) {
        case ComponentRole::RectTransform:
          if (!st.rt) st.rt = static_cast<const RectTransform*>(c.get());
          break;
        case ComponentRole::Canvas:
          canvas = static_cast<const Canvas*>(c.get());
          ++canvases;
          break;
        case ComponentRole::CanvasGroup:
          if (c->isActiveAndEnabled()) st.group = static_cast<const CanvasGroup*>(c.get()), ++groups;
          break;
        case ComponentRole::ScrollList:
          if (!listSeen && c->isActiveAndEnabled()) st.list = static_cast<const ScrollList*>(c.get());
          listSeen = true;
          break;
        default: break;
      }
    }
    st.Read();
    if (canvases > 1 || groups > 1 || (canvas && !canvas->takesTouches)) break;
    if (canvas && canvas->IsRootCanvas()) {
      if (o->Parent() || canvas->renderMode != CanvasRenderMode::Overlay) break;
      // The canvas's own fields count only for what lies below it: its frame is the screen's.
      if (o == l.root) chain.pop_back();
      l.top = canvas;
      l.reference = canvas->referenceResolution;
      l.match = canvas->matchWidthOrHeight;
      l.chainCount = chain.size() - l.chainFirst;
      return;
    }
  }
  chain.resize(l.chainFirst);
}

// True when the fields `l` was read from still have their values; false also when it
// cannot tell (no chain).
bool ChainHolds(const LayerStamp& l, const std::vector<NodeStamp>& chain) {
  if (!l.top || Bits(l.top->referenceResolution) != Bits(l.reference) ||
      Bits(l.top->matchWidthOrHeight) != Bits(l.match) || l.top->renderMode != CanvasRenderMode::Overlay)
    return false;
  for (size_t i = l.chainFirst; i < l.chainFirst + l.chainCount; ++i)
    if (!chain[i].Holds()) return false;
  return true;
}

// Reads every layer's stamp afresh.
void StampLayers(UiState& s) {
  s.rayLayers.clear();
  s.rayChains.clear();
  for (const Layer& l : s.layers) {
    LayerStamp& stamp = s.rayLayers.emplace_back(LayerStamp::Of(*l.root));
    ReadChain(stamp, s.rayChains);
  }
}

// Each engine keeps its own in its context, so every test's engine has its own UI;
// it starts afresh when the last canvas goes.
UiState& StateOf(Engine& e) { return e.Local<UiState>(); }

// `forRays`: only the layers that take touches, for the raycast's list.
void SortLayers(const Engine& engine, UiState& s, bool forRays = false) {
  s.layers.clear();
  const auto& open = PopupLayer::OpenInOrder(engine);
  for (Canvas* c : s.canvases)
    if (c->DrawsSeparately() && c->IsShown() && !OpenPopupOn(c->gameObject(), open) &&
        (!forRays || c->TakesTouchesHere()))
      s.layers.push_back({&c->gameObject(), c->sortingOrder, c, nullptr});
  for (PopupLayer* p : open) {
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
    Walker w{out, s.buttons, PopupLayer::OpenInOrder(engine), layer.order, withAreas};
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
  StampLayers(s);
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
  s.rayHittable.clear();
  s.rayQuiet.clear();
  for (size_t i = 0; i < s.rayNodes.size(); ++i) {
    const NodeStamp& n = s.rayNodes[i];
    if (n.hittable) {
      s.rayHittable.push_back(i);
      continue;
    }
    for (size_t k = n.firstItem; k < n.firstItem + n.itemCount; ++k) s.rayQuiet.push_back(s.rayItems[k].graphic);
  }
}

// True when no field the hittable items were placed from (positions, sizes, scales,
// group alphas, the camera under a world canvas) has another value, and no picture
// that took no touches takes them now.
bool HitListPlacesHold(const UiState& s) {
  for (const LayerStamp& l : s.rayLayers)
    if (!(l.top ? ChainHolds(l, s.rayChains) : LayerStamp::Of(*l.root) == l)) return false;
  for (size_t i : s.rayHittable)
    if (!s.rayNodes[i].Holds()) return false;
  for (const Graphic* g : s.rayQuiet)
    if (g->raycastTarget) return false;
  return true;
}

// Places every item of a hit list whose shape holds again, from the current fields:
// the walk's geometry without its look at every component.
void RefreshHitList(UiState& s) {
  StampLayers(s);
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
