// Easing curves by name, at a few points.
#include "engine/scene/easing.h"

#include <gtest/gtest.h>

namespace wg {
namespace {

// The two-sided curves are checked in both halves. InOutQuad at 0.25 gives 2 * 0.0625 = 0.125, and
// at 0.75 the mirrored 1 - 0.125 = 0.875.
TEST(Easing, KnownValuesAtAFewPoints) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},  {Ease::InOutQuart, 0.25f, 0.03125f}, {Ease::InOutQuart, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5) << EnumToName(c.ease) << " at " << c.t;
  }
}

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
  // Walks the enum's own name table, so a curve added there is tested without a change here.
  for (const auto& [ease, name] : EnumNames<Ease>::values) {
    EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-5) << name;
    EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-5) << name;
    EXPECT_NEAR(Evaluate(ease, -3), 0, 1e-5) << name;
    // Without clamping, a quadratic curve would give 49 at an input of 7.
    EXPECT_NEAR(Evaluate(ease, 7), 1, 1e-5) << name;
    EXPECT_EQ(EnumFromName<Ease>(name), ease);
  }
  // An unknown name yields an empty optional, not a default curve.
  EXPECT_FALSE(EnumFromName<Ease>("OutBounceTwice").has_value());
}

}  // namespace
}  // namespace wg
