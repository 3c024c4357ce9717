// Shared widgets of the Campaign screen.
#include "screens/campaign/hud_widgets.h"

#include "engine/object/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/palette.h"
#include "screens/ui_build.h"

namespace screens::campaign {

engine::GameObject& anchored(engine::GameObject& parent, std::string name, engine::Vec2 anchor,
                             engine::Vec2 offset, engine::Vec2 size) {
  engine::GameObject& o = parent.world().create(std::move(name), &parent);
  auto& rt = o.addComponent<engine::RectTransform>();
  rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
  rt.anchoredPosition = offset;
  rt.sizeDelta = size;
  return o;
}

engine::GameObject& iconButton(engine::GameObject& parent, std::string name, const char* sprite,
                               engine::Vec2 pos, engine::Vec2 size, std::function<void()> onClick) {
  engine::GameObject& b = uiImage(parent, std::move(name), pos, size, {1, 1, 1, 1}, sprite);
  b.getComponent<engine::Image>()->preserveAspect = true;
  auto& button = b.addComponent<engine::Button>();
  button.pressedScale = 0.9f;
  button.onClick = std::move(onClick);
  return b;
}

engine::GameObject& wideButton(engine::GameObject& parent, std::string name, const char* sprite,
                               engine::Vec2 pos, engine::Vec2 size, const std::string& caption,
                               std::function<void()> onClick) {
  engine::GameObject& b = uiImage(parent, std::move(name), pos, size, {1, 1, 1, 1}, sprite);
  auto& button = b.addComponent<engine::Button>();
  button.pressedScale = 0.93f;
  button.onClick = std::move(onClick);
  label(b, "Caption", {0, -4}, {size.x - 20, size.y - 10}, caption, size.y * 0.42f,
        palette::kCream);
  return b;
}

engine::GameObject& label(engine::GameObject& parent, std::string name, engine::Vec2 pos,
                          engine::Vec2 size, const std::string& text, float fontSize,
                          engine::Color color, float outline) {
  engine::GameObject& l = uiText(parent, std::move(name), pos, size, text, fontSize, color);
  auto* t = l.getComponent<engine::Text>();
  t->outlineWidth = outline;
  t->outlineColor = engine::Color::rgb(0x2a1a0e);
  return l;
}

}  // namespace screens::campaign
