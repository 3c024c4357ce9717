// The bird-hunt birds, shared by their sprites and the mode pictures.
#pragma once

#include <cairo.h>

#include <string_view>

namespace art::birds {

/// The bird kinds the hunt flies: "Red", "Blue", "Green" and "Gold" (the golden one glows).
inline constexpr std::string_view kKinds[] = {"Red", "Blue", "Green", "Gold"};
/// Wing-flap frames per bird: up, level, down.
inline constexpr int kFrames = 3;

/// A bird facing right, centred on (cx, cy), about `size` px wide; frame 1..kFrames.
void bird(cairo_t* cr, std::string_view kind, int frame, double cx, double cy, double size);
/// One loose feather of the kind's plumage, upright, filling a w x h picture.
void feather(cairo_t* cr, std::string_view kind, double w, double h);

}  // namespace art::birds
