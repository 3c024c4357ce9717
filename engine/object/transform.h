// Local placement of an object: position (x, y, z depth), rotation about z, mirror, scale.
#pragma once

#include "engine/math.h"

namespace engine {

/// A 2D affine frame: world = translate * rotate * scale (x negated when mirrored).
struct Affine {
  float a = 1, b = 0, c = 0, d = 1;  // column-major 2x2: x' = a x + c y, y' = b x + d y
  float tx = 0, ty = 0;
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine operator*(const Affine& o) const;
  Affine inverse() const;
};

struct Transform {
  Vec3 localPosition{};
  float localRotation = 0;  // degrees, counter-clockwise about z
  bool flipY = false;       // rotated 180 degrees about y: mirrors x
  Vec3 localScale{1, 1, 1};

  Affine localMatrix() const;
};

}  // namespace engine
