// Tweens: values moved over time with an easing curve, sequences of them, and
// delayed calls. They update in the frame loop after Update. The default ease is
// OutQuad. A tween whose target object is destroyed stops quietly (a hidden target
// keeps tweening); Complete() jumps to the end and fires the callback, Kill() stops
// without it.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/tween/ease.h"

namespace engine {

class GameObject;
class TweenManager;

struct TweenCore;

// A handle to a running tween or sequence; stays safe after the tween ends.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core) : core(std::move(core)) {}

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // Loops: -1 forever. Yoyo plays every second loop backwards.
  Tween& SetLoops(int loops, bool yoyo = false);
  // Real time: ignores the time scale.
  Tween& SetUpdate(bool realtime);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);

  // Sequences: Append runs after everything so far; Join runs with the last appended.
  Tween& Append(Tween t);
  Tween& Join(Tween t);
  Tween& Insert(float at, Tween t);
  Tween& AppendInterval(float seconds);
  Tween& AppendCallback(std::function<void()> fn);

  void Kill();
  void Complete();
  bool IsActive() const;
  float Duration() const;

 private:
  friend class TweenManager;
  std::shared_ptr<TweenCore> core;
};

class TweenManager {
 public:
  // Advances every tween by the frame's time.
  void Update(const Time& time);
  size_t ActiveCount() const { return tweens.size(); }
  // True while a tween that ends is moving something now (endless loops, waits and
  // delayed calls do not count): what the window keeps its full frame rate for.
  bool AnyMoving() const;
  // Stops every tween on `target` (without callbacks, or completing them).
  void KillTarget(const GameObject* target, bool complete = false);
  void KillAll();

  // A tween of any float: `set` receives values from `from` (evaluated when the
  // tween starts, after its delay) to `to`.
  Tween To(GameObject* target, std::function<float()> from, std::function<void(float)> set, float to, float duration);
  Tween ToVec(GameObject* target, std::function<Vec2()> from, std::function<void(Vec2)> set, Vec2 to, float duration);
  Tween Move(GameObject& target, Vec2 to, float duration);       // world position
  Tween LocalMove(GameObject& target, Vec2 to, float duration);
  Tween Scale(GameObject& target, Vec2 to, float duration);
  Tween Rotate(GameObject& target, float degrees, float duration);
  // Shakes the scale/position by `punch` and settles back, with `vibrato` oscillations.
  Tween PunchScale(GameObject& target, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
  Tween PunchPosition(GameObject& target, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
  // Moves to `to` along `jumps` arcs of height `power`.
  Tween Jump(GameObject& target, Vec2 to, float power, int jumps, float duration);
  Tween Sequence();
  // Calls `fn` after `delay` seconds (a tween with nothing to move).
  Tween DelayedCall(float delay, std::function<void()> fn, bool realtime = false);

 private:
  Tween Add(std::shared_ptr<TweenCore> core);
  std::vector<std::shared_ptr<TweenCore>> tweens;
};

}  // namespace engine
