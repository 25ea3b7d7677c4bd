// Easing curves.
#include "engine/scene/easing.h"

#include <algorithm>
#include <cmath>

namespace wg {
namespace {

// Turns a progress value into an eased one, without any state. Evaluate clamps the progress once
// and then picks a formula; the power curves share In, Out and InOut, which are built on Pow,
// while the sine, exponential and back curves are written out in the switch.
constexpr float kPi = 3.14159265358979f;
// Sets how far the back curves overshoot: OutBack peaks at about 1.1 near t = 0.58.
constexpr float kBack = 1.70158f;

float Pow(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}
float In(float t, int n) { return Pow(t, n); }
float Out(float t, int n) { return 1 - Pow(1 - t, n); }
float InOut(float t, int n) { return t < 0.5f ? Pow(2, n - 1) * Pow(t, n) : 1 - Pow(-2 * t + 2, n) / 2; }

}  // namespace

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return In(t, 2);
    case Ease::OutQuad:
      return Out(t, 2);
    case Ease::InOutQuad:
      return InOut(t, 2);
    case Ease::InCubic:
      return In(t, 3);
    case Ease::OutCubic:
      return Out(t, 3);
    case Ease::InOutCubic:
      return InOut(t, 3);
    case Ease::InQuart:
      return In(t, 4);
    case Ease::OutQuart:
      return Out(t, 4);
    case Ease::InOutQuart:
      return InOut(t, 4);
    case Ease::InQuint:
      return In(t, 5);
    case Ease::OutQuint:
      return Out(t, 5);
    case Ease::InOutQuint:
      return InOut(t, 5);
    case Ease::InExpo:
      // The formula alone gives 2^-10 at t = 0, not 0, hence the exact case.
      return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
      return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InBack:
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
      const float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
      const float c = kBack * 1.525f;
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
    }
  }
  // Reached only by a value outside the enumerators, which then behaves as Linear.
  return t;
}

}  // namespace wg
