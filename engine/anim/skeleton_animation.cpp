#include "engine/anim/skeleton_animation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/skeleton_data.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {
const std::string kNoName;

// The next track time at which `e` reaches an end of its range.
float NextEnd(const TrackEntry& e) {
  float d = e.Duration();
  if (d <= 0) return e.trackTime;
  if (!e.loop) return d;
  return d * (std::floor(e.trackTime / d) + 1);
}
}  // namespace

const std::string& TrackEntry::AnimationName() const { return clip ? clip->name : kNoName; }

float TrackEntry::AnimationTime() const {
  float d = Duration();
  if (d <= 0) return animationStart;
  if (loop) {
    float t = std::fmod(trackTime, d);
    if (t < 0) t += d;
    return animationStart + t;
  }
  return animationStart + std::clamp(trackTime, 0.0f, d);
}

void SkeletonAnimation::Awake() {
  if (!data && !skeletonName.empty())
    LoadSkeleton(skeletonName);
  else if (data && partObjects.empty())
    BuildParts();
}

void SkeletonAnimation::OnEnable() { Apply(); }

void SkeletonAnimation::Update() { Advance(engine().time.deltaTime); }

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> d) {
  // The same data again (a cat redrawn on its spot) restarts it without rebuilding its parts.
  bool same = d == data && !partObjects.empty();
  data = std::move(d);
  ClearTracks();
  if (same)
    Apply();
  else
    BuildParts();
}

bool SkeletonAnimation::LoadSkeleton(const std::string& name) {
  auto d = SkeletonData::Load(engine().resources, name);
  if (!d) return false;
  skeletonName = name;
  SetSkeletonData(std::move(d));
  return true;
}

void SkeletonAnimation::Initialize() {
  ClearTracks();
  if (data && partObjects.empty()) BuildParts();
  Apply();
}

void SkeletonAnimation::BuildParts() {
  for (auto& ref : partObjects)
    if (auto o = ref.lock(); o && !o->IsDestroyed()) {
      o->SetActive(false);
      o->scene().Destroy(o.get());
    }
  partObjects.clear();
  parts.clear();
  setupPose.clear();
  shownValid = false;
  anyHandedOut = false;
  if (!data) return;
  // Created back to front: parts of equal layer and order draw in creation order.
  for (const SkeletonPart& p : data->parts) {
    GameObject* parent = &gameObject();
    if (!p.parent.empty()) parent = partObjects[static_cast<size_t>(data->FindPart(p.parent))].lock().get();
    GameObject* o = gameObject().scene().CreateObject(p.name, parent);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->size = p.size;
    r->pivot = p.pivot;
    partObjects.push_back(o->Ref());
    parts.push_back({o, r, nullptr, std::numeric_limits<float>::quiet_NaN(), false});
    setupPose.push_back({p.position, p.scale, p.rotation, p.color.a, &p.sprite});
  }
  Apply();
}

std::shared_ptr<TrackEntry> SkeletonAnimation::MakeEntry(int track, const std::string& name, bool loop) {
  const SkeletonClip* clip = data ? data->FindAnimation(name) : nullptr;
  if (!clip || track < 0) {
    Debug::LogWarning("animation not found: " + name);
    return nullptr;
  }
  auto e = std::make_shared<TrackEntry>();
  e->data = data;
  e->clip = clip;
  e->track = track;
  e->loop = loop;
  e->animationEnd = clip->duration;
  return e;
}

SkeletonAnimation::Track& SkeletonAnimation::TrackAt(int track) {
  if (static_cast<size_t>(track) >= tracks.size()) tracks.resize(static_cast<size_t>(track) + 1);
  return tracks[static_cast<size_t>(track)];
}

void SkeletonAnimation::Begin(Track& t, std::shared_ptr<TrackEntry> entry, float leftover) {
  t.current = std::move(entry);
  t.current->trackTime = leftover;
  t.current->started = true;
  t.emptyTime = 0;
  Notify(t.current, Note::Start);
}

std::shared_ptr<TrackEntry> SkeletonAnimation::StartEntry(int track, const std::string& name, bool loop) {
  auto e = MakeEntry(track, name, loop);
  if (!e) return nullptr;
  Track& t = TrackAt(track);
  t.queue.clear();
  if (t.current) Notify(t.current, Note::End);
  Begin(TrackAt(track), e, 0);
  if (!flushing) FlushNotes();
  return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
  auto e = StartEntry(track, name, loop);
  if (e) Apply();
  return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimationRange(int track, const std::string& name, float from,
                                                                 float to, bool loop) {
  // Listeners see the entry before its range is set, as with SetAnimation; the parts are posed once, after.
  auto e = StartEntry(track, name, loop);
  if (!e) return nullptr;
  float d = e->clip->duration;
  e->animationStart = std::clamp(std::min(from, to), 0.0f, d);
  e->animationEnd = std::clamp(std::max(from, to), 0.0f, d);
  Apply();
  return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop,
                                                            float delay) {
  auto e = MakeEntry(track, name, loop);
  if (!e) return nullptr;
  Track& t = TrackAt(track);
  const TrackEntry* last = !t.queue.empty() ? t.queue.back().get() : t.current.get();
  if (!last) {
    if (delay <= 0) {
      Begin(t, e, 0);
      if (!flushing) FlushNotes();
      Apply();
      return e;
    }
    e->delay = delay;
    t.emptyTime = 0;
  } else {
    // A queued entry has not begun: its own end is one range away.
    float end = last == t.current.get() ? NextEnd(*last) : (last->Duration() > 0 ? last->Duration() : 0);
    e->delay = std::max(0.0f, end + delay);
  }
  t.queue.push_back(e);
  return e;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::GetCurrent(int track) const {
  if (track < 0 || static_cast<size_t>(track) >= tracks.size()) return nullptr;
  return tracks[static_cast<size_t>(track)].current;
}

void SkeletonAnimation::ClearTrack(int track) {
  if (track < 0 || static_cast<size_t>(track) >= tracks.size()) return;
  Track& t = tracks[static_cast<size_t>(track)];
  t.queue.clear();
  t.emptyTime = 0;
  if (auto old = std::move(t.current)) Notify(old, Note::End);
  if (!flushing) FlushNotes();
}

void SkeletonAnimation::ClearTracks() {
  for (size_t i = 0; i < tracks.size(); ++i) ClearTrack(static_cast<int>(i));
}

void SkeletonAnimation::SetSkin(const std::string& name) {
  skin = name;
  for (PartBinding& b : parts) b.source = nullptr;
  Apply();
}

void SkeletonAnimation::SetVisible(bool v) {
  visible = v;
  Apply();
}

void SkeletonAnimation::Notify(const std::shared_ptr<TrackEntry>& entry, Note note) { pending.push_back({entry, note}); }

void SkeletonAnimation::FlushNotes() {
  flushing = true;
  // Listeners may set animations, which adds notes: keep going until none are left.
  for (size_t i = 0; i < pending.size(); ++i) {
    // Moved out: listeners may add notes, which can move the list.
    Pending p = std::move(pending[i]);
    TrackEntry& e = *p.entry;
    switch (p.note) {
      case Note::Start:
        if (e.onStart) e.onStart(e);
        onStart.Invoke(e);
        break;
      case Note::Complete:
        if (e.onComplete) e.onComplete(e);
        onComplete.Invoke(e);
        break;
      case Note::End:
        if (e.onEnd) e.onEnd(e);
        onEnd.Invoke(e);
        break;
    }
  }
  pending.clear();
  flushing = false;
}

void SkeletonAnimation::Advance(float seconds) {
  float delta = seconds * timeScale;
  bool outer = !flushing;
  flushing = true;  // notes wait until every track has moved
  for (Track& t : tracks) {
    if (!t.current) {
      if (t.queue.empty()) continue;
      t.emptyTime += delta;
      if (t.emptyTime < t.queue.front()->delay) continue;
      auto next = t.queue.front();
      t.queue.erase(t.queue.begin());
      Begin(t, next, t.emptyTime - next->delay);
      continue;
    }
    TrackEntry& e = *t.current;
    float d = delta * e.timeScale;
    float before = e.trackTime;
    e.trackTime += d;
    float dur = e.Duration();
    if (dur <= 0) {
      if (!e.completedOnce) {
        e.completedOnce = true;
        Notify(t.current, Note::Complete);
      }
    } else if (e.loop) {
      if (d > 0) {
        // One completion per loop end passed; a huge step is capped rather than flooding listeners.
        long from = static_cast<long>(std::floor(before / dur)), to = static_cast<long>(std::floor(e.trackTime / dur));
        for (long k = from; k < to && k < from + 100; ++k) Notify(t.current, Note::Complete);
      }
    } else if (before < dur && e.trackTime >= dur) {
      e.completedOnce = true;
      Notify(t.current, Note::Complete);
    }
    while (!t.queue.empty() && t.current->trackTime >= t.queue.front()->delay) {
      auto next = t.queue.front();
      t.queue.erase(t.queue.begin());
      float leftover = t.current->trackTime - next->delay;
      Notify(t.current, Note::End);
      Begin(t, next, leftover);
    }
  }
  if (outer) {
    if (pending.empty())
      flushing = false;
    else
      FlushNotes();
  }
  Apply();
}

void SkeletonAnimation::Apply() {
  if (!data || parts.size() != data->parts.size() || setupPose.size() != parts.size()) return;
  const Shown now{color, sortingLayer, sortingOrder, visible};
  // Parts of an inactive object draw nothing, nor do they take part in input; OnEnable
  // poses them once the object is active again.
  if (enabled() && !isActiveAndEnabled() && shownValid && !anyHandedOut) return;
  // Hidden parts draw nothing: while no renderer state changes and no part was handed
  // out, posing them waits until the skeleton is shown again (SetVisible applies).
  if (!visible && shownValid && !anyHandedOut && shown == now) return;
  const size_t n = data->parts.size();
  // Setup pose, then each track in index order overrides what it animates.
  pose.assign(setupPose.begin(), setupPose.end());
  Pose* const posed = pose.data();
  const Pose* const setupOf = setupPose.data();
  for (Track& t : tracks) {
    if (!t.current || !t.current->clip) continue;
    const SkeletonClip& clip = *t.current->clip;
    float time = t.current->AnimationTime();
    if (t.keys.size() != clip.timelines.size()) t.keys.assign(clip.timelines.size(), 0);
    uint32_t* key = t.keys.data();
    for (const SkeletonTimeline& tl : clip.timelines) {
      Pose& ps = posed[tl.part];
      const Pose& setup = setupOf[tl.part];  // the part's setup values, in a denser list than the parts
      uint32_t& k = *key++;
      switch (tl.kind) {
        case TimelineKind::Rotate: ps.rotation = setup.rotation + tl.ValueFrom(time, k).x; break;
        case TimelineKind::Translate: ps.position = setup.position + tl.ValueFrom(time, k); break;
        case TimelineKind::Scale: ps.scale = Vec2::Scale(setup.scale, tl.ValueFrom(time, k)); break;
        case TimelineKind::Alpha: ps.alpha = tl.ValueFrom(time, k).x; break;
        case TimelineKind::Sprite: ps.sprite = &tl.sprites[tl.KeyFrom(time, k)]; break;
      }
    }
  }
  // Tint, sorting and visibility reach the renderers only when they change.
  const bool sharedChanged = !(shown == now);
  shown = now;
  shownValid = true;
  const std::map<std::string, std::string>* swaps = nullptr;
  bool swapsFound = false;
  for (size_t i = 0; i < n; ++i) {
    // A part destroyed from outside is skipped; checking the reference takes no count.
    if (partObjects[i].expired()) continue;
    PartBinding& b = parts[i];
    GameObject* o = b.object;
    if (o->IsDestroyed()) continue;
    const Pose& ps = pose[i];
    o->transform.localPosition = ps.position;
    o->transform.localRotation = ps.rotation;
    o->transform.localScale = ps.scale;
    SpriteRenderer* r = b.renderer;
    // The skin's swap and the name are looked up only when the posed picture changes.
    if (ps.sprite != b.source) {
      const std::string* sprite = ps.sprite;
      if (!swapsFound && !skin.empty())
        if (auto it = data->skins.find(skin); it != data->skins.end()) swaps = &it->second;
      swapsFound = true;
      if (swaps)
        if (auto it = swaps->find(*sprite); it != swaps->end()) sprite = &it->second;
      if (r->sprite != *sprite) r->sprite = *sprite;
      b.source = ps.sprite;
    }
    // NaN never equals itself, so a fresh binding is written.
    if (!sharedChanged && !b.handedOut && ps.alpha == b.alpha) continue;
    b.alpha = ps.alpha;
    const SkeletonPart& p = data->parts[i];
    r->color = {color.r * p.color.r, color.g * p.color.g, color.b * p.color.b, color.a * ps.alpha};
    r->sortingLayer = sortingLayer;
    r->sortingOrder = sortingOrder;
    r->SetEnabled(visible);
  }
}

GameObject* SkeletonAnimation::Part(const std::string& name) const {
  int i = data ? data->FindPart(name) : -1;
  if (i < 0 || static_cast<size_t>(i) >= partObjects.size()) return nullptr;
  if (static_cast<size_t>(i) < parts.size()) parts[static_cast<size_t>(i)].handedOut = anyHandedOut = true;
  auto o = partObjects[static_cast<size_t>(i)].lock();
  return o && !o->IsDestroyed() ? o.get() : nullptr;
}

SpriteRenderer* SkeletonAnimation::PartRenderer(const std::string& name) const {
  GameObject* o = Part(name);
  return o ? o->GetComponent<SpriteRenderer>() : nullptr;
}

}  // namespace engine
