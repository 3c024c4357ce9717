// Walking trees and rigs for the sprites they show.
#include "engine/screen/screen_images.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/rig_loader.h"
#include "engine/skeleton/skeleton.h"
#include "engine/ui/image.h"

namespace engine {

namespace {
// Gathers the sprite names that object trees and rigs can show into a caller's list. The tree walk
// and the rig walk both append through one linear search, so empty names and names already in the
// list are skipped and first-seen order is kept. Because `out` is passed down the recursion, one
// list can collect several trees without repeats.
void addOnce(std::vector<std::string>& out, const std::string& sprite) {
  if (!sprite.empty() && std::find(out.begin(), out.end(), sprite) == out.end())
    out.push_back(sprite);
}
}  // namespace

void appendImagesShownBy(const GameObject& root, std::vector<std::string>& out) {
  if (const Image* img = root.getComponent<Image>()) addOnce(out, img->sprite);
  if (const SpriteRenderer* s = root.getComponent<SpriteRenderer>()) addOnce(out, s->sprite);
  // A skeleton with no rig set adds nothing.
  if (const Skeleton* sk = root.getComponent<Skeleton>(); sk && sk->rig())
    for (const std::string& sprite : rigImages(*sk->rig())) addOnce(out, sprite);
  for (const GameObject* child : root.children()) appendImagesShownBy(*child, out);
}

std::vector<std::string> rigImages(const RigData& rig) {
  std::vector<std::string> out;
  for (const SlotData& slot : rig.slots)
    for (const AttachmentData& a : slot.attachments) addOnce(out, a.sprite);
  return out;
}

std::vector<std::string> rigImages(std::string_view rigName) {
  auto rig = sharedRig(rigName);
  return rig ? rigImages(*rig) : std::vector<std::string>{};
}

}  // namespace engine
