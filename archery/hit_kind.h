// What an arrow can meet, told from the tag of the collider it met, and the object the hit
// lands on: the one place the templates' tags and the arrows' reading of them agree.
#pragma once

#include <string_view>

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace archery {

enum class HitKind {
  Other,        // untagged: an arrow stops there
  Arrow,        // another arrow in flight ("Arrow")
  Bolt,         // a witch's bolt ("ArrowWitch")
  Ground,       // the hunt's floor, where a miss lands; campaign arrows pass it ("Ground")
  Floor,        // the battle floor, which takes arrows away ("Ground_1")
  Prop,         // wood an arrow sticks in: crates and walls ("Box")
  Head,         // a character's head hit area ("Head")
  Body,         // a character's body hit area ("Body")
  Shield,       // a shield bearer's shield ("ShieldEnemy")
  WitchShield,  // the shield a witch puts up round another enemy ("ShieldWitch")
  Bomb,         // a bomber's bomb ("Boom")
  Bird,         // a hunt's bird ("Bird")
};

/// The tag the templates give a collider of `kind`; empty for Other.
std::string_view tagOf(HitKind kind);
/// The kind a tag stands for; Other for a tag no arrow knows.
HitKind kindOfTag(std::string_view tag);

struct Hit {
  HitKind kind = HitKind::Other;
  /// Whom the hit is for: the character that carries a hit area, shield or bomb (its "HitBox"
  /// group's owner), else the collider's own object.
  engine::GameObject* target = nullptr;
};

/// What meeting `other` means.
Hit hitOf(const engine::Collider& other);

}  // namespace archery
