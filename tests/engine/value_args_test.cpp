// Operation arguments read as a handle or a name, whatever a caller passed.
#include <gtest/gtest.h>

#include <string>

#include "engine/object/value_args.h"
#include "engine/scene/world.h"

namespace {

// Runs five arguments through nameArgument and handleArgument: a live handle, a text, a stale
// handle, an integer and an empty Value.
TEST(ValueArgs, AHandleOrATextStandsForAName) {
  engine::World world;
  engine::GameObject& card = world.create("Archer_3");
  const engine::ObjectHandle h = card.handle();
  engine::GameObject& gone = world.create("Gone");
  // Taken while the object still lives; after destroy() and endFrame() it must give an empty name,
  // yet still count as a non-null handle.
  const engine::ObjectHandle stale = gone.handle();
  gone.destroy();
  world.endFrame();

  struct Case {
    engine::Value arg;
    std::string name;
    bool handle;
  };
  for (const Case& c :
       {Case{h, "Archer_3", true}, Case{std::string("Gem_Ice_Level1"), "Gem_Ice_Level1", false},
        Case{stale, "", true}, Case{7, "", false}, Case{engine::Value{}, "", false}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine::nameArgument(world, c.arg), c.name);
    EXPECT_EQ(!engine::handleArgument(c.arg).isNull(), c.handle);
  }
}

}  // namespace
