// Tests of the world's per-hook and per-kind component lists: members leaving while a list is
// walked, drawables coming and going with their objects, and draw order that survives both.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_drawable.h"
#include "engine/render/world_pass.h"

namespace {

using engine::GameObject;
using engine::World;

constexpr float kFrame = 1 / 60.f;

// Counts its updates (somewhere that outlives it) and does `act` (once) in its first one.
class Ticker : public engine::Component {
 public:
  explicit Ticker(int& updates) : updates(updates) { useHooks(engine::kHookUpdate); }
  void update() override {
    ++updates;
    if (act) {
      // The action is moved out and the member cleared before the call, so it cannot run twice,
      // and it stays alive in `once` whatever it does to this component. The explicit null is
      // needed because a moved-from std::function need not be empty.
      auto once = std::move(act);
      act = nullptr;
      once();
    }
  }
  int& updates;
  std::function<void()> act;
};

// Six objects with one ticker each, made in index order, so t0 is first in the update list and t5
// last. The counts live outside the tickers and can be read after one is destroyed.
class UpdateWalk : public ::testing::Test {
 public:
  UpdateWalk() {
    for (int i = 0; i < 6; ++i)
      tickers.push_back(&world.create("t" + std::to_string(i)).addComponent<Ticker>(updates[i]));
  }
  // A vector copy, so that the counts compare directly with the expected lists and print well on
  // failure.
  std::vector<int> counts() const { return {updates.begin(), updates.end()}; }
  GameObject& obj(int i) { return tickers[i]->gameObject(); }
  std::array<int, 6> updates{};  // before the world, which its tickers write into
  World world;
  std::vector<Ticker*> tickers;
};

// Who acts, what it does, and the update counts after one frame and after a second.
struct WalkCase {
  const char* name;
  int actor;
  std::function<void(UpdateWalk&)> act;
  std::vector<int> afterOne;
  std::vector<int> afterTwo;
};

// gtest finds this overload by its name and prints the case by name in failure messages instead of
// dumping its bytes.
void PrintTo(const WalkCase& c, std::ostream* os) {
  *os << c.name;
}

class UpdateWalkCases : public UpdateWalk, public ::testing::WithParamInterface<WalkCase> {};

// The first step runs the action in the middle of the walk, and the second shows that the list is
// in order again afterwards. No member may be skipped or run twice because another one left.
TEST_P(UpdateWalkCases, EveryOtherMemberRunsOnceAFrame) {
  const WalkCase& wc = GetParam();
  // The actor counts itself before acting, so even one that switches itself off has a 1 for the
  // first frame. The captured references hold because the action runs within this test.
  tickers[wc.actor]->act = [this, &wc] { wc.act(*this); };
  world.step(kFrame);
  EXPECT_EQ(counts(), wc.afterOne);
  world.step(kFrame);
  EXPECT_EQ(counts(), wc.afterTwo);
}

// The expected lists read from t0 to t5. In "oneAheadIsSkipped", t1 switches t4 off before its
// turn, so t4 stays at 0 in both frames while the others go from 1 to 2.
INSTANTIATE_TEST_SUITE_P(
    ObjectLists, UpdateWalkCases,
    ::testing::Values(WalkCase{"firstDisablesItself",
                               0,
                               [](UpdateWalk& w) { w.tickers[0]->setEnabled(false); },
                               {1, 1, 1, 1, 1, 1},
                               {1, 2, 2, 2, 2, 2}},
                      WalkCase{"lastDeactivatesItsObject",
                               5,
                               [](UpdateWalk& w) { w.obj(5).setActive(false); },
                               {1, 1, 1, 1, 1, 1},
                               {2, 2, 2, 2, 2, 1}},
                      WalkCase{"oneAheadIsSkipped",
                               1,
                               [](UpdateWalk& w) { w.obj(4).setActive(false); },
                               {1, 1, 1, 1, 0, 1},
                               {2, 2, 2, 2, 0, 2}},
                      // The last member would take the place of one already run and be skipped.
                      WalkCase{"oneBehindLeavesTheRestRunning",
                               4,
                               [](UpdateWalk& w) { w.obj(1).setActive(false); },
                               {1, 1, 1, 1, 1, 1},
                               {2, 1, 2, 2, 2, 2}},
                      WalkCase{"severalAtOnce",
                               2,
                               [](UpdateWalk& w) {
                                 // t0 has already run when t2 acts, so it keeps its 1. t3 and t5
                                 // are still ahead and stay at 0.
                                 w.obj(0).setActive(false);
                                 w.tickers[3]->setEnabled(false);
                                 w.obj(5).setActive(false);
                               },
                               {1, 1, 1, 0, 1, 0},
                               {1, 2, 2, 0, 2, 0}},
                      // Back in the same walk: not run again this frame, once a frame after.
                      WalkCase{"outAndBackInTheSameFrame",
                               3,
                               [](UpdateWalk& w) {
                                 // t1 ran before it left, so coming back must not run it again and
                                 // it reads 1. t5 had not run yet, but a member that rejoins waits
                                 // for the next walk, so it reads 0 and then 1.
                                 w.obj(1).setActive(false);
                                 w.obj(1).setActive(true);
                                 w.obj(5).setActive(false);
                                 w.obj(5).setActive(true);
                               },
                               {1, 1, 1, 1, 1, 0},
                               {2, 2, 2, 2, 2, 1}},
                      WalkCase{"destroyedAhead",
                               0,
                               [](UpdateWalk& w) { w.obj(2).destroy(); },
                               {1, 1, 0, 1, 1, 1},
                               {2, 2, 0, 2, 2, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateWalk, PoolingInAndOutKeepsOneUpdateEachAFrame) {
  // Out and back many times, in varying orders, with walks in between.
  for (int round = 0; round < 5; ++round) {
    // Even rounds switch off 0, 2 and 4, odd rounds 1, 3 and 5. All come back in reverse index
    // order, which keeps shuffling the list.
    for (int i = round % 2; i < 6; i += 2) obj(i).setActive(false);
    world.step(kFrame);
    for (int i = 5; i >= 0; --i) obj(i).setActive(true);
  }
  std::vector<int> before = counts();
  world.step(kFrame);
  std::vector<int> after = counts();
  // The difference over one frame is what counts: a member listed twice would gain 2, and one lost
  // from the list would gain 0.
  for (size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], before[i] + 1) << "ticker " << i;
}

// ---- drawables ----

size_t drawables(const World& world) {
  const engine::ComponentList& list = world.activeOfKind(engine::WorldDrawable::kind());
  size_t n = 0;
  // Null entries are left out of the count, since a slot in the list may be empty.
  for (size_t i = 0; i < list.size(); ++i) n += list[i] != nullptr;
  return n;
}

engine::SpriteRenderer& sprite(World& world, const std::string& name,
                               GameObject* parent = nullptr) {
  auto& s = world.create(name, parent).addComponent<engine::SpriteRenderer>();
  // The sprite carries the object's name, so drawnSprites() can tell from the draw list which
  // object each quad came from.
  s.sprite = name;
  s.size = {1, 1};
  return s;
}

// Runs the world pass into a fresh draw list and returns the sprite names in the order they would
// be drawn.
std::vector<std::string> drawnSprites(World& world) {
  engine::DrawList list;
  engine::collectWorldDraws(world, list);
  std::vector<std::string> out;
  for (const auto& q : list.quads()) out.emplace_back(q.sprite);
  return out;
}

TEST(ObjectListsDrawables, FollowTheirObjectsInAndOutOfTheList) {
  engine::setVerbose(false);
  World world;
  GameObject& parent = world.create("parent");
  sprite(world, "a", &parent);
  auto& b = sprite(world, "b", &parent);
  sprite(world, "c");
  EXPECT_EQ(drawables(world), 3u);

  // Disabling only the component takes b out. Switching the parent off then removes a as well,
  // which leaves c alone.
  b.setEnabled(false);
  EXPECT_EQ(drawables(world), 2u);
  parent.setActive(false);
  EXPECT_EQ(drawables(world), 1u);
  parent.setActive(true);
  // Enabled again after the parent: b needs both its own flag and an active parent to be in the
  // list.
  b.setEnabled(true);
  EXPECT_EQ(drawables(world), 3u);

  parent.destroy();
  // destroy() only queues the removal, and the step carries it out.
  world.step(kFrame);
  EXPECT_EQ(drawables(world), 1u) << "the destroyed object's drawables left the list";
  EXPECT_EQ(drawnSprites(world), std::vector<std::string>{"c"});
  world.clear();
  EXPECT_EQ(drawables(world), 0u);
}

// The drawable lists belong to a world, so a pass over one world must not pick up sprites of
// another that is alive at the same time.
TEST(ObjectListsDrawables, EachWorldDrawsOnlyItsOwn) {
  World first, second;
  sprite(first, "mine");
  sprite(second, "theirs");
  EXPECT_EQ(drawnSprites(first), std::vector<std::string>{"mine"});
  EXPECT_EQ(drawnSprites(second), std::vector<std::string>{"theirs"});
}

// The sprites share the same sort settings, so only the tie-break orders them. It has to follow
// age, because a and c have moved to other places in the list by rejoining.
TEST(ObjectListsDrawables, EqualKeysDrawOldestFirstHoweverTheListWasShuffled) {
  World world;
  std::vector<GameObject*> objs;
  for (const char* n : {"a", "b", "c", "d"}) objs.push_back(&sprite(world, n).gameObject());
  // Out and back in: the list order now differs from the order they were made in.
  objs[0]->setActive(false);
  objs[2]->setActive(false);
  objs[0]->setActive(true);
  objs[2]->setActive(true);
  EXPECT_EQ(drawnSprites(world), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(ObjectListsDrawables, AnotherDrawableTurnedOffMidPassIsSkipped) {
  // A drawable that hides another while the pass walks the list.
  class Hider : public engine::WorldDrawable {
   public:
    GameObject* victim = nullptr;
    // It draws nothing itself, so the quads in the result come from the sprites alone.
    void collectDraws(engine::DrawList&) override {
      if (victim) victim->setActive(false);
    }
  };
  World world;
  auto& hider = world.create("hider").addComponent<Hider>();
  std::vector<GameObject*> objs;
  for (const char* n : {"a", "b", "c"}) objs.push_back(&sprite(world, n).gameObject());
  // The hider was made first and c last, so c is switched off before the pass gets to it and its
  // quad must be missing.
  hider.victim = objs[2];
  EXPECT_EQ(drawnSprites(world), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(drawables(world), 3u) << "hider, a and b";
}

TEST(ObjectListsCameras, TheActiveCameraComesFromTheWorldsOwnList) {
  World world, other;
  // A depth of 10 would beat every camera made below if the lists were shared between worlds.
  other.create("elsewhere").addComponent<engine::Camera>().depth = 10;
  EXPECT_EQ(engine::Camera::active(world), nullptr);
  auto& low = world.create("low").addComponent<engine::Camera>();
  auto& high = world.create("high").addComponent<engine::Camera>();
  high.depth = 2;
  EXPECT_EQ(engine::Camera::active(world), &high);
  high.gameObject().setActive(false);
  EXPECT_EQ(engine::Camera::active(world), &low);
  // Made while `high` is out of the list, so `high` rejoins behind it. The tie below is thus
  // decided by age and not by place in the list.
  auto& tie = world.create("tie").addComponent<engine::Camera>();
  high.gameObject().setActive(true);
  high.depth = 0;
  EXPECT_EQ(engine::Camera::active(world), &low) << "oldest among equal depths";
  // With the oldest camera off, `high` wins over `tie`: it is the older of the two although it
  // joined the list later.
  low.setEnabled(false);
  EXPECT_EQ(engine::Camera::active(world), &high);
  (void)tie;
}

}  // namespace
