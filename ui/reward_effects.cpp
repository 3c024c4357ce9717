// Fly-to rewards: the burst, its pieces, and the counter holding back what is in the air.
#include "ui/reward_effects.h"

#include <algorithm>
#include <optional>

#include "core/ledger.h"
#include "core/prefaps_list.h"
#include "engine/object/component_ref.h"
#include "engine/object/wiring.h"
#include "engine/random.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "ui/coin_burst.h"
#include "ui/counters.h"
#include "ui/object_pool_move_to_pos.h"
#include "ui/ui_point.h"

namespace ui {

// The counters are optional here: a reward may fly to a label that is no counter, on a screen
// without one.
namespace {
// Empty both when the screen has no counters and when the target is not one of them; callers then
// skip holding and landing.
std::optional<core::Currency> counterOf(engine::ObjectHandle target) {
  const Counters* counters = Counters::instance;
  return counters ? counters->counterOf(target) : std::nullopt;
}

void hold(core::Currency c, int amount) {
  if (Counters* counters = Counters::instance) counters->holdShown(c, amount);
}

void land(core::Currency c, int amount) {
  if (Counters* counters = Counters::instance) counters->landShown(c, amount);
}
}  // namespace

// Splits `value` into exactly `count` shares that add up to it. For 4 and 10 the step is 10 / 4 +
// 1 = 3 and the first share 10 % 3 = 1, giving 1, 3, 3, 3. `value` must not be negative, which
// poolFly sees to.
std::vector<int> RewardEffects::caculatorEffectCoun(int count, int value) {
  std::vector<int> shares;
  if (count <= 0) return shares;
  const int step = value / count + 1;
  const int first = value % step;
  shares.push_back(first);
  for (int rest = value - first; rest > 0; rest -= step) shares.push_back(step);
  // Only pads, because the step is larger than value / count and so the list cannot outgrow
  // `count`: 5 and 3 give 0, 1, 1, 1 and one added 0.
  shares.resize(static_cast<size_t>(count), 0);
  return shares;
}

engine::Routine RewardEffects::setCoinEffect(engine::ObjectHandle t, engine::Vec3 pos,
                                             engine::ObjectHandle targetTo, int i, float f,
                                             std::string oncomplete,
                                             engine::ObjectHandle targetOncomplete,
                                             std::string effect, engine::ObjectHandle effectPool) {
  return rewardEffect(false, t, pos, targetTo, i, f, std::move(oncomplete), targetOncomplete,
                      std::move(effect), effectPool);
}

// Differs from setCoinEffect only in the flag, which selects another label child and other delay
// and speed ranges in poolFly.
engine::Routine RewardEffects::setDiamondEffect(engine::ObjectHandle t, engine::Vec3 pos,
                                                engine::ObjectHandle targetTo, int i, float f,
                                                std::string oncomplete,
                                                engine::ObjectHandle targetOncomplete,
                                                std::string effect,
                                                engine::ObjectHandle effectPool) {
  return rewardEffect(true, t, pos, targetTo, i, f, std::move(oncomplete), targetOncomplete,
                      std::move(effect), effectPool);
}

// Holds the amount back, waits `f` seconds, shows the burst, waits for it to spread and then sends
// the pieces. The strings are taken by value because the routine still uses them after its waits,
// when the caller's own may be gone.
engine::Routine RewardEffects::rewardEffect(bool diamonds, engine::ObjectHandle t, engine::Vec3 pos,
                                            engine::ObjectHandle targetTo, int i, float f,
                                            std::string oncomplete,
                                            engine::ObjectHandle targetOncomplete,
                                            std::string effect, engine::ObjectHandle effectPool) {
  if (i <= 0) {
    co_await engine::NextFrame{};
    co_return;
  }
  // Committed already: the counter shows it only as the pieces land, if any can.
  const std::optional<core::Currency> counter =
      burstFor(effect) ? counterOf(targetTo) : std::nullopt;
  // Taken before the first wait, or the counter would show the full amount and then drop when the
  // pieces leave.
  if (counter) hold(*counter, i);
  // An effect stopped before its pieces leave (its screen or panel went) shows what it held.
  struct Release {
    // A checked reference rather than a pointer, as the counters may be gone by the time the
    // routine is destroyed.
    engine::ComponentRef<Counters> counters;
    std::optional<core::Currency> counter;
    int amount;
    ~Release() {
      if (Counters* c = counters.get(); c && counter) c->landShown(*counter, amount);
    }
  } release{Counters::instance, counter, i};
  co_await engine::WaitSeconds{f};
  if (engine::GameObject* burst = burstFor(effect)) {
    // Bursts are shared by effect name, so this one may still be showing from an earlier reward;
    // switching it off and on shows it anew at the new place.
    burst->setActive(false);
    placeOnCanvas(*burst, pos.xy());
    burst->setActive(true);
  }
  co_await engine::WaitSeconds{kBurstSeconds};
  // Without this the destructor would land the amount a second time when the routine ends. No wait
  // lies between here and poolFly, so the hold passes over without a gap.
  release.counter.reset();  // from here the pieces carry the hold
  // Skipped only when the target is a counter for which nothing was held at the start; that
  // counter was never short, so no pieces need to bring it up.
  if (counter || !counterOf(targetTo))
    poolFly(diamonds, t, i, oncomplete, targetOncomplete, targetTo, pos, effect, effectPool,
            counter.has_value());
}

// `held` tells whether the caller has already held the amount back; if not, it is held here. On
// every way out, the part that no piece took is landed.
void RewardEffects::poolFly(bool diamonds, engine::ObjectHandle t, int coin,
                            const std::string& oncomplete, engine::ObjectHandle targetOncomplete,
                            engine::ObjectHandle targetTo, engine::Vec3 pos,
                            const std::string& effect, engine::ObjectHandle effectPool, bool held) {
  engine::World& w = world();
  const std::optional<core::Currency> counter = counterOf(targetTo);
  const int amount = std::max(coin, 0);
  if (counter && !held) hold(*counter, amount);
  // What no piece carries shows at once.
  int flying = 0;
  // Reads `flying` by reference at the moment of the call: an early return lands the whole amount,
  // the last call only the remainder.
  const auto releaseRest = [&] {
    if (counter) land(*counter, amount - flying);
  };
  engine::ObjectHandle label;
  // A label is looked up only when the pieces complete on themselves, because their setActive()
  // writes to it. With another completion target the handle stays null.
  if (targetOncomplete.isNull())
    if (engine::GameObject* panel = w.get(t))
      if (engine::GameObject* l = panel->childAt({0, 0, diamonds ? 1u : 0u})) label = l->handle();
  engine::GameObject* burst = burstFor(effect);
  auto* particles = burst ? burst->getComponent<CoinBurst>() : nullptr;
  if (!particles || !burst->activeInHierarchy()) return releaseRest();
  const std::vector<engine::Vec2> live = particles->liveParticles();
  if (live.empty()) return releaseRest();
  // Shares are cut per live particle, though the pool may have fewer pieces. With 10 over 4
  // particles and 3 pieces, 1 + 3 + 3 = 7 fly and the other 3 show at once.
  const std::vector<int> shares = caculatorEffectCoun(static_cast<int>(live.size()), amount);
  engine::GameObject* pool = w.get(effectPool);
  if (pool) {
    placeOnCanvas(*pool, pos.xy());
    engine::Random& rng = engine::random();
    for (size_t k = 0; k < live.size() && k < pool->childCount(); ++k) {
      engine::GameObject* piece = pool->child(k);
      auto* mover = piece->getComponent<ObjectPoolMoveToPos>();
      if (!mover) continue;
      if (auto* rt = piece->getComponent<engine::RectTransform>()) {
        // Centred anchors make the particle's position an offset from the middle of the pool,
        // which was just placed at the burst's point.
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        rt->anchoredPosition = live[k];
      }
      piece->setActive(true);
      // A separate random delay and speed for each piece spreads out the arrivals, so the figure
      // climbs in steps.
      const float delay = diamonds ? rng.range(0.35f, 0.5f) : rng.range(0.3f, 1.0f);
      const float speed = diamonds ? rng.range(100.f, 200.f) : rng.range(300.f, 350.f);
      mover->fly(targetTo, shares[k], label, delay, speed, oncomplete, targetOncomplete);
      // Must follow fly(), which starts by landing whatever the piece still holds; set earlier,
      // this hold would be released before take-off.
      mover->heldOn = counter;
      flying += shares[k];
    }
  }
  // The pieces now stand where the particles were, so the burst is hidden to avoid showing both.
  burst->setActive(false);
  releaseRest();
}

// Creates the burst on the first request for a name and keeps its handle for later ones. It starts
// inactive, so asking whether a burst exists, as rewardEffect does before its wait, shows nothing.
engine::GameObject* RewardEffects::burstFor(const std::string& effect) {
  engine::World& w = world();
  for (auto& [name, handle] : bursts_)
    if (name == effect) return w.get(handle);
  core::PrefapsList* prefabs = engine::required<core::PrefapsList>("RewardEffects' bursts");
  engine::GameObject* layer = w.get(effectLayer);
  // Without an effect layer the burst is parented to this component's own object.
  if (!layer) layer = &gameObject();
  engine::GameObject* burst =
      prefabs ? prefabs->instantiate(effect, layer, engine::Vec3{}) : nullptr;
  // A failed creation is not remembered, so the next request tries again.
  if (!burst) return nullptr;
  burst->setActive(false);
  bursts_.emplace_back(effect, burst->handle());
  return burst;
}

// An object that is gone yields the zero point, so a burst without a start object still has a
// position.
engine::Vec3 RewardEffects::uiPoint(engine::ObjectHandle g) const {
  engine::GameObject* o = world().get(g);
  if (!o) return {};
  const engine::Vec2 c = canvasCentre(*o);
  return {c.x, c.y, 0};
}

}  // namespace ui
