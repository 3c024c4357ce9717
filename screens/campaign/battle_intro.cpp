// Intro: the word grows in, "Go!" takes its place, the battle starts and the word fades.
#include "screens/campaign/battle_intro.h"

#include "engine/object/world.h"
#include "engine/ui/text.h"
#include "screens/palette.h"

namespace screens::campaign {

void BattleIntro::start() {
  startRoutine(play());
}

engine::Routine BattleIntro::play() {
  engine::World& w = world();
  engine::GameObject* word = gameObject().find("Word");
  engine::Text* text = word ? word->getComponent<engine::Text>() : nullptr;
  const engine::ObjectHandle self = gameObject().handle();
  gameObject().transform().localScale = {0.2f, 0.2f, 1};
  w.tweens().scaleTo(self, {1, 1}, 0.45f, {.ease = engine::Ease::OutBack});
  co_await engine::WaitSeconds{readySeconds};
  if (text) {
    text->text = "Go!";
    text->color = palette::kBarFill;
  }
  gameObject().transform().localScale = {1.6f, 1.6f, 1};
  w.tweens().scaleTo(self, {1, 1}, 0.25f, {.ease = engine::Ease::OutQuad});
  done_ = true;
  if (onGo) onGo();
  co_await engine::WaitSeconds{goSeconds};
  // The outline fades with the letters.
  if (text)
    w.tweens().value(self, 1.f, 0.f, 0.3f,
                     [text](float a) { text->color.a = text->outlineColor.a = a; });
  co_await engine::WaitSeconds{0.3f};
  gameObject().setActive(false);
}

}  // namespace screens::campaign
