// The images object trees and rigs show: what a screen preloads, and what objects kept across a
// screen change still need.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
struct RigData;

/// Appends the sprite of every image, sprite renderer and skeleton under `root` (itself
/// included, active or not); a skeleton counts every sprite its rig can show.
void appendImagesShownBy(const GameObject& root, std::vector<std::string>& out);

/// Every sprite a rig's slots can show, each once, in slot order.
std::vector<std::string> rigImages(const RigData& rig);
/// The same for a rig by name ("Archer_1"); empty (logged by the loader) when it cannot load.
std::vector<std::string> rigImages(std::string_view rigName);

}  // namespace engine
