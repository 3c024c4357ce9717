/*
 * Keeps the single table of attached views and forwards notices through it.
 */
#include "game/views.h"

namespace game {

Views& views() {
  static Views attached;
  return attached;
}

void notify(const std::string& text, float seconds) {
  if (NoticeView* v = views().notices) v->notice(text, seconds);
}

}  // namespace game
