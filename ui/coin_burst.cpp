// Burst particles: out along random directions with an ease-out, a small pop in size.
#include "ui/coin_burst.h"

#include <algorithm>
#include <cmath>

#include "engine/object/world.h"
#include "engine/random.h"
#include "engine/tween/ease.h"
#include "engine/ui/rect_transform.h"

namespace ui {

namespace {
// Sends the child particles from the centre to random places and leaves them there. onEnable()
// draws one target per child, update() moves each child towards its target by the eased age, and
// liveParticles() reads the positions back from the children. Targets and children are matched by
// index.
constexpr float kSpreadSeconds = 0.7f;
}

CoinBurst::CoinBurst() {
  useHooks(engine::kHookUpdate);
}

void CoinBurst::onEnable() {
  age_ = 0;
  particles_.clear();
  engine::Random& rng = engine::random();
  for (engine::GameObject* c : gameObject().children()) {
    const float a = rng.range(0.f, 6.2831853f);
    // The square root spreads the targets evenly over the area instead of crowding the centre. The
    // lower bound keeps them off it: sqrt(0.08) is about 0.28, or 54 pixels at radius 190.
    const float d = radius * std::sqrt(rng.range(0.08f, 1.f));
    particles_.push_back({{0, 0}, {std::cos(a) * d, std::sin(a) * d * 0.75f}});
    c->setActive(true);
  }
  // Places the particles within this call, so they do not linger where the last burst left them.
  update();
}

void CoinBurst::update() {
  age_ += world().clock().deltaTime();
  const float e =
      engine::evaluateEase(engine::Ease::OutCubic, std::min(1.f, age_ / kSpreadSeconds));
  const auto& kids = gameObject().children();
  // Both limits are needed, as the number of children may have changed since onEnable().
  for (size_t i = 0; i < kids.size() && i < particles_.size(); ++i) {
    if (auto* rt = kids[i]->getComponent<engine::RectTransform>()) {
      const Particle& p = particles_[i];
      rt->anchoredPosition = p.from + (p.to - p.from) * e;
    }
  }
}

std::vector<engine::Vec2> CoinBurst::liveParticles() const {
  std::vector<engine::Vec2> out;
  for (engine::GameObject* c : gameObject().children()) {
    if (out.size() >= kMaxParticles) break;
    if (!c->activeSelf()) continue;
    if (auto* rt = c->getComponent<engine::RectTransform>()) out.push_back(rt->anchoredPosition);
  }
  return out;
}

}  // namespace ui
