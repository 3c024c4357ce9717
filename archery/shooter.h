// Shooter: what a hero archer of either mode shoots with and where its aim stands. The
// campaign's archer and the hunt's carry it, so the template, the autoplay and the tests
// reach the same fields on both.
#pragma once

#include <string>
#include <vector>

#include "core/archer_data.h"
#include "engine/math.h"
#include "engine/object/handle.h"

namespace archery {

struct Shooter {
  // Set up with the template.
  engine::ObjectHandle animxObject;   // carries the Skeleton
  engine::ObjectHandle diemsinh_ten;  // where arrows start, on the bow part
  engine::ObjectHandle rotateOb;      // the bow part the aim turns
  engine::ObjectHandle target;        // follows the bow's marker
  engine::ObjectHandle dots;          // the path's dots are its children

  // Set up when the archer starts.
  core::ArcherData archerData;  // the chosen hero's record
  std::string arrowTemplate;    // "Arrow_<hero id>"

  // The aim.
  engine::Vec2 posStart{};  // the held drag, world units; zero when none is held
  engine::Vec2 posEnd{};
  bool isClicked = false;
  float length = 0;                                   // draw strength 0..1
  int angle_ADD = 0;                                  // 0 shooting right, 180 shooting left
  engine::ObjectHandle arrow;                         // the last arrow shot
  std::vector<engine::ObjectHandle> projectilesPath;  // the dots, in order
};

}  // namespace archery
