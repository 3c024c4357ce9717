// A world with one canvas on a 1920x1080 output, and frames fed with pointer events.
#pragma once

#include <functional>
#include <string>

#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"

namespace enginetest {

class UiFixture {
 public:
  UiFixture() : canvas(world.create("Canvas")) {
    engine::setVerbose(false);
    canvas.addComponent<engine::Canvas>();
    world.input().setScreenSize({1920, 1080});
  }

  /// A child placed by its top-left corner and size inside `parent` (the canvas by default).
  engine::GameObject& node(std::string name, engine::Rect r, engine::GameObject* parent = nullptr) {
    engine::GameObject& o = world.create(std::move(name), parent ? parent : &canvas);
    auto& rt = o.addComponent<engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {r.x, r.y};
    rt.sizeDelta = {r.w, r.h};
    return o;
  }

  /// One frame as the host runs it: events in, the UI takes its share, then the world steps.
  void frame(const std::function<void(engine::Input&)>& feed = {}) {
    engine::Input& in = world.input();
    in.beginFrame();
    if (feed) feed(in);
    engine::dispatchUiInput(world);
    world.step(1.f / 60.f);
  }
  void down(engine::Vec2 p) {
    frame([&](engine::Input& in) { in.mouseDown(p); });
  }
  void move(engine::Vec2 p) {
    frame([&](engine::Input& in) { in.mouseMove(p); });
  }
  void up(engine::Vec2 p) {
    frame([&](engine::Input& in) { in.mouseUp(p); });
  }

  engine::World world;
  engine::GameObject& canvas;
};

}  // namespace enginetest
