// Every button of every screen and panel, in the smallest window the game supports: a
// fingertip square of 48 dp around each one reaches that button and no other.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_control.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"
#include "tests/screens/screen_fixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;

std::string pathOf(const GameObject& o) {
  std::string p = o.name();
  for (const GameObject* up = o.parent(); up; up = up->parent()) p = up->name() + "/" + p;
  return p;
}

std::string rectText(const engine::Rect& r) {
  std::ostringstream s;
  s << "[" << r.x << "," << r.y << " " << r.w << "x" << r.h << "]";
  return s.str();
}

bool under(const GameObject& o, const GameObject& root) {
  for (const GameObject* up = &o; up; up = up->parent())
    if (up == &root) return true;
  return false;
}

// Neighbours whose targets may meet because a press on either does the same thing.
bool sameAction(const GameObject& button, const GameObject* got) {
  // The small promotion beside a battle's result: its button and its picture both open the
  // store page.
  return got && button.name() == "Get" && got->name() == "Still";
}

class TouchTargets : public screentest::ScreenFixture {
 protected:
  void SetUp() override {
    world.input().setScreenSize(engine::kSmallestWindow);
    pastTutorials();
  }

  /// Canvas points to the smallest window's points (dp).
  float dp(float canvasUnits) const {
    return canvasUnits * engine::CanvasScale::fit(engine::kSmallestWindow).scale;
  }

  /// Checks the shown, pressable buttons under `root` (everything when null).
  void checkButtons(const std::string& where, const GameObject* root) {
    const engine::CanvasScale cs = engine::CanvasScale::fit(engine::kSmallestWindow);
    struct Found {
      GameObject* object;
      engine::Rect rect;
    };
    std::vector<Found> found;
    std::map<const GameObject*, size_t> drawOrder;
    engine::walkUi(world, cs.size, [&](const engine::UiNode& n) {
      drawOrder.emplace(n.object, drawOrder.size());
      auto* b = n.object->getComponent<engine::Button>();
      if (!b || !b->enabled() || !n.blocksRaycasts || n.alpha <= 0.01f) return;
      if (root && !under(*n.object, *root)) return;
      // Scrolled out of its list: it is reached by scrolling, not where it is.
      if (n.clip && !n.clip->contains({n.rect.x + n.rect.w / 2, n.rect.y + n.rect.h / 2})) return;
      found.push_back({n.object, n.rect});
    });
    for (const Found& f : found) {
      ++checked;
      const engine::Rect t = engine::touchRect(f.rect);
      std::ostringstream fault;
      if (dp(t.w) < 48 - 0.01f || dp(t.h) < 48 - 0.01f)
        fault << " target " << dp(t.w) << "x" << dp(t.h) << " dp;";
      const Vec2 c{f.rect.x + f.rect.w / 2, f.rect.y + f.rect.h / 2};
      // Just inside the edges of the 48 dp square.
      const float r = engine::kMinTouchTarget / 2 - 2;
      const Vec2 probes[] = {c, c + Vec2{-r, 0}, c + Vec2{r, 0}, c + Vec2{0, -r}, c + Vec2{0, r}};
      for (const Vec2& p : probes) {
        const engine::UiHit hit = engine::raycastUi(world, cs.size, p);
        GameObject* got = hit.control ? &hit.control->gameObject() : hit.object;
        // Drawn under a panel shown on its own: in play the panel's backdrop covers it.
        const bool beneath = root && got && drawOrder.count(got) && drawOrder.count(root) &&
                             drawOrder[got] < drawOrder[root];
        if (got != f.object && !beneath && !sameAction(*f.object, got)) {
          fault << " rect " << rectText(f.rect) << ", at (" << p.x - c.x << "," << p.y - c.y << ") "
                << (got ? pathOf(*got) : std::string("nothing"));
          if (got)
            if (auto r = engine::uiRect(*got, cs.size)) fault << " " << rectText(*r);
          fault << ";";
          break;
        }
      }
      if (!fault.str().empty()) faults.push_back(where + ": " + pathOf(*f.object) + fault.str());
    }
  }

  /// The screen as it opens, then each of its hidden panels shown on its own.
  void walkScreen(const std::string& screen) {
    seconds(3);  // intros and pops settle
    checkButtons(screen, nullptr);
    std::set<GameObject*> canvases;
    engine::walkUi(world, engine::CanvasScale::fit(engine::kSmallestWindow).size,
                   [&](const engine::UiNode& n) {
                     for (GameObject* o = n.object; o; o = o->parent())
                       if (o->getComponent<engine::Canvas>()) canvases.insert(o);
                   });
    for (GameObject* canvas : canvases) {
      const std::vector<GameObject*> panels = canvas->children();
      for (GameObject* panel : panels) {
        if (panel->activeSelf()) continue;
        engine::ObjectHandle h = panel->handle();
        panel->setActive(true);
        seconds(0.5f);
        if (GameObject* p = world.get(h)) {
          checkButtons(screen + " " + p->name(), p);
          p->setActive(false);
        }
        frame();
      }
    }
  }

  void expectNoFaults() {
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << checked << " buttons:" << all;
    EXPECT_GT(checked, 0);
  }

  std::vector<std::string> faults;
  int checked = 0;
};

TEST_F(TouchTargets, Menu) {
  open("Menu");
  runUntil("Menu");
  walkScreen("Menu");
  expectNoFaults();
}

TEST_F(TouchTargets, Campaign) {
  open("Campaign");
  runUntil("Campaign", 120);
  walkScreen("Campaign");
  expectNoFaults();
}

TEST_F(TouchTargets, BirdHunt) {
  open("BirdHunt");
  runUntil("BirdHunt", 120);
  walkScreen("BirdHunt");
  expectNoFaults();
}

}  // namespace
