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
