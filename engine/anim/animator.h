// A named-state animator for UI elements and effects. Each state has a
// duration, may loop, and holds keyframed tracks on its object or on a child
// (by path): alpha (of a canvas group, a UI graphic, a skeleton or a sprite,
// whichever the object has first), scale, a position offset, rotation, and the
// active flag. States change by Play/CrossFade, by a trigger or an integer
// parameter named in a transition, or by a state's `next` when it ends.
// Controllers are built in code or read from JSON in content/anim/:
//
//   {"default": "Hidden",
//    "states": [{"name": "FadeIn", "duration": 0.3, "loop": false, "next": "Shown",
//                "tracks": [{"path": "", "property": "alpha", "keys": [[0, 0], [0.3, 1]]}],
//                "events": [{"time": 0.3, "name": "FinishEnable"}]}],
//    "transitions": [{"from": "*", "to": "FadeOut", "trigger": "Hide"},
//                    {"from": "Left", "to": "Right", "parameter": "Dir", "equals": 2}]}
//
// Properties: "alpha", "scale" (both axes), "scaleX", "scaleY", "x", "y"
// (offsets from where the object was when the animator first touched it),
// "rotation", "active" (on when the value is at least 0.5).
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/result.h"
#include "engine/scene/component.h"
#include "engine/ui/callback_list.h"

namespace engine {

class Resources;

enum class AnimProperty { Alpha, Scale, ScaleX, ScaleY, PositionX, PositionY, Rotation, Active };

struct AnimKey {
  float time = 0;
  float value = 0;
};

struct AnimTrack {
  std::string path;  // child path from the animator's object; empty for the object itself
  AnimProperty property = AnimProperty::Alpha;
  std::vector<AnimKey> keys;  // ascending times
  // The value at `time`: linear between keys, held before the first and after the last.
  float Evaluate(float time) const;
};

struct AnimEventKey {
  float time = 0;
  std::string name;
};

struct AnimState {
  std::string name;
  float duration = 0;
  bool loop = false;
  float speed = 1;
  std::string next;  // state to play when a non-looping state ends; empty to hold its last pose
  std::vector<AnimTrack> tracks;
  std::vector<AnimEventKey> events;
};

struct AnimTransition {
  std::string from = "*";  // a state name, or "*" for any state
  std::string to;
  std::string trigger;     // taken when this trigger is set
  std::string parameter;   // or when this integer parameter equals `equals`
  int equals = 0;
};

struct AnimatorController {
  std::string defaultState;  // empty: the first state
  std::vector<AnimState> states;
  std::vector<AnimTransition> transitions;

  const AnimState* Find(std::string_view name) const;
  // The state an animator starts in: `defaultState`, or the first state when that is empty.
  const AnimState* Default() const;
  // Reads controller JSON; an error names what is wrong.
  static Result<AnimatorController> Parse(std::string_view json);
  // The controller in resource `name`; null when missing or invalid (logged).
  static std::shared_ptr<const AnimatorController> Load(const Resources& resources, const std::string& name);
};

enum class AnimatorUpdateMode { Scaled, Unscaled };

class Animator : public Component {
 public:
  std::string controllerName;  // resource to load at Awake when no controller was given
  float speed = 1;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Scaled;
  // The state's name, each time a state reaches its end (every loop of a looping one).
  CallbackList<const std::string&> onStateComplete;
  // The event's name, when the state's time passes an event key.
  CallbackList<const std::string&> onEvent;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  void SetController(std::shared_ptr<const AnimatorController> controller);
  bool LoadController(const std::string& name);
  const std::shared_ptr<const AnimatorController>& Controller() const { return controller; }

  // Enters `state` at `normalizedTime` of its duration and poses the object at once; false when unknown (logged).
  bool Play(const std::string& state, float normalizedTime = 0);
  // Enters `state`, blending from the current values to the state's over `seconds`.
  bool CrossFade(const std::string& state, float seconds);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;

  const std::string& CurrentStateName() const;
  bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
  // Time in the state as a multiple of its duration; not wrapped, so 1 is the end of the first pass.
  float NormalizedTime() const;
  // True when a non-looping state has reached its end.
  bool IsFinished() const;

  // Advances the state by `seconds` (before speed) and poses the object.
  void Advance(float seconds);

 private:
  struct Binding {
    std::weak_ptr<GameObject> object;  // checked before `target` is used
    GameObject* target = nullptr;
    Component* alphaTarget = nullptr;  // one of: CanvasGroup, Graphic, SkeletonAnimation, SpriteRenderer
    int alphaKind = 0;
    float fadeFrom = 0;
    mutable int base = -1;  // index into `bases` once looked up
    size_t components = 0;  // how many components the object had when `alphaTarget` was chosen
    int samePath = -1;  // an earlier track of the state with the same path: bound to the same object
  };
  struct Base {
    uint64_t object;  // object id: ids are never reused, unlike addresses
    Vec2 position;
  };
  // Makes state `name` current and binds its tracks; null (logged) when there is none.
  const AnimState* Enter(const std::string& name);
  void Bind(const AnimState& state);
  // True when `b`, bound for `track`, is still what a fresh binding would give.
  bool StillBound(const Binding& b, const AnimTrack& track) const;
  void Pose(float time);
  float Read(const Binding& b, AnimProperty p) const;
  void Write(Binding& b, AnimProperty p, float v);
  // Where `o`, the object of `b`, stood when the animator first touched it.
  Vec2 BasePosition(const Binding& b, const GameObject& o) const;
  void CheckTransitions();

  std::shared_ptr<const AnimatorController> controller;
  const AnimState* state = nullptr;
  // Per state of the controller, one binding per track, made when the state is
  // first entered and kept while the bound objects stay where their paths lead:
  // pooled effects enter the same states over and over.
  std::vector<std::vector<Binding>> bound;
  std::vector<Binding>* bindings = nullptr;  // those of `state`
  mutable std::vector<Base> bases;  // where each animated object stood when first touched (only grows)
  std::map<std::string, bool, std::less<>> triggers;
  std::map<std::string, int, std::less<>> integers;
  float elapsed = 0;  // seconds in the state
  float fadeLength = 0;
  float fadeElapsed = 0;
  unsigned serial = 0;  // changes with every state entered, so callbacks that switch state end the old one's work
  bool requested = false;  // a state was asked for since the last disable
  bool finished = false;
};

}  // namespace engine
