/*
 * Plays keyframed states on a game object and its children: a JSON text is parsed into an
 * immutable controller of states, tracks, events and transitions, and an animator steps through it
 * once per update. Parsing checks the names that states refer to, so playback can rely on a
 * default, a follow-up or a transition target being found. Entering a state first binds its tracks
 * to live objects; each advance then takes transitions, moves time, writes the pose and fires
 * events, in that order. Writes and events can run game code that enters another state or swaps
 * the controller, so a serial number goes up on each such change, and work under way stops once it
 * differs from the value it started with.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {
using nlohmann::json;
// CurrentStateName returns a reference, so it needs a string that outlives the call when no state
// is entered.
const std::string kNoState;

enum AlphaKind { kNoAlpha, kGroup, kGraphic, kSkeleton, kSprite };

// Thrown by the readers below and caught in AnimatorController::Parse, which turns the message
// into an Error, so callers of Parse see a failed Result and not this exception.
struct Bad {
  std::string message;
};

float Num(const json& j, const std::string& what) {
  if (!j.is_number()) throw Bad{what + " must be a number"};
  return j.get<float>();
}

// A missing key gives an empty string, so callers treat absent and empty alike; a value of another
// type is an error.
std::string Str(const json& j, const char* key) {
  if (!j.contains(key)) return {};
  if (!j[key].is_string()) throw Bad{std::string(key) + " must be a string"};
  return j[key].get<std::string>();
}

AnimProperty PropertyNamed(const std::string& name) {
  static const std::pair<const char*, AnimProperty> names[] = {
      {"alpha", AnimProperty::Alpha},   {"scale", AnimProperty::Scale},         {"scaleX", AnimProperty::ScaleX},
      {"scaleY", AnimProperty::ScaleY}, {"x", AnimProperty::PositionX},         {"y", AnimProperty::PositionY},
      {"rotation", AnimProperty::Rotation}, {"active", AnimProperty::Active}};
  for (auto& [n, p] : names)
    if (name == n) return p;
  throw Bad{"unknown property " + name};
}

// Throws Bad on the first malformed part. References to other states are left to Parse, since the
// state they name may come later in the list.
AnimState ReadState(const json& j) {
  if (!j.is_object()) throw Bad{"a state must be an object"};
  AnimState s;
  s.name = Str(j, "name");
  if (s.name.empty()) throw Bad{"a state needs a name"};
  s.next = Str(j, "next");
  if (j.contains("loop")) {
    if (!j["loop"].is_boolean()) throw Bad{"loop must be true or false"};
    s.loop = j["loop"].get<bool>();
  }
  if (j.contains("speed")) s.speed = Num(j["speed"], "speed");
  // Latest key or event time seen, used as the duration when the file gives none: keys up to 0.4
  // and an event at 0.5 make a state of 0.5 seconds.
  float last = 0;
  if (j.contains("tracks")) {
    if (!j["tracks"].is_array()) throw Bad{"tracks of " + s.name + " must be a list"};
    for (const json& t : j["tracks"]) {
      if (!t.is_object() || !t.contains("property") || !t["property"].is_string())
        throw Bad{"a track of " + s.name + " needs a property"};
      AnimTrack track;
      track.path = Str(t, "path");
      track.property = PropertyNamed(t["property"].get<std::string>());
      if (!t.contains("keys") || !t["keys"].is_array()) throw Bad{"a track of " + s.name + " needs keys"};
      for (const json& k : t["keys"]) {
        if (!k.is_array() || k.size() != 2) throw Bad{"a key is [time, value]"};
        AnimKey key{Num(k[0], "key time"), Num(k[1], "key value")};
        // Evaluate searches the keys by halving, so they must be in order. Equal times are allowed
        // and make a jump: of two keys at time 1, the later one holds from time 1 on.
        if (!track.keys.empty() && key.time < track.keys.back().time) throw Bad{"key times must ascend"};
        track.keys.push_back(key);
        last = std::max(last, key.time);
      }
      s.tracks.push_back(std::move(track));
    }
  }
  if (j.contains("events")) {
    if (!j["events"].is_array()) throw Bad{"events of " + s.name + " must be a list"};
    for (const json& e : j["events"]) {
      if (!e.is_object()) throw Bad{"an event is {time, name}"};
      AnimEventKey ev{Num(e.value("time", json(0)), "event time"), Str(e, "name")};
      last = std::max(last, ev.time);
      s.events.push_back(std::move(ev));
    }
  }
  // A written duration wins even when it is shorter than the last key; playback then ends or wraps
  // before reaching that key.
  s.duration = j.contains("duration") ? Num(j["duration"], "duration") : last;
  if (s.duration < 0) throw Bad{"duration of " + s.name + " is negative"};
  return s;
}

// Names of siblings often differ only at the end ("p0", "p1"): the length and the
// last letter settle most comparisons without a call.
bool SameName(const std::string& a, std::string_view b) {
  return a.size() == b.size() && (b.empty() || (a.back() == b.back() && a.compare(0, a.size() - 1, b.substr(0, b.size() - 1)) == 0));
}

}  // namespace

// Values are held flat before the first key and after the last, and linear in between. A track
// without keys gives 0.
float AnimTrack::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Finds the first key strictly later than the time. The two returns above ensure that such a key
  // exists and has one before it. With keys (0, 0) and (2, 10), time 0.5 gives 0 + 10 * 0.5 / 2 =
  // 2.5.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimKey& k) { return t < k.time; });
  const AnimKey& b = *it;
  const AnimKey& a = *(it - 1);
  float span = b.time - a.time;
  return span > 0 ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
}

// The pointer leads into the states vector, so it holds only while the controller lives and its
// states are not changed.
const AnimState* AnimatorController::Find(std::string_view name) const {
  for (auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

// Without a named default the first state in the list is used; null means that there are no
// states.
const AnimState* AnimatorController::Default() const {
  if (defaultState.empty()) return states.empty() ? nullptr : &states.front();
  return Find(defaultState);
}

Result<AnimatorController> AnimatorController::Parse(std::string_view text) {
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // line tests.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return Error{"animator is not a JSON object"};
  try {
    AnimatorController c;
    if (!root.contains("states") || !root["states"].is_array()) throw Bad{"animator has no states"};
    for (const json& s : root["states"]) {
      c.states.push_back(ReadState(s));
      // Find returns the first state of a name, so getting any other than the one just added means
      // that the name was already taken.
      if (c.Find(c.states.back().name) != &c.states.back()) throw Bad{"two states are named " + c.states.back().name};
    }
    c.defaultState = Str(root, "default");
    if (!c.defaultState.empty() && !c.Find(c.defaultState)) throw Bad{"unknown default state " + c.defaultState};
    // Checked only after all states are read, so a state may go on to one listed after it.
    for (auto& s : c.states)
      if (!s.next.empty() && !c.Find(s.next)) throw Bad{"state " + s.name + " goes on to unknown " + s.next};
    if (root.contains("transitions")) {
      if (!root["transitions"].is_array()) throw Bad{"transitions must be a list"};
      for (const json& t : root["transitions"]) {
        if (!t.is_object()) throw Bad{"a transition must be an object"};
        AnimTransition tr;
        if (t.contains("from")) tr.from = Str(t, "from");
        tr.to = Str(t, "to");
        tr.trigger = Str(t, "trigger");
        tr.parameter = Str(t, "parameter");
        // The number is cut to an integer, so 2.9 compares as 2.
        if (t.contains("equals")) tr.equals = static_cast<int>(Num(t["equals"], "equals"));
        if (!c.Find(tr.to)) throw Bad{"transition to unknown state " + tr.to};
        if (tr.from != "*" && !c.Find(tr.from)) throw Bad{"transition from unknown state " + tr.from};
        // Both empty or both filled gives equality here, so exactly one of the two conditions must
        // be present.
        if (tr.trigger.empty() == tr.parameter.empty()) throw Bad{"a transition needs a trigger or a parameter"};
        c.transitions.push_back(std::move(tr));
      }
    }
    return c;
  } catch (const Bad& bad) {
    return Error{bad.message};
  } catch (const json::exception& e) {
    return Error{e.what()};
  }
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const Resources& resources,
                                                                   const std::string& name) {
  // Pooled objects share a controller: keep it while any of them holds it, so a
  // new one neither reads nor parses the file again.
  struct Controllers {
    // Weak references let a controller go once its last user drops it; the name stays behind with
    // an expired entry.
    std::map<std::string, std::weak_ptr<const AnimatorController>> byName;
  };
  auto& cache = resources.Memo<Controllers>().byName;
  const std::string& key = name;
  // For a new name this adds an empty entry, whose lock gives null. A failed load leaves it empty,
  // so the next call tries the file again.
  if (auto held = cache[key].lock()) return held;
  auto text = resources.LoadText(name);
  if (!text) return nullptr;
  auto parsed = Parse(*text);
  if (!parsed) {
    Debug::LogError("animator " + name + ": " + parsed.error());
    return nullptr;
  }
  auto controller = std::make_shared<const AnimatorController>(std::move(parsed.value()));
  cache[key] = controller;
  return controller;
}

// A controller set beforehand takes precedence over the name.
void Animator::Awake() {
  if (!controller && !controllerName.empty()) LoadController(controllerName);
}

void Animator::OnEnable() {
  // Like any animator, a shown object starts over in the default state, unless a
  // state was asked for while it was hidden (a popup that plays its opening).
  if (!requested && controller)
    if (const AnimState* s = controller->Default()) Play(s->name);
}

// Forgets the request, so the next enable starts the default state again. A state asked for after
// this point, while hidden, sets it anew and is kept.
void Animator::OnDisable() { requested = false; }

void Animator::Update() {
  const Time& t = engine().time;
  Advance(updateMode == AnimatorUpdateMode::Scaled ? t.deltaTime : t.unscaledDeltaTime);
}

// The old state pointer and bindings refer to the previous controller, so they are dropped before
// anything new is played. A hidden animator only stores the controller here; OnEnable can start
// its default state later.
void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
  controller = std::move(c);
  state = nullptr;
  ++serial;  // a pose or a callback under way stops: its state and bindings are gone
  bindings = nullptr;
  bound.clear();
  // One binding list for each state, at the same index. Bind keeps a pointer to one of these
  // lists, so this vector must not be resized while that pointer is in use.
  if (controller) bound.resize(controller->states.size());
  if (isActiveAndEnabled() && controller)
    if (const AnimState* s = controller->Default()) Play(s->name);
}

bool Animator::LoadController(const std::string& name) {
  auto c = AnimatorController::Load(engine().resources, name);
  if (!c) return false;
  controllerName = name;
  SetController(std::move(c));
  return true;
}

// The shared first half of Play and CrossFade. An unknown name only warns, and the current state
// keeps running. The serial goes up before binding and posing, so that an outer Pose or Advance
// notices the change when control returns to it.
const AnimState* Animator::Enter(const std::string& name) {
  const AnimState* s = controller ? controller->Find(name) : nullptr;
  if (!s) {
    Debug::LogWarning("animator state not found: " + name);
    return nullptr;
  }
  state = s;
  ++serial;
  requested = true;
  finished = false;
  Bind(*s);
  return s;
}

// Starts at a fraction of the duration: 0.5 of a 2 second state begins at 1 second. Events before
// that point are not fired, because Advance looks only from the elapsed time onward.
bool Animator::Play(const std::string& name, float normalizedTime) {
  const AnimState* s = Enter(name);
  if (!s) return false;
  // Ends any fade left from the previous state; otherwise the pose below would blend towards
  // values that belong to it.
  fadeLength = 0;
  elapsed = normalizedTime * s->duration;
  Pose(s->loop && s->duration > 0 ? std::fmod(elapsed, s->duration) : std::min(elapsed, s->duration));
  return true;
}

bool Animator::CrossFade(const std::string& name, float seconds) {
  if (seconds <= 0) return Play(name);
  const AnimState* s = Enter(name);
  if (!s) return false;
  elapsed = 0;
  // Captures the current values before the first pose overwrites them. Bindings and tracks share
  // their index, which is what pairs each binding with its property.
  for (size_t i = 0; i < bindings->size(); ++i) (*bindings)[i].fadeFrom = Read((*bindings)[i], s->tracks[i].property);
  fadeLength = seconds;
  fadeElapsed = 0;
  // At zero fade time the blended tracks write back the captured values, so nothing jumps; Active
  // tracks are not blended and take effect at once.
  Pose(0);
  return true;
}

// A trigger stays set until a transition uses it up or ResetTrigger clears it, so it may be set
// before the state that waits for it is entered.
void Animator::SetTrigger(const std::string& name) { triggers[name] = true; }
void Animator::ResetTrigger(const std::string& name) { triggers.erase(name); }
void Animator::SetInteger(const std::string& name, int value) { integers[name] = value; }

// An integer that was never set reads as 0, so a transition that equals 0 can be taken without any
// SetInteger call.
int Animator::GetInteger(const std::string& name) const {
  auto it = integers.find(name);
  return it == integers.end() ? 0 : it->second;
}

const std::string& Animator::CurrentStateName() const { return state ? state->name : kNoState; }

// A looping state counts past 1, since elapsed is not wrapped: 2.5 seconds into a 1 second loop
// gives 2.5. A state of no length counts as complete.
float Animator::NormalizedTime() const {
  if (!state) return 0;
  return state->duration > 0 ? elapsed / state->duration : 1;
}

// Judged by elapsed time and not by the finished flag, so after Play(name, 1) this is already
// true, while the completion callback waits for the next Advance.
bool Animator::IsFinished() const { return state && !state->loop && elapsed >= state->duration; }

// Tells whether a cached binding is still what a fresh lookup would find, so Bind can skip the
// lookups when a state is entered again.
bool Animator::StillBound(const Binding& b, const AnimTrack& t) const {
  if (!b.target || b.object.expired() || b.target->IsDestroyed()) return false;  // unbound ones look again (and warn)
  // Components are only ever added, so the same count means the same alpha target.
  if (t.property == AnimProperty::Alpha && b.components != b.target->Components().size()) return false;
  if (t.path.empty()) return b.target == &gameObject();
  // Walk up from the bound object, matching the path's names from its end. FindChild
  // takes the first live child of a name, so an earlier live namesake at any level
  // means it might find another object: then it is asked again.
  const GameObject* o = b.target;
  // For "body/head" the bound object must be named "head" and its parent "body", and the parent of
  // that must be this animator's own object.
  std::string_view rest = t.path;
  for (;;) {
    const size_t slash = rest.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? rest : rest.substr(slash + 1);
    const GameObject* parent = o->Parent();
    if (!parent || o->IsDestroyed() || !SameName(o->name, name)) return false;
    for (const GameObject* sibling : parent->Children()) {
      if (sibling == o) break;
      if (SameName(sibling->name, name) && !sibling->IsDestroyed()) return false;
    }
    o = parent;
    if (slash == std::string_view::npos) return o == &gameObject();
    rest = rest.substr(0, slash);
  }
}

void Animator::Bind(const AnimState& s) {
  // The index comes from the address, so the state must be an element of this controller's own
  // states vector, as the results of Find are.
  std::vector<Binding>& list = bound[static_cast<size_t>(&s - controller->states.data())];
  bindings = &list;
  if (list.size() == s.tracks.size()) {
    bool kept = true;
    for (size_t i = 0; i < list.size() && kept; ++i) {
      const Binding& b = list[i];
      // A track on a path already checked has the same object: only its alpha target is left.
      kept = b.samePath >= 0 ? s.tracks[i].property != AnimProperty::Alpha || b.components == b.target->Components().size()
                             : StillBound(b, s.tracks[i]);
    }
    if (kept) return;
  }
  // Starting from blank bindings also drops cached base indexes, which belong to the objects bound
  // before.
  list.assign(s.tracks.size(), Binding{});
  for (size_t i = 0; i < s.tracks.size(); ++i) {
    const AnimTrack& t = s.tracks[i];
    GameObject* o = t.path.empty() ? &gameObject() : gameObject().FindChild(t.path);
    if (!o) {
      Debug::LogWarning("animator track path not found: " + t.path);
      // The binding stays empty: Read gives 0 for it and Write does nothing, while the other
      // tracks still play.
      continue;
    }
    Binding& b = list[i];
    b.object = o->Ref();
    b.target = o;
    // Points at the first earlier track with the same path. That one is checked before this one on
    // the next entry, so its result covers both.
    for (size_t j = 0; j < i && b.samePath < 0; ++j)
      if (s.tracks[j].path == t.path) b.samePath = static_cast<int>(j);
    if (t.property != AnimProperty::Alpha) continue;
    b.components = o->Components().size();
    // The first kind found in this order gets the alpha, so a canvas group is preferred over a
    // graphic on the same object. The kind records which type Read and Write must cast back to.
    if (auto* g = o->GetComponent<CanvasGroup>()) b.alphaTarget = g, b.alphaKind = kGroup;
    else if (auto* gr = o->GetComponent<Graphic>()) b.alphaTarget = gr, b.alphaKind = kGraphic;
    else if (auto* sk = o->GetComponent<SkeletonAnimation>()) b.alphaTarget = sk, b.alphaKind = kSkeleton;
    else if (auto* sr = o->GetComponent<SpriteRenderer>()) b.alphaTarget = sr, b.alphaKind = kSprite;
  }
}

// Position keys are offsets from where the object stood when a position track first touched it:
// base x 3 and key 2 put it at 5. The base is stored by object and shared by all states, so a
// state entered halfway through a move does not take the moved position as its new origin.
Vec2 Animator::BasePosition(const Binding& b, const GameObject& o) const {
  // Bases are never removed, so the index found once stays right for the binding's object.
  if (b.base < 0) {
    size_t i = 0;
    while (i < bases.size() && bases[i].object != o.Id()) ++i;
    if (i == bases.size()) bases.push_back({o.Id(), o.transform.localPosition});
    b.base = static_cast<int>(i);
  }
  return bases[static_cast<size_t>(b.base)].position;
}

// The counterpart of Write, in the same units, so a captured value can be blended with a key:
// positions come back as offsets from the base. A uniform scale is read from x alone.
float Animator::Read(const Binding& b, AnimProperty p) const {
  // Checking the reference takes no count.
  if (b.object.expired() || b.target->IsDestroyed()) return 0;
  GameObject* o = b.target;
  switch (p) {
    case AnimProperty::Alpha:
      switch (b.alphaKind) {
        case kGroup: return static_cast<CanvasGroup*>(b.alphaTarget)->alpha;
        case kGraphic: return static_cast<Graphic*>(b.alphaTarget)->color.a;
        case kSkeleton: return static_cast<SkeletonAnimation*>(b.alphaTarget)->color.a;
        case kSprite: return static_cast<SpriteRenderer*>(b.alphaTarget)->color.a;
      }
      return 1;
    case AnimProperty::Scale:
    case AnimProperty::ScaleX: return o->transform.localScale.x;
    case AnimProperty::ScaleY: return o->transform.localScale.y;
    case AnimProperty::PositionX: return o->transform.localPosition.x - BasePosition(b, *o).x;
    case AnimProperty::PositionY: return o->transform.localPosition.y - BasePosition(b, *o).y;
    case AnimProperty::Rotation: return o->transform.localRotation;
    case AnimProperty::Active: return o->activeSelf() ? 1 : 0;
  }
  return 0;
}

void Animator::Write(Binding& b, AnimProperty p, float v) {
  // Checking the reference takes no count.
  if (b.object.expired() || b.target->IsDestroyed()) return;
  GameObject* o = b.target;
  switch (p) {
    case AnimProperty::Alpha:
      switch (b.alphaKind) {
        case kGroup: static_cast<CanvasGroup*>(b.alphaTarget)->alpha = v; break;
        case kGraphic: static_cast<Graphic*>(b.alphaTarget)->color.a = v; break;
        case kSkeleton: static_cast<SkeletonAnimation*>(b.alphaTarget)->color.a = v; break;
        case kSprite: static_cast<SpriteRenderer*>(b.alphaTarget)->color.a = v; break;
      }
      break;
    case AnimProperty::Scale: o->transform.localScale = {v, v}; break;
    case AnimProperty::ScaleX: o->transform.localScale.x = v; break;
    case AnimProperty::ScaleY: o->transform.localScale.y = v; break;
    case AnimProperty::PositionX: o->transform.localPosition.x = BasePosition(b, *o).x + v; break;
    case AnimProperty::PositionY: o->transform.localPosition.y = BasePosition(b, *o).y + v; break;
    case AnimProperty::Rotation: o->transform.localRotation = v; break;
    // Interpolated values switch at one half, so keys 0 and 1 a second apart show the object after
    // half a second. SetActive can run callbacks that change this animator's state.
    case AnimProperty::Active: o->SetActive(v >= 0.5f); break;
  }
}

void Animator::Pose(float time) {
  if (!state) return;
  // Share of the new state in the mix: 0.05 seconds into a 0.2 second fade gives 0.25, so a value
  // going from 1 to 0 is written as 0.75.
  float blend = fadeLength > 0 ? std::min(1.0f, fadeElapsed / fadeLength) : 1;
  unsigned s = serial;
  std::vector<Binding>& list = *bindings;
  // A write may show an object whose callbacks enter another state: then this pose stops.
  for (size_t i = 0; s == serial && i < list.size(); ++i) {
    const AnimTrack& t = state->tracks[i];
    float v = t.Evaluate(time);
    if (blend < 1 && t.property != AnimProperty::Active) v = list[i].fadeFrom + (v - list[i].fadeFrom) * blend;
    Write(list[i], t.property, v);
  }
}

// Takes at most one transition per call, the first in list order that applies.
void Animator::CheckTransitions() {
  if (!controller || !state) return;
  for (const AnimTransition& tr : controller->transitions) {
    if (tr.from != "*" && tr.from != state->name) continue;
    if (!tr.trigger.empty()) {
      auto it = triggers.find(tr.trigger);
      if (it == triggers.end() || !it->second) continue;
      // Used up before the state is entered, so one SetTrigger causes one transition, even if
      // callbacks run during the pose. A trigger that no listed transition can use from here stays
      // set.
      triggers.erase(it);
      Play(tr.to);
      return;
    }
    // The integer keeps its value, so without the test on the target the state would restart on
    // every update. Triggers need no such test and may re-enter the current state.
    if (tr.to != state->name && GetInteger(tr.parameter) == tr.equals) {
      Play(tr.to);
      return;
    }
  }
}

void Animator::Advance(float seconds) {
  if (!state) return;
  if (!controller->transitions.empty()) CheckTransitions();
  // Entering a state poses it, and a callback from that may have removed the controller.
  if (!state) return;
  const AnimState& st = *state;
  // The state reference above may dangle once the controller is swapped, so every use after a
  // write or callback depends on this number being unchanged.
  const unsigned s = serial;
  // The fade runs on the same scaled time, so a state at double speed also fades in twice as fast.
  float dt = seconds * speed * st.speed;
  if (fadeLength > 0) {
    fadeElapsed += dt;
    if (fadeElapsed >= fadeLength) fadeLength = 0;
  }
  float before = elapsed;
  elapsed += dt;
  float d = st.duration;
  // The range includes its start but not its end, so an event at 0.1 fires once when one frame
  // ends at 0.1 and the next begins there. An event exactly at the end of the state has no later
  // frame and needs includeEnd. Returns false when a callback changed the state, and the caller
  // must then stop.
  auto fire = [&](float from, float to, bool includeEnd) {
    for (const AnimEventKey& e : st.events)
      if ((e.time >= from && e.time < to) || (includeEnd && e.time == to)) {
        onEvent.Invoke(e.name);
        if (s != serial) return false;
      }
    return true;
  };
  // A looping state of no length is played once as well, since the wrapping below divides by the
  // duration.
  if (!st.loop || d <= 0) {
    // A finished state holds its last pose without writing it again, so the game may change those values.
    if (finished) return;
    float to = std::min(elapsed, d);
    Pose(to);
    if (s != serial) return;
    bool ends = elapsed >= d;
    if (!fire(std::min(before, d), to, ends)) return;
    if (!ends) return;
    // Set before the callback: if that plays this same state again, Enter clears the flag, and
    // setting it afterwards would freeze the new run.
    finished = true;
    onStateComplete.Invoke(st.name);
    // A state entered by the callback takes precedence over the follow-up in the file.
    if (s == serial && !st.next.empty()) Play(st.next);
    return;
  }
  Pose(std::fmod(elapsed, d));
  if (s != serial) return;
  float pos = before;
  // Each pass covers one loop, so a long frame skips no events. With a duration of 1, going from
  // 0.8 to 2.3 fires 0.8 to 1, then 0 to 1, then 0 to 0.3, and reports two completions. The cap
  // bounds the work of one call; loops beyond it are not reported later, as the next call starts
  // from the elapsed time.
  for (int loops = 0; loops < 100; ++loops) {
    float loopStart = std::floor(pos / d) * d;
    float loopEnd = loopStart + d;
    bool ends = elapsed >= loopEnd;
    if (!fire(pos - loopStart, (ends ? loopEnd : elapsed) - loopStart, ends)) return;
    if (!ends) return;
    onStateComplete.Invoke(st.name);
    if (s != serial) return;
    pos = loopEnd;
  }
}

}  // namespace engine
