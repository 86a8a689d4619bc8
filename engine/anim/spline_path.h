// A smooth path through control points (centripetal Catmull-Rom, which passes
// through every point without loops or cusps), open or closed. Points along it
// are found by arc length from a table built once when the points are set, so
// equal steps of the fraction are equal distances along the path.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class PathShape { Open, Closed };

class SplinePath {
 public:
  SplinePath() = default;
  // `samplesPerSegment` sets the precision of the length table.
  SplinePath(std::vector<Vec2> points, PathShape shape, int samplesPerSegment = 32);

  // Replaces the control points and rebuilds the length table.
  void SetPoints(std::vector<Vec2> points, PathShape shape, int samplesPerSegment = 32);
  const std::vector<Vec2>& Points() const { return points; }
  PathShape Shape() const { return shape; }

  // The path's length in world units.
  float Length() const { return lengths.empty() ? 0 : lengths.back(); }
  // The point at `fraction` of the length: a closed path wraps any fraction, an open one clamps to 0..1.
  Vec2 PointAt(float fraction) const;
  // The point `distance` world units from the start (wrapped or clamped like PointAt).
  Vec2 PointAtDistance(float distance) const;

 private:
  int SegmentCount() const;
  // The point at curve parameter `s`: segment floor(s), local position s - floor(s).
  Vec2 Evaluate(float s) const;
  Vec2 ControlPoint(int i) const;

  // A segment's four control points and its knots (the first is 0), made with the points.
  struct Segment {
    Vec2 p0, p1, p2, p3;
    float t1, t2, t3;
  };

  std::vector<Vec2> points;
  PathShape shape = PathShape::Open;
  int samples = 32;
  std::vector<Segment> segments;
  std::vector<float> lengths;  // arc length at each sample, samples per segment + 1 in total
  // For equal steps of the length, the last sample at or before each step's start, so a
  // lookup starts next to its sample instead of searching the whole table.
  std::vector<uint32_t> buckets;
  float bucketsPerUnit = 0;
  // The last sample at or before `distance` (the first when none is).
  size_t SampleAt(float distance) const;
};

}  // namespace engine
