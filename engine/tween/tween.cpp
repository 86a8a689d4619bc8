/*
 * Runs tweens as shared cores that the manager advances once per frame and that Tween handles
 * configure, kill or complete. Each update spends the delay, reads the start value once through
 * Begin, then has ApplyAt turn total elapsed time into a loop and a curve position, which Apply
 * writes to the target. A sequence is a core whose ApplyAt drives child cores instead; a child is
 * marked nested so that the manager leaves it to its sequence. Killing and finishing only set
 * flags, and flagged cores leave the list at the end of an update.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/game_object.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979323846f;

// `vibrato` counts half swings, alternately along the punch and against it, and `elasticity`
// scales those against it, so 0 keeps the motion on one side. The factor (1 - t) fades the swing
// to rest at t = 1. With vibrato 10, t = 0.05 is the first peak: sin(pi/2) * 0.95 = 0.95.
float PunchCurve(float t, int vibrato, float elasticity) {
  float osc = std::sin(t * static_cast<float>(std::max(vibrato, 1)) * kPi);
  if (osc < 0) osc *= elasticity;
  return osc * (1 - t);
}
}  // namespace

// What a tween moves. The values and functions it needs live in the core itself,
// so that starting a tween allocates the core and nothing else.
enum class Motion : unsigned char { None, Float, Vec, PunchScale, PunchPosition, Jump };

struct TweenCore {
  // Weak, so a running tween does not keep its object alive.
  std::weak_ptr<GameObject> target;
  GameObject* targetObject = nullptr;  // what `target` points at while it lives
  bool hasTarget = false;
  float duration = 0;
  float delayLeft = 0;
  float elapsed = 0;
  Ease ease = Ease::OutQuad;
  int loops = 1;
  bool yoyo = false;
  bool realtime = false;
  bool linearOnly = false;  // punches and jumps shape their own curve
  Motion motion = Motion::None;
  // Float: from `getFloat()` (read when it begins) to `endFloat`, handed to `setFloat`.
  std::function<float()> getFloat;
  std::function<void(float)> setFloat;
  float startFloat = 0;
  float endFloat = 0;
  // Vec: the same for a point. The punches and the jump read and write the target's
  // transform themselves; `shape` is the punch.
  std::function<Vec2()> getVec;
  std::function<void(Vec2)> setVec;
  Vec2 startVec{};
  Vec2 endVec{};
  Vec2 shape{};
  int waves = 1;      // a punch's vibrato, a jump's number of arcs
  float spring = 1;   // a punch's elasticity, a jump's height
  std::function<void()> onComplete;
  std::function<void()> onUpdate;
  bool started = false;
  bool finished = false;
  bool killed = false;
  bool nested = false;  // driven by a sequence, not by the manager

  struct Child {
    // Seconds from the start of a pass, with the child's own delay already included.
    float at = 0;
    std::shared_ptr<TweenCore> tween;
    std::function<void()> callback;
    // Set once the child has ended or its callback has fired in this pass; Rewind clears it.
    bool done = false;
  };
  bool isSequence = false;
  std::vector<Child> children;
  // Where Join places its tween.
  float lastStart = 0;
  int pass = 0;  // which loop of a sequence is playing

  // The expiry test must come first, because `targetObject` may only be dereferenced while the
  // weak pointer is alive. Cores without a target, such as sequences and delayed calls, are not
  // stopped by this.
  bool TargetGone() const { return hasTarget && (target.expired() || targetObject->IsDestroyed()); }

  // Total time over all loops: 0.5 s with 3 loops is 1.5. Endless loops give infinity, so the end
  // tests against elapsed time do not succeed.
  float LoopedDuration() const {
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return duration * static_cast<float>(std::max(loops, 1));
  }

  // Reads the start value on the first call only. Waiting until then lets a tween later in a
  // sequence start from where an earlier one left the object.
  void Begin() {
    if (started) return;
    started = true;
    switch (motion) {
      case Motion::None: break;
      case Motion::Float: startFloat = getFloat(); break;
      case Motion::Vec: startVec = getVec(); break;
      case Motion::PunchScale: startVec = targetObject->transform.localScale; break;
      case Motion::PunchPosition: startVec = targetObject->transform.localPosition; break;
      case Motion::Jump: startVec = targetObject->transform.Position(); break;
    }
  }

  // Sets the moved value at curve position `t`.
  void Apply(float t) {
    switch (motion) {
      case Motion::None: break;
      case Motion::Float: setFloat(startFloat + (endFloat - startFloat) * t); break;
      case Motion::Vec: setVec(Vec2::Lerp(startVec, endVec, t)); break;
      case Motion::PunchScale: targetObject->transform.localScale = startVec + shape * PunchCurve(t, waves, spring); break;
      case Motion::PunchPosition:
        targetObject->transform.localPosition = startVec + shape * PunchCurve(t, waves, spring);
        break;
      case Motion::Jump: {
        Vec2 v = Vec2::Lerp(startVec, endVec, t);
        // The absolute value turns each half wave into an arc above the straight path. With 2
        // arcs, t = 0.25 is the top of the first at full height and t = 0.5 touches the path
        // between them.
        v.y += spring * std::fabs(std::sin(t * static_cast<float>(std::max(waves, 1)) * kPi));
        targetObject->transform.SetPosition(v);
        break;
      }
    }
  }

  // Back to the start of a pass: every child runs again. Children keep their
  // start values (they began once), so a restarted pass replays the same motion.
  void Rewind() {
    pass = 0;
    finished = false;
    for (auto& c : children) {
      c.done = false;
      if (c.tween) c.tween->Rewind();
    }
  }

  // A sequence's children at `local` seconds into the current pass.
  void RunChildren(float local) {
    // Yoyo sequences play every second pass backwards: the tweens return through
    // their states, and callbacks fire on forward passes only.
    if (yoyo && pass % 2 == 1) {
      for (auto& c : children) {
        if (!c.tween || c.tween->killed || !c.tween->started) continue;
        auto& t = *c.tween;
        // Mirrors time within the pass, then clamps it to the child's span. In a 2 s sequence with
        // a 0.5 s child at 1, local 0.7 gives 2 - 0.7 - 1 = 0.3 into the child, while local 0.2
        // gives 0.8, held at its end state of 0.5. Children that have not begun are skipped above,
        // since they have no start value to return to.
        t.ApplyAt(std::clamp(duration - local - c.at, 0.0f, t.LoopedDuration()));
      }
      return;
    }
    for (auto& c : children) {
      if (c.done) continue;
      if (c.callback) {
        if (local >= c.at) {
          // Marked before the call, so a callback that completes the sequence does not fire itself
          // again in this pass.
          c.done = true;
          c.callback();
        }
        continue;
      }
      auto& t = *c.tween;
      if (local < c.at || t.killed) continue;
      // Only this child is dropped; the rest of the sequence plays on.
      if (t.TargetGone()) {
        t.killed = true;
        continue;
      }
      t.Begin();
      // Clamped so that a frame overshooting the child's end still lands on its final value.
      float lt = std::min(local - c.at, t.LoopedDuration());
      t.ApplyAt(lt);
      if (lt >= t.LoopedDuration()) {
        c.done = true;
        t.finished = true;
        if (t.onComplete) t.onComplete();
      }
    }
  }

  // Applies the state at `time` seconds since the tween began (after its delay).
  void ApplyAt(float time) {
    // With a 2 s pass, time 5 is pass index 2 at local 1. At the very end the division would name
    // a pass beyond the last, so the end is pinned to the last pass at full length.
    if (isSequence) {
      int index = duration > 0 ? static_cast<int>(time / duration) : 0;
      float local = duration > 0 ? time - static_cast<float>(index) * duration : 0;
      if (time >= LoopedDuration()) {
        index = std::max(loops, 1) - 1;
        local = duration;
      }
      // A frame that crosses into a later pass first ends the pass it left (its
      // last children and callbacks), then starts the next one from the top.
      while (pass < index) {
        RunChildren(duration);
        // Saved because Rewind resets `pass` to 0.
        const int next = pass + 1;
        Rewind();
        pass = next;
      }
      RunChildren(local);
      return;
    }
    if (motion == Motion::None) return;
    // With 0.5 s loops, time 1.2 is loop 2 at t = 0.4. A zero duration skips the division and goes
    // straight to t = 1.
    float loopTime = duration > 0 ? time : 0;
    int loopIndex = duration > 0 ? static_cast<int>(loopTime / duration) : 0;
    float t = duration > 0 ? (loopTime - loopIndex * duration) / duration : 1;
    // Without this the last instant would count as the start of another loop, at t = 0, and the
    // value would snap back.
    if (time >= LoopedDuration()) {
      loopIndex = std::max(loops, 1) - 1;
      t = 1;
    }
    // Mirrored before easing, so the way back retraces the same curve. An even number of yoyo
    // loops therefore ends on the start value.
    if (yoyo && (loopIndex % 2 == 1)) t = 1 - t;
    Apply(linearOnly ? t : Evaluate(ease, t));
  }
};

namespace {
// A null `target` makes a core that is tied to no object; a negative duration becomes 0.
std::shared_ptr<TweenCore> NewCore(GameObject* target, float duration) {
  auto c = std::make_shared<TweenCore>();
  if (target) {
    c->target = target->Ref();
    c->targetObject = target;
    c->hasTarget = true;
  }
  c->duration = std::max(0.0f, duration);
  return c;
}
}  // namespace

// The setters do nothing on an empty handle, so a chain of calls needs no null checks.
Tween& Tween::SetEase(Ease ease) {
  if (core) core->ease = ease;
  return *this;
}
// Replaces an earlier delay instead of adding to it. Set it before putting the tween in a
// sequence, because Insert folds it into the child's start time.
Tween& Tween::SetDelay(float seconds) {
  if (core) core->delayLeft = std::max(0.0f, seconds);
  return *this;
}
Tween& Tween::SetLoops(int loops, bool yoyo) {
  if (core) {
    core->loops = loops == 0 ? 1 : loops;
    core->yoyo = yoyo;
  }
  return *this;
}
// Only the manager reads this flag, so a tween inside a sequence follows the sequence's clock.
Tween& Tween::SetUpdate(bool realtime) {
  if (core) core->realtime = realtime;
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (core) core->onComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (core) core->onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::Insert(float at, Tween t) {
  if (!core || !core->isSequence || !t.core) return *this;
  t.core->nested = true;
  // The delay moves into the start time because RunChildren does not look at `delayLeft`:
  // inserting at 1 with a delay of 0.5 starts at 1.5. The child's loops and duration are also
  // measured here, so set them before inserting.
  float start = at + t.core->delayLeft;
  t.core->delayLeft = 0;
  core->children.push_back({start, t.core, {}, false});
  core->lastStart = start;
  core->duration = std::max(core->duration, start + t.core->LoopedDuration());
  return *this;
}

Tween& Tween::Append(Tween t) {
  if (!core) return *this;
  return Insert(core->duration, std::move(t));
}

// Insert moves `lastStart` by the joined tween's delay, so it is put back for further joins to
// line up with the same start. After a start at 1, joining with a 0.2 delay begins at 1.2, and the
// next join is again placed from 1.
Tween& Tween::Join(Tween t) {
  if (!core) return *this;
  float at = core->lastStart;
  Insert(at, std::move(t));
  core->lastStart = at;
  return *this;
}

// Adds no child, only length, so the next Append starts later while a Join still goes with the
// last tween.
Tween& Tween::AppendInterval(float seconds) {
  if (core && core->isSequence) core->duration += std::max(0.0f, seconds);
  return *this;
}

// Placed at the current end without lengthening the sequence; it still fires because the end of a
// pass counts as reached.
Tween& Tween::AppendCallback(std::function<void()> fn) {
  if (core && core->isSequence) core->children.push_back({core->duration, nullptr, std::move(fn), false});
  return *this;
}

// Takes effect when the flag is next tested; the manager drops the core at the end of its next
// update.
void Tween::Kill() {
  if (core) core->killed = true;
}

void Tween::Complete() {
  if (!core || core->killed || core->finished) return;
  core->Begin();
  core->delayLeft = 0;
  // ApplyAt converts time to a whole loop index, which infinity cannot give, so endless loops use
  // the length of one pass.
  float end = core->loops < 0 ? core->duration : core->LoopedDuration();
  core->ApplyAt(end);
  if (core->isSequence && core->loops < 0) {
    for (auto& c : core->children)
      if (!c.done && c.callback) c.callback();
  }
  // Set before the callback, so that calling Complete again from inside it returns at once.
  core->finished = true;
  if (core->onComplete) core->onComplete();
}

bool Tween::IsActive() const { return core && !core->killed && !core->finished; }
float Tween::Duration() const { return core ? core->duration : 0; }

Tween TweenManager::Add(std::shared_ptr<TweenCore> core) {
  tweens.push_back(core);
  return Tween(std::move(core));
}

// A sequence counts even during its pauses, and it answers for its nested children.
bool TweenManager::AnyMoving() const {
  for (const auto& t : tweens) {
    if (t->finished || t->killed || t->nested || t->loops < 0 || t->delayLeft > 0) continue;
    if (t->motion != Motion::None || t->isSequence) return true;
  }
  return false;
}

void TweenManager::Update(const Time& time) {
  // Counted up front, so tweens added by callbacks get their first step in the next update.
  const size_t n = tweens.size();
  for (size_t i = 0; i < n; ++i) {
    auto core = tweens[i];  // keep alive: callbacks may add tweens
    if (core->killed || core->finished || core->nested) continue;
    if (core->TargetGone()) {
      core->killed = true;
      continue;
    }
    float dt = core->realtime ? time.unscaledDeltaTime : time.deltaTime;
    if (core->delayLeft > 0) {
      core->delayLeft -= dt;
      if (core->delayLeft > 0) continue;
      // The time left over after the delay goes to the tween. With 0.01 s of delay left and a
      // 0.016 s frame, the tween begins 0.006 s in, so delays do not round up to whole frames.
      dt = -core->delayLeft;
      core->delayLeft = 0;
    }
    core->Begin();
    core->elapsed += dt;
    core->ApplyAt(core->elapsed);
    if (core->onUpdate) core->onUpdate();
    // Killing the tween from its own update callback suppresses completion. A zero duration passes
    // this test as soon as the delay is spent, which is how delayed calls fire.
    if (!core->killed && core->elapsed >= core->LoopedDuration()) {
      core->finished = true;
      if (core->onComplete) core->onComplete();
    }
  }
  // Removal waits until after the loop so that indices stay valid. Nested cores leave too, and
  // their sequence keeps them alive.
  tweens.erase(std::remove_if(tweens.begin(), tweens.end(), [](auto& c) { return c->killed || c->finished || c->nested; }),
               tweens.end());
}

void TweenManager::KillTarget(const GameObject* target, bool complete) {
  for (auto& c : tweens) {
    // Targetless cores must be skipped here, since their empty pointer would match a null
    // `target`.
    if (!c->hasTarget || c->killed || c->finished) continue;
    if (c->target.lock().get() != target) continue;
    if (complete)
      Tween(c).Complete();
    else
      c->killed = true;
  }
}

void TweenManager::KillAll() {
  // The flags are for handles still held elsewhere, which then report inactive.
  for (auto& c : tweens) c->killed = true;
  tweens.clear();
}

Tween TweenManager::To(GameObject* target, std::function<float()> from, std::function<void(float)> set, float to,
                       float duration) {
  auto c = NewCore(target, duration);
  c->motion = Motion::Float;
  c->getFloat = std::move(from);
  c->setFloat = std::move(set);
  c->endFloat = to;
  return Add(std::move(c));
}

Tween TweenManager::ToVec(GameObject* target, std::function<Vec2()> from, std::function<void(Vec2)> set, Vec2 to,
                          float duration) {
  auto c = NewCore(target, duration);
  c->motion = Motion::Vec;
  c->getVec = std::move(from);
  c->setVec = std::move(set);
  c->endVec = to;
  return Add(std::move(c));
}

// Reads and writes the world position, so the path stays fixed in the world even if the parent
// moves meanwhile.
Tween TweenManager::Move(GameObject& o, Vec2 to, float duration) {
  GameObject* p = &o;
  return ToVec(p, [p] { return p->transform.Position(); }, [p](Vec2 v) { p->transform.SetPosition(v); }, to, duration);
}

Tween TweenManager::LocalMove(GameObject& o, Vec2 to, float duration) {
  GameObject* p = &o;
  return ToVec(p, [p] { return p->transform.localPosition; }, [p](Vec2 v) { p->transform.localPosition = v; }, to,
               duration);
}

Tween TweenManager::Scale(GameObject& o, Vec2 to, float duration) {
  GameObject* p = &o;
  return ToVec(p, [p] { return p->transform.localScale; }, [p](Vec2 v) { p->transform.localScale = v; }, to, duration);
}

// Interpolates the plain number and does not look for the shortest turn: from 350 to 10 it goes
// back through 340 degrees.
Tween TweenManager::Rotate(GameObject& o, float degrees, float duration) {
  GameObject* p = &o;
  return To(p, [p] { return p->transform.localRotation; }, [p](float v) { p->transform.localRotation = v; }, degrees,
            duration);
}

// `punch` is an offset added to the scale read at the start: from 1 with punch 0.2 and the default
// vibrato and elasticity, the first peak is 1 + 0.2 * 0.95 = 1.19.
Tween TweenManager::PunchScale(GameObject& o, Vec2 punch, float duration, int vibrato, float elasticity) {
  auto c = NewCore(&o, duration);
  c->linearOnly = true;
  c->motion = Motion::PunchScale;
  c->shape = punch;
  c->waves = vibrato;
  c->spring = elasticity;
  return Add(std::move(c));
}

Tween TweenManager::PunchPosition(GameObject& o, Vec2 punch, float duration, int vibrato, float elasticity) {
  auto c = NewCore(&o, duration);
  c->linearOnly = true;
  c->motion = Motion::PunchPosition;
  c->shape = punch;
  c->waves = vibrato;
  c->spring = elasticity;
  return Add(std::move(c));
}

// `to` is a world position, and the arcs rise along world y, all to the same height.
Tween TweenManager::Jump(GameObject& o, Vec2 to, float power, int jumps, float duration) {
  auto c = NewCore(&o, duration);
  c->linearOnly = true;
  c->motion = Motion::Jump;
  c->endVec = to;
  c->waves = jumps;
  c->spring = power;
  return Add(std::move(c));
}

// Joins the manager at once with zero length, so fill it before the next update; an empty sequence
// finishes on its first one.
Tween TweenManager::Sequence() {
  auto c = NewCore(nullptr, 0);
  c->isSequence = true;
  return Add(c);
}

// No object's destruction cancels the call; kill the returned handle for that. A delay of 0 still
// waits for the manager's update instead of calling `fn` here.
Tween TweenManager::DelayedCall(float delay, std::function<void()> fn, bool realtime) {
  auto c = NewCore(nullptr, 0);
  c->delayLeft = std::max(0.0f, delay);
  c->realtime = realtime;
  c->onComplete = std::move(fn);
  return Add(c);
}

}  // namespace engine
