// Named templates and checked component references.
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/object/component_ref.h"
#include "engine/object/templates.h"
#include "engine/object/world.h"

namespace {

using engine::ComponentRef;
using engine::GameObject;
using engine::Templates;
using engine::World;

// Registers a template as a function that builds objects, instantiates it at given world points,
// and follows references to components as their objects are destroyed. Marker carries a value that
// shows the template function ran for each copy, while ScreenPart is reached through its plain
// Screen interface. A template needs its World at instantiate time, so each template test owns
// both.
struct Marker : engine::Component {
  int value = 0;
};

struct Screen {
  virtual ~Screen() = default;
  virtual int id() const = 0;
};

// Screen is not itself a component, so a ComponentRef<Screen> has to find the component side of
// the object it is given.
struct ScreenPart : engine::Component, Screen {
  int id() const override { return 7; }
};

TEST(Templates, EachCopyIsANewTreeWhereAsked) {
  World world;
  Templates t;
  t.add("Crate", [](World& w, GameObject* parent) -> GameObject& {
    GameObject& root = w.create("Crate", parent);
    w.create("Lid", &root).addComponent<Marker>().value = 3;
    return root;
  });
  GameObject& box = world.create("Box");
  box.transform().localPosition = {10, 0, 0};

  GameObject* a = t.instantiate(world, "Crate", &box, {4, 5, 0});
  GameObject* b = t.instantiate(world, "Crate", nullptr, {-1, 2, 0});
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->parent(), &box);
  EXPECT_EQ(b->parent(), nullptr);
  EXPECT_FLOAT_EQ(a->position().x, 4);  // world position, whatever the parent's
  // The box sits at x 10, so world x 4 is local 4 - 10 = -6.
  EXPECT_FLOAT_EQ(a->localPosition2().x, -6);
  ASSERT_NE(b->find("Lid"), nullptr);
  EXPECT_EQ(b->find("Lid")->getComponent<Marker>()->value, 3);
}

TEST(Templates, UnknownNameGivesNothing) {
  World world;
  Templates t;
  // Errors are hidden just around the lookup meant to fail, then shown again for later tests.
  engine::setErrorsShown(false);
  EXPECT_EQ(t.instantiate(world, "Nope", nullptr, {}), nullptr);
  engine::setErrorsShown(true);
  EXPECT_FALSE(t.has("Nope"));
  EXPECT_EQ(world.objectCount(), 0u);
}

TEST(ComponentRef, ClearsWhenItsObjectGoes) {
  World world;
  GameObject& obj = world.create("Part");
  ComponentRef<Marker> ref = obj.addComponent<Marker>();
  ComponentRef<Screen> asInterface = obj.addComponent<ScreenPart>();
  ASSERT_TRUE(ref && asInterface);
  EXPECT_EQ(asInterface->id(), 7);

  obj.destroy();  // queued: already gone for a reference
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(asInterface.get(), nullptr);
  world.flushDestroyed();
  // A new object may reuse the slot; the generation tells them apart.
  world.create("Other").addComponent<Marker>();
  EXPECT_EQ(ref.get(), nullptr);
}

TEST(ComponentRef, NullForWhatIsNotAComponent) {
  // Implements Screen without being a component, so there is no owning object for a reference to
  // check.
  struct Loose : Screen {
    int id() const override { return 1; }
  } loose;
  ComponentRef<Screen> ref = loose;
  EXPECT_FALSE(ref);
  EXPECT_FALSE(ComponentRef<Screen>(nullptr));
}

}  // namespace
