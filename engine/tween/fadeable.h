// What a component implements so fades reach it: Image and Text do, and any other may.
#pragma once

namespace engine {

/// Mix into a Component: `class Sprite : public Component, public Fadeable`.
class Fadeable {
 public:
  virtual ~Fadeable() = default;
  /// 0 invisible .. 1 opaque.
  virtual float alpha() const = 0;
  virtual void setAlpha(float alpha) = 0;
};

}  // namespace engine
