// DontDestroyOnload: the launch-state object (current level, once-per-launch flags) that
// lives across screen changes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/object/single_instance.h"

namespace core {

class DontDestroyOnload : public engine::Component,
                          public engine::SingleInstance<DontDestroyOnload> {
 public:
  /// Campaign level being played or about to be played, 0-based.
  int level = 0;
  /// Set to 1 once the menu's promotion start-up has run in this launch.
  int startGame = 0;
  /// Set when a battle hands back to the menu, which then opens the level map on `level`'s
  /// page and clears it.
  bool openLevelMap = false;
  /// A label set up with the object; nothing reads it.
  engine::ObjectHandle FPSText;

  /// A second copy removes itself; the first is kept across screens at 60 fps.
  void awake() override;

  /// The whole text resource at a game path such as "MapData\Mapdata"; nullopt (logged)
  /// when it is missing.
  static std::optional<std::string> loadText(std::string_view path);
};

}  // namespace core
