// What an arrow makes of what it meets: every tag the templates give, read back as its kind,
// with the hit landing on the character that carries the hit area.
#include "archery/hit_kind.h"

#include <gtest/gtest.h>

#include "engine/object/world.h"
#include "engine/physics/collider.h"

namespace archery {
namespace {

using engine::GameObject;

TEST(HitKinds, EachTagReadsAsItsKindAndFindsItsTarget) {
  struct Case {
    const char* tag;
    HitKind kind;
    bool onCharacter;  // the target is the character two levels up, else the collider's object
  } cases[] = {
      {"Arrow", HitKind::Arrow, false},
      {"ArrowWitch", HitKind::Bolt, false},
      {"Ground", HitKind::Ground, false},
      {"Ground_1", HitKind::Floor, false},
      {"Box", HitKind::Prop, false},
      {"Head", HitKind::Head, true},
      {"Body", HitKind::Body, true},
      {"ShieldEnemy", HitKind::Shield, true},
      {"ShieldWitch", HitKind::WitchShield, false},
      {"Boom", HitKind::Bomb, true},
      {"Bird", HitKind::Bird, false},
      {"Untagged", HitKind::Other, false},
      {"", HitKind::Other, false},
  };
  engine::World world;
  GameObject& character = world.create("Character");
  GameObject& group = world.create("HitBox", &character);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    GameObject& part = world.create("Part", &group);
    part.setTag(c.tag);
    auto& collider = part.addComponent<engine::CircleCollider>(1.f);
    const Hit hit = hitOf(collider);
    EXPECT_EQ(hit.kind, c.kind);
    EXPECT_EQ(hit.target, c.onCharacter ? &character : &part);
    if (c.kind != HitKind::Other) {
      EXPECT_EQ(tagOf(c.kind), c.tag) << "the templates' tag";
    }
  }
  EXPECT_EQ(tagOf(HitKind::Other), "");
}

TEST(HitKinds, AHitAreaOutsideACharacterHasNoTarget) {
  engine::World world;
  GameObject& loose = world.create("Head");
  loose.setTag("Head");
  const Hit hit = hitOf(loose.addComponent<engine::CircleCollider>(1.f));
  EXPECT_EQ(hit.kind, HitKind::Head);
  EXPECT_EQ(hit.target, nullptr);
}

}  // namespace
}  // namespace archery
