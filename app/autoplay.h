// The built-in player of --autoplay: picks the nearest threat, drags a shot at it through the
// pointer as a person would, heals and shields when hurt, and moves on from result panels.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "app/autoplay_aim.h"
#include "engine/input/input.h"
#include "engine/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace engine {
class GameObject;
}

namespace app {

/// What makes the player better or worse; one place so balance work can turn them.
struct AutoplayKnobs {
  /// Half-width of the random error on the aimed point, world units.
  float aimError = 1.6f;
  /// Relative random error on the draw strength (0.03: up to 3 % short or long).
  float strengthError = 0.025f;
  /// Seconds between two shots, plus up to `reactionJitter` more.
  float reactionSeconds = 0.55f;
  float reactionJitter = 0.45f;
  /// Frames a drag takes from press to release.
  int dragFrames = 9;
  /// Heal below this part of full health; raise the shield below `shieldBelow`.
  float healBelow = 0.45f;
  float shieldBelow = 0.75f;
  /// A walker this close to the hero (world units) is shot before anything else.
  float dangerDistance = 30;
  /// Seconds to look at a result panel before pressing on.
  float panelSeconds = 7;
  /// Seconds to read a tutorial step before doing what it shows.
  float tutorialSeconds = 0.8f;
};

class Autoplay : public engine::Component {
 public:
  explicit Autoplay(AutoplayKnobs knobs = {});

  AutoplayKnobs knobs;

  /// Adds this frame's pointer events; called by the host after the window's own events and
  /// before the UI takes its share.
  void feed(engine::Input& input);

  int shots() const { return shots_; }

 private:
  using Step = std::function<void(engine::Input&)>;
  void plan(engine::Input& input);
  bool planPanels(engine::Input& input);
  /// While a tutorial overlay points somewhere: taps there or makes its drag, at a reader's
  /// pace. True while it has the pointer.
  bool followTutorial(engine::Input& input);
  void planBattle(engine::Input& input);
  void tap(engine::Input& input, engine::GameObject& button);
  void startShot();
  /// Queues a press at `start`, an eased drag by `drag` and a release; the last moves take
  /// the drag `solve` gives from where the bow then stands.
  void pushDrag(engine::Vec2 start, engine::Vec2 drag,
                std::function<std::optional<AimSolution>()> solve, float maxForce);
  // The bird hunt.
  void planHunt();
  void startHuntShot();
  engine::GameObject* chooseTarget() const;
  std::optional<engine::Vec2> aimPoint(engine::GameObject& enemy, float flightSeconds) const;
  engine::Vec2 toScreen(engine::Vec2 world) const;

  std::deque<Step> steps_;
  double nextShot_ = 0;
  double panelSince_ = -1;
  double nextTutorialMove_ = 0;
  bool followingTutorial_ = false;
  /// Birds an arrow is already on its way to, and until when it may still arrive.
  struct Aimed {
    engine::ObjectHandle bird;
    double until = 0;
  };
  std::vector<Aimed> aimed_;
  int shots_ = 0;
};

}  // namespace app
