// The tutorials as the screens carry them: every step's overlay is in its place, and every
// control a step points at is an object of that screen, found under a name nothing else has.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/screens/screen_fixture.h"
#include "ui/turtorial.h"
#include "ui/turtorial_upgrades.h"
#include "ui/tutorial_overlay.h"

namespace {

using engine::GameObject;

class TutorialScreens : public screentest::ScreenFixture {
 protected:
  int count(const GameObject& top, const std::string& name) {
    int n = top.name() == name ? 1 : 0;
    for (const GameObject* c : top.children()) n += count(*c, name);
    return n;
  }
  /// Checks every overlay under `panel`: `steps` of them, and their routes on this screen.
  void checkRoutes(engine::ObjectHandle panel, size_t steps) {
    GameObject* p = obj(panel);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->childCount(), steps);
    GameObject* screen = p;
    while (screen->parent()) screen = screen->parent();
    for (size_t i = 0; i < steps; ++i) {
      auto* step = p->child(i)->getComponent<ui::TutorialOverlay>();
      if (!step) continue;
      EXPECT_EQ(step->step, static_cast<int>(i));
      for (size_t k = 0; k < step->route.size(); ++k) {
        const ui::TutorialTarget& t = step->route[k];
        const std::string path = t.pathNow ? t.pathNow() : t.path;
        // A gem to set shows only once the bag holds three of one.
        if (path.empty()) continue;
        SCOPED_TRACE("step " + std::to_string(i) + ": " + path);
        // Cells take their gem's name when the bag fills them; the rest are there from the start.
        if (path.substr(path.rfind('/') + 1).rfind("Gem_", 0) != 0) {
          EXPECT_NE(step->targetObject(k), nullptr);
        }
        EXPECT_EQ(count(*screen, path.substr(0, path.find('/'))), 1);
      }
    }
  }
};

TEST_F(TutorialScreens, MenuStepsPointAtMenuObjects) {
  open("Menu");
  runUntil("Menu");
  ASSERT_NE(ui::Turtorial::instance, nullptr);
  ASSERT_NE(ui::TurtorialUpgrades::instance, nullptr);
  checkRoutes(ui::Turtorial::instance->tutorialPanel, ui::Turtorial::kSteps);
  checkRoutes(ui::TurtorialUpgrades::instance->tutorialPanel, ui::TurtorialUpgrades::kSteps);
}

TEST_F(TutorialScreens, CampaignStepsPointAtBattleObjects) {
  open("Campaign");
  runUntil("Campaign", 120);
  ASSERT_NE(ui::Turtorial::instance, nullptr);
  EXPECT_EQ(ui::TurtorialUpgrades::instance, nullptr) << "its steps are the menu's";
  checkRoutes(ui::Turtorial::instance->tutorialPanel, ui::Turtorial::kSteps);
}

}  // namespace
