// BirdHuntController: one bird hunt: the spawning of birds, the score, the progress bar, the
// misses, and the end of the hunt in a win or a loss.
#pragma once

#include <array>
#include <string_view>

#include "engine/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/single_instance.h"

namespace birdhunt {

class BirdHuntController : public engine::Component,
                           public engine::SingleInstance<BirdHuntController> {
 public:
  /// Birds of one kind: [0] ordinary, [1] golden.
  using Counts = std::array<int, 2>;
  /// Misses a hunt allows; also the miss holders of arrowMissPanel.
  static constexpr int kArrows = 5;
  static constexpr float kBarWidth = 930;
  static constexpr float kBarHeight = 32;
  /// Gold a bird of kind id pays when shot.
  static int goldFor(int id) { return id == 1 ? 100 : 5; }

  BirdHuntController();

  bool isBattle = false;
  bool isGameOver = false;
  int score = 0;
  Counts birdCount{};  // drawn when the controller is created
  int enemyCount = 0;
  int enemyCountMax = 0;
  int arrowCount = kArrows;

  // Set up with the screen.
  engine::ObjectHandle scoreText;       // a Text on it or its children: "Gold:  N"
  engine::ObjectHandle processPanel;    // the fill is child (0, 0, 0)
  engine::ObjectHandle arrowMissPanel;  // five holders, each with its mark as child 0
  engine::ObjectHandle birdBoom;        // explosion effects, reused when inactive
  engine::ObjectHandle winPanel;        // child (0, 0, 0) gold counter, (0, 1) double reward
  engine::ObjectHandle deadPanel;
  engine::ObjectHandle timeText;  // not used
  engine::ObjectHandle box;       // the object named "Box" the hero stands under
  engine::ObjectHandle pos;       // the object named "Pos": child 0 is where end coins start
  engine::ObjectHandle birdList;  // parent of new birds; the screen root when unset

  void awake() override;
  void start() override;
  /// A hunt left before its result counts none of its events.
  void onDestroy() override;

  void initStart();
  void ready();
  void changeScore(int i);
  void setProcess(int i);
  void changeArrow(int i);
  void setBoom(float x, float y);
  void win();
  void lost();
  void watchVideoX2(engine::ObjectHandle t);

  /// Creates one bird of kind `id` (0 ordinary, 1 golden); null without its template.
  engine::GameObject* addBird(int id);
  /// The kind the next spawn takes for a drawn kind, or -1 when none is left.
  int kindToSpawn(int drawn) const;
  /// Counts for a new hunt: 25..48 ordinary and 4..6 golden birds.
  static Counts drawCounts();
  /// True once a result panel is showing.
  bool panelShowing() const;

 private:
  engine::Routine dlayAddBird();
  void finish(bool victory);
  void disableDoubleReward(engine::GameObject* panel);
  /// The result card's coins for `amount` already committed.
  void flyCoins(engine::GameObject* panel, int amount, float delay, bool fromZero);
  void redrawScore();
  void redrawBar();
  void redrawMisses();
  engine::GameObject* findObject(engine::ObjectHandle h, std::string_view name) const;

  bool gathering_ = false;  // this hunt's mission events wait for its result
};

}  // namespace birdhunt
