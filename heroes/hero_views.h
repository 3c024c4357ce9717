// HeroViews: the screen side of the hero roster, called by HeroController after data changes.
#pragma once

#include <string>

namespace heroes {

/// Implemented by the screens that show heroes. Not owned by the controller: whoever sets it
/// clears it (setViews(nullptr)) before going away. Every call comes after the change has been
/// stored.
class HeroViews {
 public:
  virtual ~HeroViews() = default;

  /// Refills the hero list cards (loadHeroPanelUI); nothing when the bag screen is absent.
  virtual void refreshHeroPanel() = 0;
  /// Opens the information panel on owned hero `id` (loadHeroInfoUI), with its button sound
  /// and upgrades-tutorial step. False when this screen has no panel.
  virtual bool showHeroInfo(const std::string& id) = 0;
  /// Switches on a free upgrade-effect object of the panel for one second.
  virtual void playUpgradeEffect() = 0;
  /// A sound effect by its position in StaticVar::keyMusic.
  virtual void playSound(int index) = 0;
  virtual void advanceUpgradesTutorial(int step) = 0;
  /// Redraws the bag screen (loadBagUI).
  virtual void refreshBag() = 0;
};

}  // namespace heroes
