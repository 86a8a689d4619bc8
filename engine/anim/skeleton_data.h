// The shape and the animations of a part-based skeleton, as loaded from a JSON
// file in content/anim/. Parts are pictures with a setup pose, drawn back to
// front in `order`; a part may hang from another so it follows its motion.
// Animations are per-part keyframe timelines: rotation and translation are
// added to the setup pose, scale multiplies it, alpha and the picture replace
// it. Skins swap pictures by name (one skeleton, many looks).
//
//   {"parts": [{"name": "body", "sprite": "cats/body", "size": [1.2, 1], "pivot": [0.5, 0],
//               "position": [0, 0], "rotation": 0, "scale": [1, 1], "order": 0, "parent": ""}],
//    "animations": {"animation": {"duration": 1.0, "timelines": [
//        {"part": "tail", "rotate": [[0, 0], [0.5, 15], [1, 0]]},
//        {"part": "head", "translate": [[0, 0, 0], [0.5, 0, 0.05]], "stepped": false},
//        {"part": "head", "scale": [[0, 1, 1], [0.5, 1.05, 0.95]]},
//        {"part": "fish", "alpha": [[0, 0], [0.6, 1]]},
//        {"part": "eyes", "sprite": [[0, "cats/eyes"], [0.9, "cats/eyes_shut"]]}]}},
//    "skins": {"orange": {"cats/body": "cats/body_orange"}}}
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/result.h"

namespace engine {

class Resources;

struct SkeletonPart {
  std::string name;
  std::string parent;  // empty: hangs from the skeleton's object
  std::string sprite;
  Vec2 size{1, 1};     // world units
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{};
  float rotation = 0;  // degrees
  Vec2 scale{1, 1};
  Color color{};
  int order = 0;
};

enum class TimelineKind { Rotate, Translate, Scale, Alpha, Sprite };

struct SkeletonTimeline {
  int part = 0;  // index into SkeletonData::parts
  TimelineKind kind = TimelineKind::Rotate;
  bool stepped = false;             // hold each key until the next instead of blending
  std::vector<float> times;         // seconds, ascending
  std::vector<Vec2> values;         // rotate and alpha use x
  std::vector<std::string> sprites; // sprite timelines

  // The value at `time` (clamped to the first and last keys).
  Vec2 Value(float time) const;
  // The key index in effect at `time` (for sprite timelines).
  size_t KeyAt(float time) const;
  // Value and KeyAt searching from `key`, the key found last time, which they update:
  // a player's time mostly moves on by a little, so the key is found in a step or two.
  Vec2 ValueFrom(float time, uint32_t& key) const;
  size_t KeyFrom(float time, uint32_t& key) const;
};

// Inline: a skeleton evaluates every timeline it plays on every frame.
inline size_t SkeletonTimeline::KeyFrom(float time, uint32_t& key) const {
  const size_t n = times.size();
  if (n == 0) return 0;
  // The same key as KeyAt: the last whose time is not after `time` (the first when all are).
  size_t k = key < n ? key : 0;
  if (time < times[k])
    while (k > 0 && time < times[k]) --k;
  else
    while (k + 1 < n && !(time < times[k + 1])) ++k;
  key = static_cast<uint32_t>(k);
  return k;
}

inline Vec2 SkeletonTimeline::ValueFrom(float time, uint32_t& key) const {
  if (times.empty()) return {};
  size_t i = KeyFrom(time, key);
  if (stepped || time <= times.front() || i + 1 >= times.size()) return values[i];
  float span = times[i + 1] - times[i];
  float f = span > 0 ? (time - times[i]) / span : 1;
  return Vec2::Lerp(values[i], values[i + 1], f);
}

struct SkeletonClip {
  std::string name;
  float duration = 0;
  std::vector<SkeletonTimeline> timelines;
};

class SkeletonData {
 public:
  std::vector<SkeletonPart> parts;  // sorted by order, back to front
  std::vector<SkeletonClip> animations;
  std::map<std::string, std::map<std::string, std::string>, std::less<>> skins;

  const SkeletonClip* FindAnimation(std::string_view name) const;
  // The index of part `name`, or -1.
  int FindPart(std::string_view name) const;

  // Reads skeleton JSON; an error names what is wrong.
  static Result<SkeletonData> Parse(std::string_view json);
  // The skeleton in resource `name`, shared while anyone holds it; null when missing or invalid (logged).
  static std::shared_ptr<const SkeletonData> Load(const Resources& resources, const std::string& name);
};

}  // namespace engine
