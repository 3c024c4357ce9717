// The orthographic world camera: which part of the world fills the window.
#pragma once

#include "engine/math.h"
#include "engine/object/component.h"
#include "engine/object/transform.h"
#include "engine/render/camera_view.h"

namespace engine {

class Camera : public Component {
 public:
  static constexpr float kDefaultHalfHeight = 5;

  Camera();
  ~Camera() override;

  float halfHeight = kDefaultHalfHeight;
  float referenceAspect = 16.f / 9.f;
  /// Of the active cameras of a world, the highest depth is the one that draws.
  int depth = 0;

  /// The view centred on this object's position for an output of `output` pixels.
  CameraView view(Vec2 output) const;
  /// The view for the output size of the last frame drawn (1920x1080 before the first).
  CameraView view() const { return view(output_); }
  void setOutputSize(Vec2 output) { output_ = output; }
  Vec2 outputSize() const { return output_; }

  Vec2 worldToScreen(Vec2 world) const { return view().worldToScreen(world); }
  Vec2 screenToWorld(Vec2 screen) const { return view().screenToWorld(screen); }

  /// The camera that draws `world`: active and enabled, highest depth, oldest among equals.
  static Camera* active(const World& world);
  /// The kind id of cameras in the world's lists.
  static uint32_t kind();

 private:
  Vec2 output_{1920, 1080};
  mutable float warnedHalfHeight_ = kDefaultHalfHeight;
};

}  // namespace engine
