// The burst of a fly-to reward: coins or diamonds that spring out of a point on the canvas
// and settle, whose places the flying pieces then take over.
#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/object/component.h"

namespace ui {

/// Its children are the particles (UI images). Each time the burst is shown they all spring
/// out from its centre and slow to a stop; they stay until the burst is hidden.
class CoinBurst : public engine::Component {
 public:
  static constexpr size_t kMaxParticles = 100;

  /// How far the particles fly out, reference pixels.
  float radius = 190;

  CoinBurst();
  void onEnable() override;
  void update() override;

  /// Offsets from the burst's centre of the particles now shown, at most kMaxParticles.
  std::vector<engine::Vec2> liveParticles() const;

 private:
  struct Particle {
    engine::Vec2 from, to;
  };
  std::vector<Particle> particles_;
  float age_ = 0;
};

}  // namespace ui
