// Our own name table over tweeny's easing functions, so a typo never silently picks a curve.
#include "engine/tween/ease.h"

#include <tweeny/easing.h>
#include <cmath>
#include <cstdint>  // tweeny's headers use the fixed-width types without including this
#include <numbers>
#include <string>
#include <unordered_set>

#include "engine/log.h"

namespace engine {

namespace {

using Curve = float (*)(float);
using E = tweeny::easing;

template <const auto& kEasing>
float tweenyCurve(float t) {
  return kEasing.run(t, 0.f, 1.f);
}

// tweeny has no spring: a damped wobble that settles on 1.
float spring(float t) {
  float u = 1 - t;
  return (std::sin(t * std::numbers::pi_v<float> * (0.2f + 2.5f * t * t * t)) * std::pow(u, 2.2f) +
          t) *
         (1 + 1.2f * u);
}

struct Entry {
  std::string_view name;
  Ease ease;
  Curve curve;
};

// In the order of the Ease enum, so an Ease indexes it directly.
constexpr Entry kTable[] = {
    {"linear", Ease::Linear, tweenyCurve<E::linear>},
    {"easeInQuad", Ease::InQuad, tweenyCurve<E::quadraticIn>},
    {"easeOutQuad", Ease::OutQuad, tweenyCurve<E::quadraticOut>},
    {"easeInOutQuad", Ease::InOutQuad, tweenyCurve<E::quadraticInOut>},
    {"easeInCubic", Ease::InCubic, tweenyCurve<E::cubicIn>},
    {"easeOutCubic", Ease::OutCubic, tweenyCurve<E::cubicOut>},
    {"easeInOutCubic", Ease::InOutCubic, tweenyCurve<E::cubicInOut>},
    {"easeInQuart", Ease::InQuart, tweenyCurve<E::quarticIn>},
    {"easeOutQuart", Ease::OutQuart, tweenyCurve<E::quarticOut>},
    {"easeInOutQuart", Ease::InOutQuart, tweenyCurve<E::quarticInOut>},
    {"easeInQuint", Ease::InQuint, tweenyCurve<E::quinticIn>},
    {"easeOutQuint", Ease::OutQuint, tweenyCurve<E::quinticOut>},
    {"easeInOutQuint", Ease::InOutQuint, tweenyCurve<E::quinticInOut>},
    {"easeInSine", Ease::InSine, tweenyCurve<E::sinusoidalIn>},
    {"easeOutSine", Ease::OutSine, tweenyCurve<E::sinusoidalOut>},
    {"easeInOutSine", Ease::InOutSine, tweenyCurve<E::sinusoidalInOut>},
    {"easeInExpo", Ease::InExpo, tweenyCurve<E::exponentialIn>},
    {"easeOutExpo", Ease::OutExpo, tweenyCurve<E::exponentialOut>},
    {"easeInOutExpo", Ease::InOutExpo, tweenyCurve<E::exponentialInOut>},
    {"easeInCirc", Ease::InCirc, tweenyCurve<E::circularIn>},
    {"easeOutCirc", Ease::OutCirc, tweenyCurve<E::circularOut>},
    {"easeInOutCirc", Ease::InOutCirc, tweenyCurve<E::circularInOut>},
    {"easeInBack", Ease::InBack, tweenyCurve<E::backIn>},
    {"easeOutBack", Ease::OutBack, tweenyCurve<E::backOut>},
    {"easeInOutBack", Ease::InOutBack, tweenyCurve<E::backInOut>},
    {"easeInElastic", Ease::InElastic, tweenyCurve<E::elasticIn>},
    {"easeOutElastic", Ease::OutElastic, tweenyCurve<E::elasticOut>},
    {"easeInOutElastic", Ease::InOutElastic, tweenyCurve<E::elasticInOut>},
    {"easeInBounce", Ease::InBounce, tweenyCurve<E::bounceIn>},
    {"easeOutBounce", Ease::OutBounce, tweenyCurve<E::bounceOut>},
    {"easeInOutBounce", Ease::InOutBounce, tweenyCurve<E::bounceInOut>},
    {"spring", Ease::Spring, spring},
};

constexpr bool tableFollowsEnum() {
  for (size_t i = 0; i < std::size(kTable); ++i)
    if (static_cast<size_t>(kTable[i].ease) != i) return false;
  return std::size(kTable) == static_cast<size_t>(Ease::Spring) + 1;
}
static_assert(tableFollowsEnum(), "kTable must list every Ease in enum order");

const Entry& entry(Ease ease) {
  auto i = static_cast<size_t>(ease);
  return i < std::size(kTable) ? kTable[i] : kTable[0];
}

}  // namespace

float evaluateEase(Ease ease, float t) {
  // Written so NaN lands on 0; the ends are pinned because some curves (expo) miss them.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  return entry(ease).curve(t);
}

std::optional<Ease> findEase(std::string_view name) {
  for (const Entry& e : kTable)
    if (e.name == name) return e.ease;
  return std::nullopt;
}

Ease easeByName(std::string_view name) {
  if (auto e = findEase(name)) return *e;
  // Data is loaded over and over; one line per bad name is enough to find it.
  static std::unordered_set<std::string> reported;
  if (reported.emplace(name).second)
    logError("TWEEN", "unknown ease '" + std::string(name) + "'; using linear");
  return Ease::Linear;
}

std::string_view easeName(Ease ease) {
  return entry(ease).name;
}

}  // namespace engine
