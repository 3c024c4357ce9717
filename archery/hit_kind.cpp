#include "archery/hit_kind.h"

#include <array>

#include "engine/object/game_object.h"
#include "engine/physics/collider.h"

namespace archery {

namespace {

struct Row {
  HitKind kind;
  std::string_view tag;
  int levels;  // from the collider's object up to the hit's target
};

// Hit areas, shields and bombs sit in a character's "HitBox" group: two levels below it.
constexpr std::array<Row, 11> kRows = {{
    {HitKind::Arrow, "Arrow", 0},
    {HitKind::Bolt, "ArrowWitch", 0},
    {HitKind::Ground, "Ground", 0},
    {HitKind::Floor, "Ground_1", 0},
    {HitKind::Prop, "Box", 0},
    {HitKind::Head, "Head", 2},
    {HitKind::Body, "Body", 2},
    {HitKind::Shield, "ShieldEnemy", 2},
    {HitKind::WitchShield, "ShieldWitch", 0},
    {HitKind::Bomb, "Boom", 2},
    {HitKind::Bird, "Bird", 0},
}};

const Row* rowOf(HitKind kind) {
  for (const Row& r : kRows)
    if (r.kind == kind) return &r;
  return nullptr;
}

}  // namespace

std::string_view tagOf(HitKind kind) {
  const Row* r = rowOf(kind);
  return r ? r->tag : std::string_view{};
}

HitKind kindOfTag(std::string_view tag) {
  for (const Row& r : kRows)
    if (r.tag == tag) return r.kind;
  return HitKind::Other;
}

Hit hitOf(const engine::Collider& other) {
  Hit hit;
  hit.kind = kindOfTag(other.tag());
  const Row* r = rowOf(hit.kind);
  hit.target = other.ownerAt(r ? r->levels : 0);
  return hit;
}

}  // namespace archery
