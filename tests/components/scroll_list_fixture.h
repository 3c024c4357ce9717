// A canvas on a 1920x1080 output with a save in memory, for the scroll-list components.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/save_game.h"
#include "engine/log.h"
#include "engine/object/world.h"
#include "engine/store/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"

namespace componenttest {

class ScrollListFixture : public ::testing::Test {
 protected:
  ScrollListFixture() {
    engine::setVerbose(false);
    world.setSettings(store.get());
    world.create("Save").addComponent<core::SaveGame>(*store);
    world.input().setScreenSize({1920, 1080});
  }
  ~ScrollListFixture() override { world.clear(); }

  core::SaveGame& save() { return *core::SaveGame::instance; }

  /// A child placed by its top-left corner and size inside `parent` (the canvas by default).
  engine::GameObject& node(std::string name, engine::Rect r, engine::GameObject* parent = nullptr) {
    engine::GameObject& o = world.create(std::move(name), parent ? parent : &canvas);
    auto& rt = o.addComponent<engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {r.x, r.y};
    rt.sizeDelta = {r.w, r.h};
    return o;
  }

  /// Frames of 1/60 s as the host runs them: input to the UI, then the world.
  void run(float seconds, const std::function<void(engine::Input&)>& firstFrame = {}) {
    constexpr float kDt = 1.f / 60.f;
    bool first = true;
    for (float t = 0; t < seconds - 1e-4f; t += kDt) {
      engine::Input& in = world.input();
      in.beginFrame();
      if (first && firstFrame) firstFrame(in);
      first = false;
      engine::dispatchUiInput(world);
      world.step(kDt);
    }
  }

  /// How far the centre of `a` lies from the centre of `b` along x (or y), reference units.
  float offset(const engine::GameObject& a, const engine::GameObject& b, bool vertical = false) {
    auto ra = engine::uiRect(a, engine::kReferenceResolution);
    auto rb = engine::uiRect(b, engine::kReferenceResolution);
    if (!ra || !rb) return 1e9f;
    return vertical ? (ra->y + ra->h / 2) - (rb->y + rb->h / 2)
                    : (ra->x + ra->w / 2) - (rb->x + rb->w / 2);
  }

  // Declared in this order so that the objects go before the store they use.
  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::openInMemory();
  engine::World world;
  engine::GameObject& canvas = [this]() -> engine::GameObject& {
    engine::GameObject& c = world.create("Canvas");
    c.addComponent<engine::Canvas>();
    return c;
  }();
};

}  // namespace componenttest
