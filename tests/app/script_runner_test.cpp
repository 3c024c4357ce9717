// Tests of playing scripts: which button a press taps, the frames and pixels of taps, drags
// and keys, waits, screen checks, and the errors that stop a run.
#include "app/script_runner.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_clip.h"
#include "tests/engine/ui_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;

/// A menu with Play and Shop, and a popup (hidden) with its own Play over a full-screen
/// blocker, as panels over a menu are built.
class ScriptRunnerTest : public enginetest::UiFixture, public testing::Test {
 public:
  // The popup is made after the menu, because members are set up in the order they are declared,
  // and so it is drawn over the menu; ListIsInDrawOrder relies on this. It is hidden last, so a
  // test starts with only the menu's buttons showing.
  ScriptRunnerTest()
      : menu(node("Menu", {0, 0, 1920, 1080})), popup(node("Popup", {0, 0, 1920, 1080})) {
    button("Play", {100, 100, 200, 100}, menu);
    button("Shop", {400, 100, 200, 100}, menu);
    // This image fills the whole popup and takes raycasts, so once the popup is shown, taps meant
    // for the menu land on it. Tests that want both panels reachable clear raycastTarget through
    // `blocker`.
    blocker = &popup.addComponent<engine::Image>();
    blocker->raycastTarget = true;
    button("Play", {800, 500, 200, 100}, popup);
    button("Close", {1500, 100, 100, 100}, popup);
    popup.setActive(false);
  }

  // Clicks are counted under "parent/name", which keeps Menu/Play and Popup/Play apart. The entry
  // is made by the first click, so a button that was not tapped is absent from the map rather than
  // there with 0.
  engine::Button& button(const std::string& name, engine::Rect r, GameObject& parent) {
    GameObject& o = node(name, r, &parent);
    auto& b = o.addComponent<engine::Button>();
    const std::string key = parent.name() + "/" + name;
    b.onClick = [this, key] { ++clicks[key]; };
    return b;
  }

  struct Run {
    std::vector<std::string> out;
    std::vector<int> outFrames;  // the frame each line of `out` came on
    // Stays -1 until the runner calls its stop callback, and the loop in play() goes on while it
    // is negative. The tests expect 0 for a script that ran through and 3 for one a step failed
    // in.
    int stopCode = -1;
    int frames = 0;
    std::string err;
  };

  /// Plays `text` frame by frame as the host does, until it stops or `maxFrames` pass.
  /// `each` runs before every frame with the frame's number.
  Run play(const std::string& text, const std::function<void(int)>& each = {}, int maxFrames = 2000,
           bool stopWhenDone = true) {
    const app::ScriptParse parsed = app::parseScript(text);
    // Not an assertion, since GoogleTest's ASSERT macros return without a value and this function
    // returns a Run.
    EXPECT_EQ(parsed.error, "");
    // Declared before the runner, whose callbacks write into it by reference, so that it outlives
    // them.
    Run r;
    app::ScriptRunner runner(
        world, parsed.script, stopWhenDone, [&r](int code) { r.stopCode = code; },
        [&r](std::string_view line) {
          // The line comes as a view, so it is copied into a string that can be kept after the
          // call.
          r.out.emplace_back(line);
          // The count goes up only after the frame is over, so this is the number of the frame
          // being played, from 0.
          r.outFrames.push_back(r.frames);
        });
    // Makes waits go by the frames played instead of real time. The loop can then run as fast as
    // it likes, and the tests can count 60 frames to a second.
    runner.wallClockWaits = false;
    engine::NullRenderer renderer;
    // GoogleTest allows one capture of stderr at a time, so nothing may leave the function before
    // the matching Get call below.
    testing::internal::CaptureStderr();
    // The frame in which the script stops is still finished and counted, so a script that stops at
    // once gives frames = 1.
    for (; r.frames < maxFrames && r.stopCode < 0; ++r.frames) {
      if (each) each(r.frames);
      frame([&](engine::Input& in) {
        // The runner feeds first and the recording follows, so each entry holds what the game is
        // about to see in this frame.
        runner.feed(in);
        // One entry is added for each frame, even an empty one, so the index is the frame number.
        // The lists are not cleared between plays, so this holds only for a test that plays once.
        events.push_back(in.events());
        keys.push_back({in.keyPressed(engine::Key::Escape), in.keyReleased(engine::Key::Escape)});
      });
      // Comes after the frame because a screenshot step needs what has been drawn.
      runner.afterDraw(renderer);
    }
    r.err = testing::internal::GetCapturedStderr();
    return r;
  }

  GameObject& menu;
  GameObject& popup;
  engine::Image* blocker;
  std::map<std::string, int> clicks;
  std::vector<std::vector<engine::PointerEvent>> events;  // per frame
  std::vector<std::pair<bool, bool>> keys;                // Escape pressed, released
};

struct PressCase {
  const char* name;
  // Takes the fixture as an argument because the table is built apart from any test object. Left
  // empty, the scene stays as the constructor made it.
  std::function<void(ScriptRunnerTest&)> setup;
  const char* step;
  std::map<std::string, int> clicks;
  const char* error;  // a part of the error line; empty when the press goes through
};

// Adds only the parameter interface: the fixture is a testing::Test already, and TestWithParam
// would bring in that base a second time.
class ScriptPress : public ScriptRunnerTest, public testing::WithParamInterface<PressCase> {};

TEST_P(ScriptPress, TapsTheButtonATapWouldReach) {
  const PressCase& c = GetParam();
  if (c.setup) c.setup(*this);
  const Run r = play(c.step);
  // Checked for refused presses too: they must leave the map empty, so a failing press may not tap
  // some other button on the way.
  EXPECT_EQ(clicks, c.clicks);
  // Reads the first character, so a case must give an empty string and not null when it expects no
  // error.
  if (*c.error) {
    EXPECT_EQ(r.stopCode, 3);
    EXPECT_NE(r.err.find(std::string("SCRIPT: ")), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(std::string("line 1: ") + c.step + ": "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
  } else {
    EXPECT_EQ(r.stopCode, 0) << r.err;
  }
}

void showPopup(ScriptRunnerTest& t) {
  t.popup.setActive(true);
}

// A name matches whole parts at the end of a button's path, so "hop" does not find Shop. When
// several buttons match, those a tap can reach decide: with the popup up, "Play" means the
// popup's, since the blocker covers the menu's. Asking for Menu/Play then fails and tells what the
// tap would land on. With the blocker off both are reachable, and the name alone is ambiguous.
INSTANTIATE_TEST_SUITE_P(
    Presses, ScriptPress,
    testing::Values(
        PressCase{"plainName", {}, "press Shop", {{"Menu/Shop", 1}}, ""},
        PressCase{"fullPath", {}, "press Canvas/Menu/Shop", {{"Menu/Shop", 1}}, ""},
        PressCase{"trailingPath", {}, "press Menu/Shop", {{"Menu/Shop", 1}}, ""},
        PressCase{"partOfAName", {}, "press hop", {}, "no button 'hop' is shown"},
        PressCase{"hiddenPanel", {}, "press Close", {}, "the buttons are: Canvas/Menu/Play"},
        PressCase{"topmostOfTwo", showPopup, "press Play", {{"Popup/Play", 1}}, ""},
        PressCase{"covered",
                  showPopup,
                  "press Menu/Play",
                  {},
                  "a tap on Canvas/Menu/Play lands on Canvas/Popup"},
        PressCase{"twoReachable",
                  [](ScriptRunnerTest& t) {
                    showPopup(t);
                    // The two Play buttons do not overlap (one starts at x 100 and is 200 wide,
                    // the other at 800), so without the blocker both can be tapped.
                    t.blocker->raycastTarget = false;
                  },
                  "press Play",
                  {},
                  "names 2 buttons; give more of the path: Canvas/Menu/Play, "
                  "Canvas/Popup/Play"},
        PressCase{"pathSettlesIt",
                  [](ScriptRunnerTest& t) {
                    showPopup(t);
                    t.blocker->raycastTarget = false;
                  },
                  "press Popup/Play",
                  {{"Popup/Play", 1}},
                  ""},
        PressCase{"notInteractable",
                  [](ScriptRunnerTest& t) {
                    t.menu.find("Shop")->getComponent<engine::Button>()->interactable = false;
                  },
                  "press Shop",
                  {},
                  "no button 'Shop' is shown"},
        PressCase{"lockedByGroup",
                  [](ScriptRunnerTest& t) {
                    // The button's own flag stays true here; the lock comes from a group on its
                    // parent, which the runner has to take into account.
                    t.menu.addComponent<engine::CanvasGroup>().interactable = false;
                  },
                  "press Shop",
                  {},
                  "no button 'Shop' is shown"},
        PressCase{"fadedOut",
                  [](ScriptRunnerTest& t) { t.menu.addComponent<engine::CanvasGroup>().alpha = 0; },
                  "press Shop",
                  {},
                  "no button 'Shop' is shown"},
        PressCase{"shrunkToNothing",
                  [](ScriptRunnerTest& t) {
                    t.menu.transform().localScale = {0, 0, 1};
                  },
                  "press Shop",
                  {},
                  "no button 'Shop' is shown"},
        PressCase{"scrolledOutOfItsList",
                  [](ScriptRunnerTest& t) {
                    t.menu.addComponent<engine::UiClip>();
                    // Shop starts 400 across, so a clip narrowed to 350 leaves it outside the part
                    // that shows.
                    t.menu.getComponent<engine::RectTransform>()->sizeDelta = {350, 1080};
                  },
                  "press Shop",
                  {},
                  "no button 'Shop' is shown"},
        PressCase{"offTheCanvas",
                  [](ScriptRunnerTest& t) {
                    // A shift of 2000 is more than the canvas height of 1080, so the whole menu
                    // leaves the canvas.
                    t.menu.getComponent<engine::RectTransform>()->anchoredPosition = {0, 2000};
                  },
                  "press Shop",
                  {},
                  "no button 'Shop' is shown"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScriptRunnerTest, PressWaitsForAButtonThatShowsLate) {
  // The popup opens one second in; the press waits for it rather than failing.
  const Run r = play("press Popup/Close", [&](int f) {
    // Frames 0 to 59 go by waiting, 60 presses, 61 releases, 62 lets the game answer, and 63 finds
    // the script at its end. Counting from 0 that makes 64 frames.
    if (f == 60) popup.setActive(true);
  });
  EXPECT_EQ(r.stopCode, 0) << r.err;
  EXPECT_EQ(clicks, (std::map<std::string, int>{{"Popup/Close", 1}}));
  // Pressed on the frame it showed, released on the next, then one frame to answer.
  EXPECT_EQ(r.frames, 60 + 4);
}

TEST_F(ScriptRunnerTest, PressGivesUpAfterItsWait) {
  const Run r = play("wait 0.5\npress Close");
  EXPECT_EQ(r.stopCode, 3);
  // The press starts after 0.5 * 60 = 30 frames and gives up kPressWait seconds later. The margin
  // of 2 leaves room for rounding and for the frame that stops the run.
  EXPECT_NEAR(r.frames, (0.5 + app::ScriptRunner::kPressWait) * 60, 2);
}

TEST_F(ScriptRunnerTest, TapAndDragMapCanvasUnitsToThePixelsOfTheScreen) {
  world.input().setScreenSize({1280, 720});  // two thirds of the canvas
  const Run r = play("tap 150 150\ndrag 0 0 960 540 0.5");
  ASSERT_EQ(r.stopCode, 0) << r.err;
  EXPECT_EQ(clicks, (std::map<std::string, int>{{"Menu/Play", 1}}));

  using Kind = engine::PointerEvent::Kind;
  // Flattens the lists into one and pairs each event with its frame, so that both order and timing
  // can be checked.
  std::vector<std::pair<int, engine::PointerEvent>> seen;
  for (size_t f = 0; f < events.size(); ++f)
    for (const engine::PointerEvent& e : events[f]) seen.push_back({static_cast<int>(f), e});
  // Two events for the tap and at least a down and an up for the drag. An assertion, as the
  // indexing below would run past the end of a shorter list.
  ASSERT_GE(seen.size(), 4u);
  // The tap: down, then up a frame later, at the same pixel.
  EXPECT_EQ(seen[0].second.kind, Kind::Down);
  EXPECT_EQ(seen[1].second.kind, Kind::Up);
  EXPECT_EQ(seen[1].first, seen[0].first + 1);
  // 150 canvas units * 1280 / 1920 = 100 pixels, and likewise 150 * 720 / 1080 = 100 for y.
  EXPECT_FLOAT_EQ(seen[0].second.position.x, 100);
  EXPECT_FLOAT_EQ(seen[0].second.position.y, 100);
  // The drag: starts a frame after the tap's answering frame, moves on to its end over
  // half a second, and lets go there on the next frame.
  const auto& down = seen[2];
  EXPECT_EQ(down.second.kind, Kind::Down);
  EXPECT_EQ(down.first, seen[1].first + 2);
  EXPECT_FLOAT_EQ(down.second.position.x, 0);
  const auto& up = seen.back();
  EXPECT_EQ(up.second.kind, Kind::Up);
  EXPECT_FLOAT_EQ(up.second.position.x, 640);
  EXPECT_FLOAT_EQ(up.second.position.y, 360);
  // 0.5 s * 60 = 30 frames of movement and one more for letting go, give or take one for rounding.
  EXPECT_NEAR(up.first - down.first, 31, 1);
  float lastX = 0;
  // Starts past the tap's two events and the drag's down, and ends before the final up, so only
  // the moves are left.
  for (size_t i = 3; i + 1 < seen.size(); ++i) {
    EXPECT_EQ(seen[i].second.kind, Kind::Move);
    EXPECT_GE(seen[i].second.position.x, lastX) << "the drag goes one way";
    EXPECT_FLOAT_EQ(seen[i].second.position.y, seen[i].second.position.x * 360 / 640);
    lastX = seen[i].second.position.x;
  }
  // This is the last move, so the pointer is at 960 * 1280 / 1920 = 640 before it lets go, and
  // does not jump there with the up.
  EXPECT_FLOAT_EQ(lastX, 640);
}

TEST_F(ScriptRunnerTest, KeyIsPressedOnOneFrameAndReleasedOnTheNext) {
  // A key step takes three frames, as a tap does: press, release and one to answer. The steps thus
  // start on frames 0, 3 and 6, and the lower-case "escape" counts as the same key.
  const Run r = play("key Escape\nkey 0\nkey escape");
  ASSERT_EQ(r.stopCode, 0) << r.err;
  std::vector<int> pressed, released;
  for (size_t f = 0; f < keys.size(); ++f) {
    if (keys[f].first) pressed.push_back(static_cast<int>(f));
    if (keys[f].second) released.push_back(static_cast<int>(f));
  }
  // A key the game has no use for ("0") still takes its frames.
  EXPECT_EQ(pressed, (std::vector<int>{0, 6}));
  EXPECT_EQ(released, (std::vector<int>{1, 7}));
}

TEST_F(ScriptRunnerTest, StepsAreEchoedAsTheyStartAndWaitsLastTheirTime) {
  // The popup's blocker covers the menu, so the list below holds only the popup's buttons: listing
  // names what a tap can reach, not all that is drawn.
  popup.setActive(true);
  const Run r = play("# only the popup shows\nwait 0.5\nlist\nwait 0\nlist");
  ASSERT_EQ(r.stopCode, 0) << r.err;
  const std::vector<std::string> expected = {"script: wait 0.5",
                                             "script: list",
                                             "button: Canvas/Popup/Play",
                                             "button: Canvas/Popup/Close",
                                             "script: wait 0",
                                             "script: list",
                                             "button: Canvas/Popup/Play",
                                             "button: Canvas/Popup/Close"};
  EXPECT_EQ(r.out, expected);
  EXPECT_EQ(r.outFrames.front(), 0);
  // Listing and a zero wait take no frame of their own.
  for (size_t i = 1; i < r.outFrames.size(); ++i) EXPECT_EQ(r.outFrames[i], 30) << r.out[i];
}

TEST_F(ScriptRunnerTest, ListIsInDrawOrder) {
  popup.setActive(true);
  // With the blocker off the menu's buttons are reachable again and show up in the list, the
  // menu's first as it is drawn first.
  blocker->raycastTarget = false;
  const Run r = play("list");
  EXPECT_EQ(r.out, (std::vector<std::string>{
                       "script: list", "button: Canvas/Menu/Play", "button: Canvas/Menu/Shop",
                       "button: Canvas/Popup/Play", "button: Canvas/Popup/Close"}));
}

TEST_F(ScriptRunnerTest, ExpectScreenWaitsForAChangeUnderWay) {
  canvas.keepAcrossScreens();
  // Both screens build nothing; the step looks only at the name of the current one.
  for (const char* name : {"Title", "Game"}) world.screens().add(name, [](engine::ScreenBuild&) {});
  world.screens().loadNow("Title");
  struct Case {
    const char* script;
    int loadGameAt;  // frame at which "Game" starts loading; -1 never
    int stopCode;
    const char* error;
  };
  const Case cases[] = {
      {"expect-screen Title", -1, 0, ""},
      {"expect-screen Game", 20, 0, ""},
      {"expect-screen Game", -1, 3, "after 5 s the screen is 'Title', not 'Game'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script + std::to_string(c.loadGameAt));
    // The case before may have left the world on Game, and the others must start from Title.
    world.screens().loadNow("Title");
    const Run r = play(c.script, [&](int f) {
      if (f == c.loadGameAt) world.screens().load("Game");
    });
    EXPECT_EQ(r.stopCode, c.stopCode) << r.err;
    // An empty `error` is found in any text, so for the passing cases this line checks nothing.
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    if (c.loadGameAt >= 0) {
      // Ending after the load began shows that the step waited, and did not settle for the screen
      // it started on.
      EXPECT_GT(r.frames, c.loadGameAt);
    }
  }
}

TEST_F(ScriptRunnerTest, EndOfScript) {
  const Run done = play("wait 0.1");
  EXPECT_EQ(done.stopCode, 0);
  // Without a stop when done the run goes on (until --seconds ends it).
  const Run onward = play("wait 0.1", {}, 100, /*stopWhenDone=*/false);
  // The stop callback was not called, so it was the limit of 100 frames that ended the loop.
  EXPECT_EQ(onward.stopCode, -1);
  EXPECT_EQ(onward.frames, 100);
}

TEST_F(ScriptRunnerTest, ScreenshotThatCannotBeTakenFailsTheRun) {
  const std::string dir = testing::TempDir();
  struct Case {
    std::string step;
    const char* error;
  };
  // The first two are refused for their path. The third has a good path and gets as far as the
  // writing.
  const Case cases[] = {
      {"screenshot " + dir + "/no/such/folder/x.png", "does not exist"},
      {"screenshot " + dir, "is a folder"},
      // Nothing is drawn into a null renderer.
      {"screenshot " + dir + "/x.png", "could not be written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    const Run r = play(c.step);
    EXPECT_EQ(r.stopCode, 3);
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
  }
}

}  // namespace
