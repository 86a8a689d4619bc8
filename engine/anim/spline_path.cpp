/*
 * Precomputes knots for each segment and a running table of arc lengths, then answers distance
 * queries from them. A query is wrapped or clamped to the path, matched to a sample interval,
 * interpolated to a curve parameter and evaluated there. SetPoints builds the segments first
 * because measuring the lengths already calls Evaluate, which reads them.
 */
#include "engine/anim/spline_path.h"

#include <algorithm>
#include <cmath>

namespace engine {

SplinePath::SplinePath(std::vector<Vec2> pts, PathShape s, int samplesPerSegment) {
  SetPoints(std::move(pts), s, samplesPerSegment);
}

// Fewer than two points leave all tables empty, so Length is 0 and PointAtDistance returns the
// single point, or a zero vector when there is none.
void SplinePath::SetPoints(std::vector<Vec2> pts, PathShape s, int samplesPerSegment) {
  points = std::move(pts);
  shape = s;
  // At least one, since curve parameters are computed by dividing by this count.
  samples = std::max(1, samplesPerSegment);
  lengths.clear();
  segments.clear();
  buckets.clear();
  bucketsPerUnit = 0;
  int segs = SegmentCount();
  if (segs == 0) return;
  // Knot spacing by the square root of the distance (centripetal); a tiny floor keeps repeated points finite.
  auto knot = [](Vec2 a, Vec2 b) { return std::max(std::sqrt(Vec2::Distance(a, b)), 1e-4f); };
  segments.reserve(static_cast<size_t>(segs));
  for (int seg = 0; seg < segs; ++seg) {
    // The neighbours at seg - 1 and seg + 2 may lie outside the list; ControlPoint wraps or
    // extrapolates them.
    Segment g{ControlPoint(seg - 1), ControlPoint(seg), ControlPoint(seg + 1), ControlPoint(seg + 2), 0, 0, 0};
    g.t1 = 0 + knot(g.p0, g.p1);
    g.t2 = g.t1 + knot(g.p1, g.p2);
    g.t3 = g.t2 + knot(g.p2, g.p3);
    segments.push_back(g);
  }
  lengths.reserve(static_cast<size_t>(segs * samples + 1));
  lengths.push_back(0);
  Vec2 prev = Evaluate(0);
  for (int i = 1; i <= segs * samples; ++i) {
    Vec2 p = Evaluate(static_cast<float>(i) / samples);
    lengths.push_back(lengths.back() + Vec2::Distance(prev, p));
    prev = p;
  }
  // When all points coincide there is no length to divide by, so the buckets stay empty.
  if (!(Length() > 0)) return;
  buckets.resize(lengths.size());
  bucketsPerUnit = static_cast<float>(buckets.size()) / Length();
  size_t i = 0;
  for (size_t b = 0; b < buckets.size(); ++b) {
    // Rounding here only costs a step of the lookup, which checks both ways.
    float start = static_cast<float>(b) / bucketsPerUnit;
    while (i + 1 < lengths.size() && lengths[i + 1] <= start) ++i;
    buckets[b] = static_cast<uint32_t>(i);
  }
}

size_t SplinePath::SampleAt(float distance) const {
  if (!(distance >= 0) || buckets.empty()) {
    auto it = std::upper_bound(lengths.begin(), lengths.end(), distance);
    return it == lengths.begin() ? 0 : static_cast<size_t>(it - lengths.begin() - 1);
  }
  // A distance equal to the full length would index one past the end, hence the min.
  size_t b = std::min(buckets.size() - 1, static_cast<size_t>(distance * bucketsPerUnit));
  size_t i = buckets[b];
  while (i > 0 && distance < lengths[i]) --i;
  while (i + 1 < lengths.size() && !(distance < lengths[i + 1])) ++i;
  return i;
}

int SplinePath::SegmentCount() const {
  int n = static_cast<int>(points.size());
  if (n < 2) return 0;
  return shape == PathShape::Closed ? n : n - 1;
}

Vec2 SplinePath::ControlPoint(int i) const {
  int n = static_cast<int>(points.size());
  // The remainder of a negative index is negative in C++, so n is added: with n = 4, index -1
  // gives -1, then 3.
  if (shape == PathShape::Closed) return points[static_cast<size_t>(((i % n) + n) % n)];
  // Open ends continue straight, so the curve leaves the end points without a hook.
  if (i < 0) return points[0] * 2 - points[1];
  if (i >= n) return points[static_cast<size_t>(n - 1)] * 2 - points[static_cast<size_t>(n - 2)];
  return points[static_cast<size_t>(i)];
}

Vec2 SplinePath::Evaluate(float s) const {
  int segs = SegmentCount();
  // At the end of the path s equals segs; with 3 segments, s = 3 becomes segment 2 with u = 1, its
  // end point.
  int seg = std::clamp(static_cast<int>(std::floor(s)), 0, segs - 1);
  float u = std::clamp(s - static_cast<float>(seg), 0.0f, 1.0f);
  const Segment& g = segments[static_cast<size_t>(seg)];
  const Vec2 p0 = g.p0, p1 = g.p1, p2 = g.p2, p3 = g.p3;
  const float t0 = 0, t1 = g.t1, t2 = g.t2, t3 = g.t3;
  // Only the span between the middle knots is drawn: u = 0 lands on p1 and u = 1 on p2, while p0
  // and p3 just shape the tangents.
  float t = t1 + (t2 - t1) * u;
  auto mix = [t](Vec2 a, Vec2 b, float ta, float tb) { return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta)); };
  Vec2 a1 = mix(p0, p1, t0, t1), a2 = mix(p1, p2, t1, t2), a3 = mix(p2, p3, t2, t3);
  Vec2 b1 = mix(a1, a2, t0, t2), b2 = mix(a2, a3, t1, t3);
  return mix(b1, b2, t1, t2);
}

Vec2 SplinePath::PointAtDistance(float distance) const {
  if (points.empty()) return {};
  if (lengths.empty() || Length() <= 0) return points.front();
  float total = Length();
  if (shape == PathShape::Closed) {
    // fmod keeps the sign of its input: on a path of length 10, -1 stays -1 and becomes 9 below.
    distance = std::fmod(distance, total);
    if (distance < 0) distance += total;
  } else {
    distance = std::clamp(distance, 0.0f, total);
  }
  size_t i = SampleAt(distance);
  if (i + 1 >= lengths.size()) return Evaluate(static_cast<float>(SegmentCount()));
  float span = lengths[i + 1] - lengths[i];
  float frac = span > 0 ? (distance - lengths[i]) / span : 0;
  // Sample 40 with frac 0.5 at 32 samples per segment gives parameter 1.265625, in the second
  // segment.
  return Evaluate((static_cast<float>(i) + frac) / samples);
}

Vec2 SplinePath::PointAt(float fraction) const { return PointAtDistance(fraction * Length()); }

}  // namespace engine
