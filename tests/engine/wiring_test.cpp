// Wiring: a missing piece stops a debug build and is told once in a release build; a wired piece
// is that piece only.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/component.h"
#include "engine/object/single_instance.h"
#include "engine/object/wiring.h"
#include "engine/object/world.h"

namespace wiring_test {

using engine::GameObject;
using engine::World;

class Counter : public engine::Component, public engine::SingleInstance<Counter> {
 public:
  void awake() override { claimInstance(); }
};

namespace inner {
struct Part;
}

// The name goes into the line that says what is missing.
TEST(Wiring, NamesTheTypeWithItsNamespaces) {
  EXPECT_EQ(engine::typeName<Counter>(), "wiring_test::Counter");
  EXPECT_EQ(engine::typeName<inner::Part>(), "wiring_test::inner::Part");
}

TEST(Wiring, APresentPieceIsReturnedQuietly) {
  World world;
  auto& counter = world.create("Counter").addComponent<Counter>();
  testing::internal::CaptureStderr();
  EXPECT_EQ(engine::required<Counter>("Panel::open"), &counter);
  EXPECT_EQ(engine::required(&counter, "Panel::open"), &counter);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// In a release build the caller gets null and returns; the line comes once per caller and type,
// or a call made every frame would fill the log.
TEST(Wiring, AMissingPieceStopsADebugBuildAndIsToldOnceInRelease) {
  ASSERT_EQ(Counter::instance, nullptr);
  Counter* got = nullptr;
  bool returned = false;
  EXPECT_DEBUG_DEATH(
      {
        got = engine::required<Counter>("Panel::open");
        returned = true;
      },
      "WIRING: error: Panel::open needs wiring_test::Counter, which its screen did not give it");
#ifdef NDEBUG
  EXPECT_TRUE(returned);
  EXPECT_EQ(got, nullptr);
  testing::internal::CaptureStderr();
  EXPECT_EQ(engine::required<Counter>("Panel::open"), nullptr);
  EXPECT_EQ(engine::required<Counter>("Panel::close"), nullptr);
  EXPECT_EQ(engine::required<Counter>("Panel::close"), nullptr);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(log.find("Panel::open"), std::string::npos) << "told once already:\n" << log;
  EXPECT_NE(log.find("Panel::close needs"), std::string::npos) << log;
  EXPECT_EQ(log.find("Panel::close needs"), log.rfind("Panel::close needs")) << log;
#else
  static_cast<void>(got);
  static_cast<void>(returned);
#endif
}

TEST(Wiring, AnUnwiredPieceIsTheScreensSingleOne) {
  World world;
  engine::Wired<Counter> piece;
  EXPECT_FALSE(piece.wired());
  EXPECT_EQ(piece.find(), nullptr);
  auto& counter = world.create("Counter").addComponent<Counter>();
  EXPECT_EQ(piece.find(), &counter);
  EXPECT_EQ(piece.required("Panel::open"), &counter);
}

// A wired piece that has gone is not silently replaced by whichever one claims the slot next:
// the component was given that one, and misses it loudly.
TEST(Wiring, AWiredPieceIsThatPieceOnly) {
  World world;
  GameObject& first = world.create("First");
  auto& handed = first.addComponent<Counter>();
  engine::Wired<Counter> piece;
  piece.wire(handed);
  EXPECT_TRUE(piece.wired());
  EXPECT_EQ(piece.find(), &handed);

  first.destroy();
  world.flushDestroyed();
  world.create("Second").addComponent<Counter>();
  ASSERT_NE(Counter::instance, nullptr);
  EXPECT_EQ(piece.find(), nullptr);
  EXPECT_DEBUG_DEATH(piece.required("Panel::refresh"), "Panel::refresh needs");
  world.clear();
}

}  // namespace wiring_test
