// The small rig the skeleton tests share: five bones, six slots, a clip per feature, a ragdoll.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/skeleton/rig_loader.h"

namespace skeletontest {

// Setup pose: hip at (0, 10); arm at (2, 10) turned 90 so the hand is at (2, 14); head at
// (0, 13). The "front" slot is listed first but drawn last (order 10).
inline constexpr const char* kRigJson = R"json({
  "name": "tester",
  "bones": [
    {"name": "root"},
    {"name": "hip", "parent": "root", "y": 10},
    {"name": "arm", "parent": "hip", "x": 2, "rotation": 90, "length": 4},
    {"name": "hand", "parent": "arm", "x": 4},
    {"name": "head", "parent": "hip", "y": 3, "rotation": 90, "length": 2}
  ],
  "slots": [
    {"name": "front", "bone": "hand", "order": 10, "attachment": "fist",
     "attachments": {"fist": {"sprite": "Sprites\\Test\\Fist", "width": 1, "height": 1}}},
    {"name": "body", "bone": "hip", "attachment": "body",
     "attachments": {"body": {"sprite": "Sprites\\Test\\Body", "y": 2, "width": 2, "height": 4}}},
    {"name": "bow", "bone": "hand", "attachment": "bow_idle",
     "attachments": {
       "bow_idle": {"sprite": "Sprites\\Test\\BowIdle", "width": 1, "height": 3},
       "bow_drawn": {"sprite": "Sprites\\Test\\BowDrawn", "width": 1, "height": 3}}},
    {"name": "ice_body", "bone": "hip", "attachment": "ice", "color": "ffffff00",
     "attachments": {"ice": {"sprite": "Sprites\\Test\\IceBody", "y": 2, "width": 2, "height": 4}}},
    {"name": "ice_arm", "bone": "arm", "attachment": "ice", "color": "#ffffff00",
     "attachments": {"ice": {"sprite": "Sprites\\Test\\IceArm", "x": 2, "width": 4, "height": 1}}},
    {"name": "glow", "bone": "head", "attachment": "glow", "color": "80ffff",
     "attachments": {"glow": {"sprite": "Sprites\\Test\\Glow", "width": 2, "height": 2}}}
  ],
  "clips": {
    "swing": {"duration": 1, "bones": {"arm": {"rotate": [
      {"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "stepped": {"duration": 1, "bones": {"arm": {"rotate": [
      {"time": 0, "angle": 0, "curve": "stepped"},
      {"time": 0.5, "angle": 40, "curve": "stepped"},
      {"time": 1, "angle": 80}]}}},
    "eased": {"bones": {"arm": {"rotate": [
      {"time": 0, "angle": 0, "curve": "easeInQuad"}, {"time": 1, "angle": 100}]}}},
    "slide": {"duration": 1, "bones": {"hip": {
      "translate": [{"time": 0}, {"time": 1, "x": 10, "y": -4}],
      "scale": [{"time": 0}, {"time": 1, "x": 3}]}}},
    "attack": {"duration": 0.5,
      "events": [{"time": 0.25, "name": "shoot"}],
      "slots": {"bow": {"attachment": [
        {"time": 0, "name": "bow_drawn"}, {"time": 0.25, "name": null}]}}},
    "idle": {"duration": 2},
    "flash": {"duration": 1, "slots": {"glow": {"color": [
      {"time": 0, "color": "ffffff00"}, {"time": 1, "color": "ffffffff"}]}}},
    "cue": {"duration": 1, "events": [{"time": 0, "name": "begin"}, {"time": 1, "name": "end"}]}
  },
  "ragdoll": [
    {"name": "body", "bone": "hip", "y": 2, "width": 2, "height": 4, "mass": 3},
    {"name": "head", "bone": "head", "radius": 1, "lowerAngle": -10, "upperAngle": 60},
    {"name": "bone", "bone": "arm", "width": 4, "height": 1}
  ]
})json";

// Parses kRigJson on the first call and hands the same rig to later callers. The function is
// inline, so its static is shared by the test files linked into one program. The rig is const, so
// one test cannot change it under another, and each returned pointer keeps it alive.
inline std::shared_ptr<const engine::RigData> testRig() {
  // The lambda runs once, even when several threads make the first call. A failed parse is kept
  // too: later callers then get the same null pointer without a new message, so look for the
  // failure in the test that called first.
  static std::shared_ptr<const engine::RigData> rig = [] {
    // "tester" here is the source name for error messages. It equals the rig's own name in the
    // JSON, but the two are separate values.
    engine::RigLoadResult r = engine::loadRigFromString(kRigJson, "tester");
    // An ASSERT_ macro would not compile here, because it returns without a value and this lambda
    // returns a rig. The failure is recorded and the code goes on to return r.rig.
    EXPECT_TRUE(r.ok()) << r.error;
    return r.rig;
  }();
  return rig;
}

}  // namespace skeletontest
