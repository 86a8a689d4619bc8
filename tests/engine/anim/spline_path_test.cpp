#include <gtest/gtest.h>

#include "engine/anim/spline_path.h"

using namespace engine;

namespace {
void ExpectNear(Vec2 got, Vec2 want, float tol = 1e-3f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
}
}  // namespace

TEST(SplinePath, ClosedSquareIsSampledByArcLength) {
  SplinePath square({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, PathShape::Closed);
  ExpectNear(square.PointAt(0), {0, 0});
  ExpectNear(square.PointAt(0.25f), {1, 0});
  ExpectNear(square.PointAt(0.5f), {1, 1});
  ExpectNear(square.PointAt(0.75f), {0, 1});
  ExpectNear(square.PointAt(1.25f), {1, 0});  // a closed path wraps
  ExpectNear(square.PointAt(-0.25f), {0, 1});
  // The curve bulges a little outside the square through its corners.
  EXPECT_GT(square.Length(), 4);
  EXPECT_LT(square.Length(), 4.5f);
  // Equal fractions are equal distances along the curve.
  float a = Vec2::Distance(square.PointAt(0.05f), square.PointAt(0.07f));
  float b = Vec2::Distance(square.PointAt(0.12f), square.PointAt(0.14f));
  EXPECT_NEAR(a, b, 1e-3);
}

TEST(SplinePath, OpenPathClampsAndDegenerateOnesStayPut) {
  // Uneven control points on a line: half the length is x = 5, not the second point.
  SplinePath line({{0, 0}, {4, 0}, {10, 0}}, PathShape::Open);
  EXPECT_NEAR(line.Length(), 10, 1e-3);
  ExpectNear(line.PointAt(0.5f), {5, 0});
  ExpectNear(line.PointAt(1.5f), {10, 0});
  ExpectNear(line.PointAt(-1), {0, 0});
  ExpectNear(line.PointAtDistance(2.5f), {2.5f, 0});

  SplinePath one({{3, 4}}, PathShape::Closed);
  ExpectNear(one.PointAt(0.7f), {3, 4});
  EXPECT_EQ(one.Length(), 0);
  SplinePath none;
  ExpectNear(none.PointAt(0.5f), {0, 0});
  SplinePath repeated({{1, 1}, {1, 1}, {2, 1}}, PathShape::Open);
  ExpectNear(repeated.PointAt(1), {2, 1});
  EXPECT_NEAR(repeated.Length(), 1, 1e-3);
}

TEST(SplinePath, NewPointsReplaceTheWholeCurve) {
  // One path object reused for another shape and count of points must match a fresh one.
  SplinePath path({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, PathShape::Closed);
  const std::vector<Vec2> wave = {{0, 0}, {2, 1}, {4, -1}, {6, 0}, {8, 2}};
  path.SetPoints(wave, PathShape::Open, 16);
  SplinePath fresh(wave, PathShape::Open, 16);
  EXPECT_EQ(path.Length(), fresh.Length());
  for (float f : {0.0f, 0.1f, 0.33f, 0.5f, 0.9f, 1.0f}) EXPECT_EQ(path.PointAt(f), fresh.PointAt(f)) << f;
  path.SetPoints({{1, 1}}, PathShape::Open);
  ExpectNear(path.PointAt(0.5f), {1, 1});
}

TEST(SplinePath, EveryStepAlongTheLengthIsTheSameDistance) {
  // A sample looked up one off anywhere would show as a step of the wrong size.
  SplinePath path({{0, 0}, {3, 1}, {5, 4}, {2, 6}, {-1, 3}}, PathShape::Closed, 8);
  const int steps = 997;
  const float step = path.Length() / steps;
  Vec2 prev = path.PointAtDistance(0);
  for (int i = 1; i <= steps; ++i) {
    Vec2 p = path.PointAtDistance(step * static_cast<float>(i));
    ASSERT_NEAR(Vec2::Distance(prev, p), step, step * 0.5f) << i;
    prev = p;
  }
  ExpectNear(path.PointAtDistance(path.Length()), path.PointAt(0));
}
