// The tutorials' layer of a screen: a Turtorial (and a TurtorialUpgrades) object whose panel
// holds one overlay per step, built from the step lists the screen carries.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/object/handle.h"
#include "ui/tutorial_overlay.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace screens {
struct MenuBuild;
}

namespace screens::tutorial {

/// One step's overlay as a screen describes it; a step the screen does not list stays quiet.
struct Lesson {
  int step = 0;
  ui::TutorialLesson lesson = ui::TutorialLesson::Quiet;
  std::vector<ui::TutorialTarget> route;
  std::string text;
  /// The caption of the overlay's button ("TutorialNext_<step>").
  std::string button = "NEXT";
  std::function<bool()> ready;
  std::function<bool()> offerButton;
  std::function<std::optional<std::pair<engine::Vec2, engine::Vec2>>()> drag;
  std::function<std::optional<engine::Rect>()> area;
  /// Runs when the overlay itself does the step, before the step is marked; it is given the
  /// overlay's button.
  std::function<void(engine::GameObject& button)> before;
};

/// Builds the layer "Tutorials" stretched over `parent`: "Turtorial" with its 29 overlays and,
/// when `upgrades` is not empty, "TurtorialUpgrades" with its 5. Returns the layer.
engine::GameObject& buildTutorialLayer(engine::GameObject& parent,
                                       const std::vector<Lesson>& firstPlay,
                                       const std::vector<Lesson>& upgrades);

/// The steps each screen carries (menu_lessons.cpp, campaign_lessons.cpp).
std::vector<Lesson> menuFirstPlayLessons(engine::World& world);
std::vector<Lesson> menuUpgradesLessons(engine::World& world);
std::vector<Lesson> campaignLessons(engine::World& world);

/// The menu's tutorials, drawn over its panels and under `notice` (the notice panel, then the
/// reward pieces and the covers).
void buildMenuTutorials(MenuBuild& m, engine::ObjectHandle notice);
/// The campaign's, on a canvas of their own over the panels and under the covers.
void buildCampaignTutorials(engine::GameObject& root);

}  // namespace screens::tutorial
