/*
 * Turns skeleton JSON into the parts, clips and skins that SkeletonAnimation plays, and shares
 * each loaded skeleton between its users. Load looks in a cache, then reads the text and hands it
 * to Parse, which reads parts first, then animations, then skins. That order matters: a timeline
 * stores its part as an index, so the part list must be complete and sorted before any timeline is
 * read. The small readers throw on bad input and Parse turns the throw into an Error, so callers
 * get either a whole skeleton or a message. At play time the lookups find clips, parts and keys in
 * the finished data.
 */
#include "engine/anim/skeleton_data.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/resources.h"

namespace engine {
namespace {
using nlohmann::json;

// Thrown by the readers below and caught in Parse, which returns its message as the Error. It has
// no standard base class, so code that calls a reader outside Parse needs its own catch.
struct Bad {
  std::string message;
};

float Num(const json& j, const std::string& what) {
  if (!j.is_number()) throw Bad{what + " must be a number"};
  return j.get<float>();
}

// An absent key gives `fallback`, but a present one must be exactly two numbers: [4] or [4, 5, 6]
// throws.
Vec2 Pair(const json& j, const std::string& key, Vec2 fallback) {
  if (!j.contains(key)) return fallback;
  const json& v = j[key];
  if (!v.is_array() || v.size() != 2) throw Bad{key + " must be [x, y]"};
  return {Num(v[0], key), Num(v[1], key)};
}

std::string Str(const json& j, const std::string& key, std::string fallback = {}) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_string()) throw Bad{key + " must be a string"};
  return j[key].get<std::string>();
}

// Only the name is required. Each other key that is absent leaves the SkeletonPart default in
// place, as the defaults are passed as fallbacks.
SkeletonPart ReadPart(const json& j) {
  if (!j.is_object()) throw Bad{"a part must be an object"};
  SkeletonPart p;
  p.name = Str(j, "name");
  if (p.name.empty()) throw Bad{"a part needs a name"};
  p.parent = Str(j, "parent");
  p.sprite = Str(j, "sprite");
  p.size = Pair(j, "size", p.size);
  p.pivot = Pair(j, "pivot", p.pivot);
  p.position = Pair(j, "position", p.position);
  p.scale = Pair(j, "scale", p.scale);
  if (j.contains("rotation")) p.rotation = Num(j["rotation"], "rotation");
  // A fraction is cut toward zero, so an order of 1.9 sorts as 1.
  if (j.contains("order")) p.order = static_cast<int>(Num(j["order"], "order"));
  if (j.contains("alpha")) p.color.a = Num(j["alpha"], "alpha");
  return p;
}

SkeletonTimeline ReadTimeline(const json& j, const SkeletonData& data) {
  if (!j.is_object()) throw Bad{"a timeline must be an object"};
  SkeletonTimeline t;
  std::string part = Str(j, "part");
  t.part = data.FindPart(part);
  if (t.part < 0) throw Bad{"unknown part " + part};
  static const std::pair<const char*, TimelineKind> kinds[] = {{"rotate", TimelineKind::Rotate},
                                                               {"translate", TimelineKind::Translate},
                                                               {"scale", TimelineKind::Scale},
                                                               {"alpha", TimelineKind::Alpha},
                                                               {"sprite", TimelineKind::Sprite}};
  const json* keys = nullptr;
  // Runs through all the kinds even after a match, so that a second property in the same timeline
  // is rejected.
  for (auto& [name, kind] : kinds)
    if (j.contains(name)) {
      if (keys) throw Bad{"a timeline animates one property"};
      keys = &j[name];
      t.kind = kind;
    }
  if (!keys || !keys->is_array() || keys->empty()) throw Bad{"timeline of " + part + " has no keys"};
  // Picture names can't be blended, so sprite timelines are stepped whatever the JSON says. A
  // "stepped" that isn't a boolean counts as false instead of being an error.
  t.stepped = t.kind == TimelineKind::Sprite || (j.contains("stepped") && j["stepped"].is_boolean() && j["stepped"].get<bool>());
  // Key length including the time: [0.5, 10, 20] for translate and scale, [0.5, 90] for the rest.
  size_t width = t.kind == TimelineKind::Translate || t.kind == TimelineKind::Scale ? 3 : 2;
  for (const json& k : *keys) {
    if (!k.is_array() || k.size() != width) throw Bad{"bad key in timeline of " + part};
    float time = Num(k[0], "key time");
    // Equal times pass, which allows a jump at one instant; KeyAt's binary search relies on the
    // order.
    if (!t.times.empty() && time < t.times.back()) throw Bad{"key times of " + part + " must ascend"};
    t.times.push_back(time);
    if (t.kind == TimelineKind::Sprite) {
      if (!k[1].is_string()) throw Bad{"sprite keys name a picture"};
      t.sprites.push_back(k[1].get<std::string>());
      // A filler that keeps `values` as long as `times`, so one key index fits both lists and
      // `sprites`.
      t.values.push_back({});
    } else if (width == 3) {
      t.values.push_back({Num(k[1], "key value"), Num(k[2], "key value")});
    } else {
      t.values.push_back({Num(k[1], "key value"), 0});
    }
  }
  return t;
}

}  // namespace

// Index of the last key at or before `time`, or 0 when `time` is before the first key. With times
// 0, 0.5, 0.5, 1, asking for 0.5 gives 2, the later of the equal keys.
size_t SkeletonTimeline::KeyAt(float time) const {
  auto it = std::upper_bound(times.begin(), times.end(), time);
  return it == times.begin() ? 0 : static_cast<size_t>(it - times.begin() - 1);
}

// Finds the key by a full search and passes it on as the starting hint; SkeletonAnimation::Apply
// instead keeps a hint per timeline from one call to the next.
Vec2 SkeletonTimeline::Value(float time) const {
  auto key = static_cast<uint32_t>(KeyAt(time));
  return ValueFrom(time, key);
}

// The pointer leads into `animations`, so it holds only while this data lives and that list is
// unchanged; track entries keep the data alive for this reason.
const SkeletonClip* SkeletonData::FindAnimation(std::string_view name) const {
  for (auto& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

int SkeletonData::FindPart(std::string_view name) const {
  for (size_t i = 0; i < parts.size(); ++i)
    if (parts[i].name == name) return static_cast<int>(i);
  return -1;
}

Result<SkeletonData> SkeletonData::Parse(std::string_view text) {
  // With exceptions turned off, malformed text comes back as a discarded value, tested on the next
  // line.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return Error{"skeleton is not a JSON object"};
  try {
    SkeletonData data;
    if (!root.contains("parts") || !root["parts"].is_array()) throw Bad{"skeleton has no parts"};
    for (const json& p : root["parts"]) data.parts.push_back(ReadPart(p));
    // Part indices are final after this sort. Being stable, it keeps parts of equal order as the
    // JSON lists them.
    std::stable_sort(data.parts.begin(), data.parts.end(),
                     [](const SkeletonPart& a, const SkeletonPart& b) { return a.order < b.order; });
    for (size_t i = 0; i < data.parts.size(); ++i) {
      const SkeletonPart& p = data.parts[i];
      // FindPart returns the first match, so a repeated name shows up as a different index: with
      // "arm" at 1 and 4, the check at 4 finds 1.
      if (data.FindPart(p.name) != static_cast<int>(i)) throw Bad{"two parts are named " + p.name};
      // A parent must come first so that building the parts in order finds it.
      if (!p.parent.empty() && (data.FindPart(p.parent) < 0 || data.FindPart(p.parent) > static_cast<int>(i)))
        throw Bad{"part " + p.name + " hangs from " + p.parent + ", which must be drawn before it"};
    }
    if (root.contains("animations")) {
      if (!root["animations"].is_object()) throw Bad{"animations must be an object"};
      for (auto& [name, a] : root["animations"].items()) {
        if (!a.is_object()) throw Bad{"animation " + name + " must be an object"};
        SkeletonClip clip;
        clip.name = name;
        float last = 0;
        if (a.contains("timelines")) {
          if (!a["timelines"].is_array()) throw Bad{"timelines of " + name + " must be a list"};
          for (const json& t : a["timelines"]) {
            clip.timelines.push_back(ReadTimeline(t, data));
            // ReadTimeline rejects empty key lists and descending times, so back() exists and is
            // the timeline's latest key.
            last = std::max(last, clip.timelines.back().times.back());
          }
        }
        // A given duration wins even if keys lie beyond it. Otherwise the latest key of all
        // timelines decides: ends at 0.3 and 0.8 give 0.8, and no timelines give 0.
        clip.duration = a.contains("duration") ? Num(a["duration"], "duration") : last;
        if (clip.duration < 0) throw Bad{"duration of " + name + " is negative"};
        data.animations.push_back(std::move(clip));
      }
    }
    if (root.contains("skins")) {
      if (!root["skins"].is_object()) throw Bad{"skins must be an object"};
      for (auto& [name, swaps] : root["skins"].items()) {
        if (!swaps.is_object()) throw Bad{"skin " + name + " must map pictures to pictures"};
        auto& skin = data.skins[name];
        for (auto& [from, to] : swaps.items()) {
          if (!to.is_string()) throw Bad{"skin " + name + " must map pictures to pictures"};
          skin[from] = to.get<std::string>();
        }
      }
    }
    return data;
  } catch (const Bad& bad) {
    return Error{bad.message};
  } catch (const json::exception& e) {
    return Error{e.what()};
  }
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(const Resources& resources, const std::string& name) {
  // Many cats share one skeleton: keep it while any of them holds it.
  struct Skeletons {
    std::map<std::string, std::weak_ptr<const SkeletonData>> byName;
  };
  auto& cache = resources.Memo<Skeletons>().byName;
  const std::string& key = name;
  // The lookup adds an empty entry for a new name; that entry, like one whose skeleton has been
  // released, locks to null and leads to a load. A failed load stores nothing, so the next call
  // tries again.
  if (auto held = cache[key].lock()) return held;
  auto text = resources.LoadText(name);
  if (!text) return nullptr;
  auto parsed = Parse(*text);
  if (!parsed) {
    Debug::LogError("skeleton " + name + ": " + parsed.error());
    return nullptr;
  }
  auto data = std::make_shared<const SkeletonData>(std::move(parsed.value()));
  cache[key] = data;
  return data;
}

}  // namespace engine
