// Tests of the ease names the game's data uses: each picks its own curve, typos fall back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/ease.h"

namespace {

using engine::Ease;

// Values at 0.25 and 0.75 from the standard Penner formulas, worked out apart from the code,
// so a name wired to the wrong curve (or to the linear fallback) shows up.
struct EaseCase {
  const char* name;
  float at25;
  float at75;
};

// Worked for easeInQuad: 0.25 squared is 0.0625 and 0.75 squared is 0.5625. An Out curve mirrors
// its In curve, so easeOutQuad at 0.25 is 1 - 0.5625 = 0.4375. easeInOutQuint and easeInOutExpo
// meet at both sample points, so there the name check below is what separates them.
constexpr EaseCase kEases[] = {
    {"linear", 0.250000f, 0.750000f},          {"easeInQuad", 0.062500f, 0.562500f},
    {"easeOutQuad", 0.437500f, 0.937500f},     {"easeInOutQuad", 0.125000f, 0.875000f},
    {"easeInCubic", 0.015625f, 0.421875f},     {"easeOutCubic", 0.578125f, 0.984375f},
    {"easeInOutCubic", 0.062500f, 0.937500f},  {"easeInQuart", 0.003906f, 0.316406f},
    {"easeOutQuart", 0.683594f, 0.996094f},    {"easeInOutQuart", 0.031250f, 0.968750f},
    {"easeInQuint", 0.000977f, 0.237305f},     {"easeOutQuint", 0.762695f, 0.999023f},
    {"easeInOutQuint", 0.015625f, 0.984375f},  {"easeInSine", 0.076120f, 0.617317f},
    {"easeOutSine", 0.382683f, 0.923880f},     {"easeInOutSine", 0.146447f, 0.853553f},
    {"easeInExpo", 0.005524f, 0.176777f},      {"easeOutExpo", 0.823223f, 0.994476f},
    {"easeInOutExpo", 0.015625f, 0.984375f},   {"easeInCirc", 0.031754f, 0.338562f},
    {"easeOutCirc", 0.661438f, 0.968246f},     {"easeInOutCirc", 0.066987f, 0.933013f},
    {"easeInBack", -0.064137f, 0.182590f},     {"easeOutBack", 0.817410f, 1.064137f},
    {"easeInOutBack", -0.099682f, 1.099682f},  {"easeInElastic", -0.005524f, 0.088388f},
    {"easeOutElastic", 0.911612f, 1.005524f},  {"easeInOutElastic", 0.011969f, 0.988031f},
    {"easeInBounce", 0.027344f, 0.527344f},    {"easeOutBounce", 0.472656f, 0.972656f},
    {"easeInOutBounce", 0.117188f, 0.882812f}, {"spring", 0.663337f, 0.986345f},
};

TEST(TweenEase, EveryNameMapsToItsOwnCurveFromZeroToOne) {
  for (const EaseCase& c : kEases) {
    SCOPED_TRACE(c.name);
    auto ease = engine::findEase(c.name);
    ASSERT_TRUE(ease.has_value());
    // The value found must give back the same name, so two names cannot share one Ease.
    EXPECT_EQ(engine::easeName(*ease), c.name);
    // Both ends are compared exactly. The plain exponential formula 2^(10t - 10) gives about 0.001
    // at 0, which would leave a tween slightly off its start.
    EXPECT_EQ(engine::evaluateEase(*ease, 0), 0.f);
    EXPECT_EQ(engine::evaluateEase(*ease, 1), 1.f);
    // The table is rounded to six decimals, hence a tolerance here.
    EXPECT_NEAR(engine::evaluateEase(*ease, 0.25f), c.at25, 1e-4f);
    EXPECT_NEAR(engine::evaluateEase(*ease, 0.75f), c.at75, 1e-4f);
  }
}

TEST(TweenEase, ProgressOutsideZeroToOneIsClamped) {
  // Curves that swing past their ends or are not zero by formula at 0, where running on outside
  // the range would show.
  for (Ease e : {Ease::OutBack, Ease::InElastic, Ease::InExpo, Ease::Spring}) {
    SCOPED_TRACE(std::string(engine::easeName(e)));
    EXPECT_EQ(engine::evaluateEase(e, -0.5f), 0.f);
    EXPECT_EQ(engine::evaluateEase(e, 1.5f), 1.f);
    // NaN compares false with any bound, so it needs its own rule: it counts as no progress.
    EXPECT_EQ(engine::evaluateEase(e, std::nanf("")), 0.f);
  }
}

TEST(TweenEase, UnknownNameFallsBackToLinearAndIsReportedOnce) {
  // Near misses of real names: a different case or a missing prefix is still a typo.
  for (const char* name : {"easeoutback", "OutBack", "easeOutBackk", ""}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(engine::findEase(name).has_value());
  }

  // The capture spans both calls, so a second report would land in the same log.
  testing::internal::CaptureStderr();
  Ease first = engine::easeByName("easeOutWobble");
  Ease again = engine::easeByName("easeOutWobble");
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(first, Ease::Linear);
  EXPECT_EQ(again, Ease::Linear);
  const std::string line = "unknown ease 'easeOutWobble'; using linear";
  size_t at = log.find(line);
  ASSERT_NE(at, std::string::npos) << log;
  // Searching from one past the first match finds a repeat.
  EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "reported twice:\n" << log;

  EXPECT_EQ(engine::easeByName("easeInOutBounce"), Ease::InOutBounce);
}

}  // namespace
