// UIController: the one UI controller of every screen with a UI: counters, spend labels,
// fly-to rewards, notices, the input blocker, screen changes, result-panel continuation,
// popups and shakes, the battle's heal and shield buttons and the sound forwarding.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/currency_display.h"
#include "core/ledger.h"
#include "engine/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/single_instance.h"
#include "engine/tween/ease.h"
#include "game/views.h"

namespace ui {

/// Every reference is set by the screen builder and may be null where a screen has no use
/// for it. Points of the fly-to effects are canvas points (reference pixels, y down), as
/// uiPoint() gives them; damage and coin labels take world points.
class UIController : public engine::Component,
                     public engine::SingleInstance<UIController>,
                     public core::CurrencyDisplay,
                     public game::NoticeView {
 public:
  UIController();
  ~UIController();

  // Layout references.
  engine::ObjectHandle deadPanel;            // defeat panel
  engine::ObjectHandle winPanel;             // victory panel
  engine::ObjectHandle center;               // mode carousel (child 0 / child 0: three entries)
  engine::ObjectHandle noticationTextPanel;  // notice panel
  engine::ObjectHandle textLog;              // on-screen development log (a Text)
  engine::ObjectHandle noticationText;       // the notice's Text
  engine::Ease easeTypeOff = engine::Ease::OutQuint;
  /// Floating damage figures: each child's child 0 is the label, hidden while free.
  engine::ObjectHandle dameListText;
  /// Floating head-shot labels, the same shape.
  engine::ObjectHandle headShotListText;
  engine::ObjectHandle settingPanel;
  engine::ObjectHandle goldText;     // Text
  engine::ObjectHandle diamondText;  // Text
  engine::ObjectHandle blackBG;      // cover shown during a screen change
  engine::ObjectHandle commingSoonPanel;
  engine::ObjectHandle freeRuby;     // its Text at child path 0/0/0/1 shows the amount
  engine::ObjectHandle pauseButton;  // hidden by the archer on the first level
  /// Coin labels of killed enemies: each child hidden while free, its child 0 the Text.
  engine::ObjectHandle textEnemyPool;
  engine::ObjectHandle pausePanel;
  engine::ObjectHandle noticationGemEarn;
  engine::ObjectHandle poolDiamond;  // spend labels beside the diamond counter
  engine::ObjectHandle poolGold;     // spend labels beside the gold counter
  engine::ObjectHandle dontTouchPanel;
  /// Battle HUD: the heal and shield buttons and the Texts that show their uses left.
  engine::ObjectHandle healingButton;
  engine::ObjectHandle shieldButton;
  engine::ObjectHandle healingCountText;
  engine::ObjectHandle shieldCountText;
  /// Where the screen's fly-to bursts are made (the top canvas); the controller's own
  /// object when null.
  engine::ObjectHandle effectLayer;
  /// Where the free diamonds' pieces report landing ("setActiveDiamond"): the object carrying
  /// the shop controller on the menu; this controller's own object when null.
  engine::ObjectHandle rewardTarget;

  // Lifecycle.

  /// Claims the instance (a second controller removes its object) and becomes the save's
  /// currency display.
  void awake() override;
  /// Runs init().
  void start() override;
  /// The heal and shield counts, and the development keys: R restarts into a battle and P
  /// pauses, only when the run asked for them (--dev), never in a player's game.
  void update() override;
  static void setDevelopmentKeys(bool on) { developmentKeys_ = on; }

  /// Time scale 1, both counters, easeOutQuint for closing popups, the settings and pause
  /// toggles. (The hero controller loads its roster at its own start.)
  void init();

  // Counters and spend labels (the save calls these after every currency change).

  /// The counters show the purse less what is still flying to it.
  void setCoin() override;
  void setDiamond() override;
  /// A reward already committed is about to fly to its counter: the counter keeps showing the
  /// purse without `amount` of it until pieces land (landShown) or the screen goes.
  void holdShown(core::Currency c, int amount);
  /// A piece of `amount` landed on its counter: the shown figure rises by it.
  void landShown(core::Currency c, int amount);
  /// Shows the whole purse at once (an effect that could not fly).
  void releaseShown(core::Currency c);
  int heldShown(core::Currency c) const {
    return c == core::Currency::Gold ? heldGold_ : heldDiamond_;
  }
  /// Shows `count` on the first free spend label beside gold (i 0) or diamonds (i 1).
  void setpoolDiamondGold(int i, int count) override;
  /// While set, the save's spend labels are not shown: a purchase whose prize is paid in the
  /// currency of its price floats its price itself, not the net of the two.
  void holdSpendLabels(bool held) { spendLabelsHeld_ = held; }

  // Notices and timed panels.

  void setNoticationText(const std::string& s);
  /// The game's notice line: for `seconds`, or until the next notice when 0.
  void notice(const std::string& text, float seconds) override;
  /// Shows the notice and hides it `f` seconds later.
  void setNoticationText(const std::string& s, float f);
  /// Routine: the input blocker is shown for `time` seconds.
  engine::Routine setDontTouchPanel(float time);
  /// Routine: after `time`, sets g's visibility to `b`.
  engine::Routine ienumeratorDelaySetActive(engine::ObjectHandle g, float time, bool b);
  /// Hides g after 2 s.
  void delaySetActive(engine::ObjectHandle g);
  /// Hides g after 1 s.
  void delaySetActiveFalse(engine::ObjectHandle g);
  /// Appends a line to the development log while it is shown.
  void log(const std::string& s);

  // Reward effects.

  /// Routine: after `f` s a burst shows at `pos`, 1.48 s later its particles fly as pieces to
  /// `targetTo`, sharing `i` among them. Without `targetOncomplete` each piece adds its share
  /// to the reward label under `t` (0/0/0) and hides; with it, `oncomplete` is called on that
  /// object with the piece as argument. `effect` names the burst template in PrefapsList.
  /// Pieces flying to the gold or diamond counter credit nothing: `i` is committed before, the
  /// counter holds it back from the start and each landing piece shows its share; what cannot
  /// fly shows at once.
  engine::Routine setCoinEffect(engine::ObjectHandle t, engine::Vec3 pos,
                                engine::ObjectHandle targetTo, int i, float f,
                                std::string oncomplete, engine::ObjectHandle targetOncomplete,
                                std::string effect, engine::ObjectHandle effectPool);
  /// The same for diamonds (label 0/0/1 under `t`).
  engine::Routine setDiamondEffect(engine::ObjectHandle t, engine::Vec3 pos,
                                   engine::ObjectHandle targetTo, int i, float f,
                                   std::string oncomplete, engine::ObjectHandle targetOncomplete,
                                   std::string effect, engine::ObjectHandle effectPool);
  /// Launches the pieces of a shown burst (second half of the coin effect).
  void setCoinPoolFly(engine::ObjectHandle t, int coin, const std::string& oncomplete,
                      engine::ObjectHandle targetOncomplete, engine::ObjectHandle targetTo,
                      engine::Vec3 pos, const std::string& effect, engine::ObjectHandle effectPool);
  void setDiamondPoolFly(engine::ObjectHandle t, int coin, const std::string& oncomplete,
                         engine::ObjectHandle targetOncomplete, engine::ObjectHandle targetTo,
                         engine::Vec3 pos, const std::string& effect,
                         engine::ObjectHandle effectPool);
  /// One share per piece: they add up to `value` exactly, `count` entries in all.
  static std::vector<int> caculatorEffectCoun(int count, int value);
  /// A dropped coin and its "+amount" label at world point `pos` (no currency is credited).
  void enemyCoinEffect(int coin, engine::Vec2 pos);

  /// The first free figure of `pool` (dameListText or headShotListText) placed at world
  /// point `pos` with `text`, shown; false when every figure is out.
  bool showFigure(engine::ObjectHandle pool, engine::Vec2 pos, const std::string& text);
  /// The centre of UI object `g` on its canvas, the point form setCoinEffect takes.
  engine::Vec3 uiPoint(engine::ObjectHandle g) const;

  // Screen flow and advertising.

  /// 0 "Menu", 1 "Campaign", 2 "BirdHunt" (each with its tutorial bookkeeping), 3 shows the
  /// coming-soon panel; anything else does nothing.
  void reset(int i);
  /// Routine: time scale 1, cover, tracks stopped, 0.5 s, then the background load.
  engine::Routine loadScene(std::string sceneName);
  /// Time scale 0 when `b`, else 1.
  void pause(bool b);
  /// After a result panel: `b` goes on to the next level, otherwise plays again; behind an
  /// interstitial once the upgrades tutorial is over.
  void showAds(bool b);
  /// Offers the free-diamonds rewarded video.
  void earnFreeRuby();
  /// What earning the free diamonds does: the panel and a 5-diamond fly-to.
  void onFreeRubyRewarded();

  /// The pause button: the panel grows in, then the game stops.
  void openPause();
  /// The pause panel's resume button: the game runs on and the panel shrinks away.
  void resumeGame();

  // Battle HUD buttons (campaign only).

  void shield();
  void healing();

  // Sound and settings (through the sound controller).

  /// Sound effect `i` of keyMusic, only while the game runs.
  void onMusic(int i);
  void buttonMusic() { onMusic(0); }
  /// Background track `i` of keySound.
  void onSound(int i);
  void onVibrate(int i);
  void setSound(engine::ObjectHandle g);
  void setMusic(engine::ObjectHandle g);
  void setVibration(engine::ObjectHandle g);
  void setNotication(engine::ObjectHandle g);

  // Popups, shakes and lists (bound to buttons).

  void popupScale(engine::ObjectHandle g);
  void popupScale(engine::ObjectHandle g, engine::Vec2 vec);
  void popupScale(engine::ObjectHandle g, engine::Vec2 vec, float time);
  void popupScaleHorizontal(engine::ObjectHandle g);
  void popupScaleVertical(engine::ObjectHandle g);
  void popupScaleVertical(engine::ObjectHandle g, float time);
  void popupScalePause(engine::ObjectHandle g);
  void popupScaleOff(engine::ObjectHandle g);
  void popupScaleOff(engine::ObjectHandle g, engine::Vec2 vec);
  void popupScaleOff(engine::ObjectHandle g, engine::Vec2 vec, float time);
  void popupScaleHorizontalOff(engine::ObjectHandle g);
  void popupScaleVerticalOff(engine::ObjectHandle g);
  void ShakePosition(engine::ObjectHandle g);
  void ShakePosition(engine::ObjectHandle g, engine::Vec2 amount);
  void ShakePosition(engine::ObjectHandle g, engine::Vec2 amount, float time);
  void ShakeRotation(engine::ObjectHandle g);
  void ShakeRotation(engine::ObjectHandle g, engine::Vec2 amount);
  void ShakeRotation(engine::ObjectHandle g, engine::Vec2 amount, float time);
  /// Tweens `target` to this object's position plus (300, 0), then calls "setActive" on it.
  void fly(engine::ObjectHandle target);
  void setScroll0f(engine::ObjectHandle scrollBar);
  void setScroll0_25f(engine::ObjectHandle scrollBar);
  void setScroll0_5f(engine::ObjectHandle scrollBar);
  void setScroll0_75f(engine::ObjectHandle scrollBar);
  void setScroll1f(engine::ObjectHandle scrollBar);
  /// Keeps the label's colour, alpha 0.
  void setColorText(engine::ObjectHandle label);
  /// Reorders the three carousel entry labels of `center`.
  void loadMode(int i);

 private:
  engine::Routine rewardEffect(bool diamonds, engine::ObjectHandle t, engine::Vec3 pos,
                               engine::ObjectHandle targetTo, int i, float f,
                               std::string oncomplete, engine::ObjectHandle targetOncomplete,
                               std::string effect, engine::ObjectHandle effectPool);
  /// `held`: the amount is held back on its counter already.
  void poolFly(bool diamonds, engine::ObjectHandle t, int coin, const std::string& oncomplete,
               engine::ObjectHandle targetOncomplete, engine::ObjectHandle targetTo,
               engine::Vec3 pos, const std::string& effect, engine::ObjectHandle effectPool,
               bool held);
  /// The currency whose counter `targetTo` is; none for any other target.
  std::optional<core::Currency> counterOf(engine::ObjectHandle targetTo) const;
  engine::GameObject* burstFor(const std::string& effect);
  void popIn(engine::ObjectHandle g, engine::Vec2 from, float time,
             std::function<void()> done = {});
  void popOut(engine::ObjectHandle g, engine::Vec2 to, float time);
  void shake(engine::ObjectHandle g, engine::Vec2 amount, float time);
  void setScroll(engine::ObjectHandle scrollBar, float v);
  void refreshBattleButtons();
  /// Hands this screen's settings and pause panels to the sound controller, which shows
  /// their toggles' "off" marks.
  void refreshToggles();
  void runContinuation(bool next);

  std::vector<std::pair<std::string, engine::ObjectHandle>> bursts_;
  std::function<void()> continueNext_;
  std::function<void()> continueReplay_;
  bool spendLabelsHeld_ = false;
  static inline bool developmentKeys_ = false;
  int heldGold_ = 0;     // committed gold still flying to the counter
  int heldDiamond_ = 0;  // the same for diamonds
  int shownHealing_ = -1;
  int shownShield_ = -1;
};

}  // namespace ui
