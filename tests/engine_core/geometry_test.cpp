/*
 * Checks the 2D affine transforms on points worked out by hand: turning direction, order of
 * composition, inversion and bounding boxes. Results are compared within a small tolerance, as
 * sines and cosines are rounded.
 */
#include "engine/core/geometry.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

void expectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << actual;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << actual;
}

TEST(AffineTransform, RotationIsClockwiseInAYUpSpace) {
  const auto quarterTurn = AffineTransform::rotation(90.0f);
  expectNear(quarterTurn.apply(Vec2{1, 0}), Vec2{0, -1});
  expectNear(quarterTurn.apply(Vec2{0, 1}), Vec2{1, 0});
}

TEST(AffineTransform, ComposesOuterAfterInner) {
  // The right factor acts first: (1, 2) moves to (2, 3) and scales to (4, 9). The other order
  // would give (3, 7).
  const auto moveThenScale = AffineTransform::scaling(2, 3) * AffineTransform::translation({1, 1});
  expectNear(moveThenScale.apply(Vec2{1, 2}), Vec2{4, 9});
}

TEST(AffineTransform, InverseUndoesASkewedTransform) {
  const auto t = AffineTransform::translation({5, -7}) * AffineTransform::scaling(2, 0.5f) *
                 AffineTransform::rotation(30.0f);
  const Vec2 p{3, 4};
  expectNear(t.inverse().apply(t.apply(p)), p);
}

TEST(AffineTransform, NoPointMapsIntoANodeScaledToNothing) {
  // A closed popup (scale 0) must not catch touches in screen coordinates.
  const auto closed = AffineTransform::translation({320, 370}) * AffineTransform::scaling(0, 0);
  // Scaling by 0 cannot be undone, so just a point outside this large rectangle is asked for.
  const Vec2 touch = closed.inverse().apply(Vec2{280, 240});
  EXPECT_FALSE(Rect(0, 0, 2000, 2000).contains(touch)) << touch;
}

TEST(AffineTransform, BoundingBoxOfARotatedRectangle) {
  // The half diagonal is the square root of 2, about 1.4142.
  const Rect box = AffineTransform::rotation(45.0f).apply(Rect{-1, -1, 2, 2});
  EXPECT_NEAR(box.size.width, 2.8284f, 1e-3f);
  EXPECT_NEAR(box.minX(), -1.4142f, 1e-3f);
}

}  // namespace
}  // namespace engine
