// Element badges other painters put on their pictures, so an element reads by its symbol.
#pragma once

#include <cairo.h>

#include <string_view>

namespace art::access {

/// A white disc of radius `r` ringed in the element's colour, its symbol inside.
void elementBadge(cairo_t* cr, std::string_view element, double cx, double cy, double r);

}  // namespace art::access
