// Plays a part-based skeleton on its object. Each part becomes a child object
// with a SpriteRenderer, created back to front so parts of one skeleton draw in
// their own order at the skeleton's sorting layer and order. Animations play on
// numbered tracks (0 is the main one; higher tracks override what they animate),
// advanced in Update by the scaled frame time x `timeScale` x the entry's own
// timeScale. A track entry can play the whole animation or a range of it, once
// or looping; entries can be queued to follow one another.
//
// Callbacks: onStart when an entry begins, onComplete each time it reaches its
// end (every loop), onEnd when it is replaced or cleared. They run after the
// frame's time has been applied to every track, so a listener may set new
// animations; the new pose is shown in the same frame.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/callback_list.h"

namespace engine {

class SkeletonData;
struct SkeletonClip;
class SpriteRenderer;

class TrackEntry {
 public:
  const std::string& AnimationName() const;
  int TrackIndex() const { return track; }

  bool loop = false;
  float trackTime = 0;       // seconds played since the entry began (may be set to jump)
  float timeScale = 1;
  float animationStart = 0;  // the played range of the animation, seconds
  float animationEnd = 0;
  float delay = 0;           // queued entries: the previous entry's track time at which this one begins

  std::function<void(TrackEntry&)> onStart;
  std::function<void(TrackEntry&)> onComplete;
  std::function<void(TrackEntry&)> onEnd;

  // The length of the played range.
  float Duration() const { return animationEnd - animationStart; }
  // The animation's own time shown now: looping entries wrap within the range, others hold at its ends.
  float AnimationTime() const;
  // True once a non-looping entry has played to its end.
  bool IsComplete() const { return !loop && trackTime >= Duration(); }

 private:
  friend class SkeletonAnimation;
  // Holds the data `clip` lives in: an entry outlives a skeleton's change of data (its
  // end is told after the change, and callers keep entries).
  std::shared_ptr<const SkeletonData> data;
  const SkeletonClip* clip = nullptr;
  int track = 0;
  bool started = false;
  bool completedOnce = false;
};

class SkeletonAnimation : public Component {
 public:
  std::string skeletonName;  // resource to load at Awake when no data was given
  float timeScale = 1;
  Color color{};             // tint and alpha of the whole skeleton
  int sortingLayer = 0;
  int sortingOrder = 0;

  // Listeners for every track's entries (besides each entry's own callbacks).
  CallbackList<TrackEntry&> onStart;
  CallbackList<TrackEntry&> onComplete;
  CallbackList<TrackEntry&> onEnd;

  void Awake() override;
  // Poses the parts: while the object was inactive, posing waited for this.
  void OnEnable() override;
  void Update() override;

  // Uses `data` with every track cleared and the parts in their setup pose (rebuilt when the data changes).
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
  // Loads resource `name` and uses it; false when it is missing or invalid.
  bool LoadSkeleton(const std::string& name);
  const std::shared_ptr<const SkeletonData>& Data() const { return data; }
  // Back to the setup pose with every track cleared.
  void Initialize();

  // Plays `name` now on `track`, replacing what it played and what was queued; null when unknown (logged).
  std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
  // Plays seconds `from` to `to` of `name` (clamped to the animation), looping or once.
  std::shared_ptr<TrackEntry> SetAnimationRange(int track, const std::string& name, float from, float to, bool loop);
  // Queues `name` after the last entry of `track`: it begins at that entry's next end plus
  // `delay` seconds (delay <= 0 counts back from that end). On an empty track it plays after `delay`.
  std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
  // The entry playing on `track`, or null.
  std::shared_ptr<TrackEntry> GetCurrent(int track) const;
  void ClearTrack(int track);
  void ClearTracks();

  // Swaps pictures by the skin `name` of the data ("" for none).
  void SetSkin(const std::string& name);
  const std::string& Skin() const { return skin; }
  // Shows or hides every part's renderer (the animation keeps running; a hidden skeleton
  // poses its parts again when it is shown, or on every Apply once a part was handed out).
  void SetVisible(bool visible);
  bool IsVisible() const { return visible; }

  // Advances every track by `seconds` (already scaled by the caller) and applies the pose.
  void Advance(float seconds);
  // Poses the parts from the tracks' current times now. Parts that nothing can see wait:
  // those of an inactive object (posed when it is enabled again) and hidden ones (posed
  // when shown), unless a part was handed out.
  void Apply();

  // The object of part `name`, or null. A part handed out is posed in full on every
  // Apply from then on, so what a caller changes on it is put back as before.
  GameObject* Part(const std::string& name) const;
  SpriteRenderer* PartRenderer(const std::string& name) const;

 private:
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::vector<std::shared_ptr<TrackEntry>> queue;
    float emptyTime = 0;  // time spent empty, for entries queued on an empty track
    std::vector<uint32_t> keys;  // per timeline of the current clip, the key found last (a search hint)
  };
  enum class Note { Start, Complete, End };
  struct Pending {
    std::shared_ptr<TrackEntry> entry;
    Note note;
  };
  std::shared_ptr<TrackEntry> MakeEntry(int track, const std::string& name, bool loop);
  // SetAnimation without posing the parts.
  std::shared_ptr<TrackEntry> StartEntry(int track, const std::string& name, bool loop);
  Track& TrackAt(int track);
  void BuildParts();
  void Begin(Track& t, std::shared_ptr<TrackEntry> entry, float leftover);
  void Notify(const std::shared_ptr<TrackEntry>& entry, Note note);
  void FlushNotes();

  // One part's pose while a frame is applied; the buffer is kept to spare allocations.
  struct Pose {
    Vec2 position, scale;
    float rotation, alpha;
    const std::string* sprite;
  };
  std::vector<Pose> pose;
  std::vector<Pose> setupPose;  // of `data`, made when the parts are built
  std::shared_ptr<const SkeletonData> data;
  std::vector<Track> tracks;
  std::vector<std::weak_ptr<GameObject>> partObjects;
  // Each part's object and renderer, resolved when the parts are built, the picture
  // name last posed on it (null: pose it afresh) and the alpha last written (NaN:
  // write its renderer afresh). Renderers are written only when what they show
  // changes, unless the part was handed out (then on every Apply).
  struct PartBinding {
    GameObject* object;
    SpriteRenderer* renderer;
    const std::string* source;
    float alpha;
    bool handedOut;
  };
  mutable std::vector<PartBinding> parts;  // Part() marks what it hands out
  mutable bool anyHandedOut = false;
  // The skeleton-wide renderer state last written to every part; valid once every
  // part of the current data has been written.
  struct Shown {
    Color color;
    int sortingLayer, sortingOrder;
    bool visible;
    bool operator==(const Shown&) const = default;
  };
  Shown shown{};
  bool shownValid = false;
  std::vector<Pending> pending;
  std::string skin;
  bool visible = true;
  bool flushing = false;
};

}  // namespace engine
