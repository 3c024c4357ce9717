// 2D affine frames of objects.
#include "engine/object/transform.h"

#include <numbers>

namespace engine {

// The right-hand frame applies first: (A * B).apply(p) equals A.apply(B.apply(p)), so a parent's
// matrix goes on the left.
Affine Affine::operator*(const Affine& o) const {
  Affine r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  return r;
}

Affine Affine::inverse() const {
  float det = a * d - b * c;
  // A zero scale on either axis gets here; identity comes back instead of a division by zero.
  if (det == 0) return {};
  float id = 1.f / det;
  Affine r;
  r.a = d * id;
  r.b = -b * id;
  r.c = -c * id;
  r.d = a * id;
  // The translation goes through the inverted 2x2 part, so r.a to r.d must be set first.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Affine Transform::localMatrix() const {
  float rad = localRotation * std::numbers::pi_v<float> / 180.f;
  float cs = std::cos(rad), sn = std::sin(rad);
  // The mirror is part of the x scale and so acts before the rotation: at rotation 0 the point (2,
  // 3) goes to (-2, 3).
  float sx = localScale.x * (flipY ? -1.f : 1.f), sy = localScale.y;
  Affine m;
  m.a = cs * sx;
  m.b = sn * sx;
  m.c = -sn * sy;
  m.d = cs * sy;
  m.tx = localPosition.x;
  m.ty = localPosition.y;
  return m;
}

}  // namespace engine
