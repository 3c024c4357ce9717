// Shared widgets of the Campaign screen.
#include "screens/campaign/hud_widgets.h"

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "screens/palette.h"
#include "screens/ui_build.h"
#include "ui/spend_label.h"

namespace screens::battle {

namespace {
// Spend labels each purse row keeps for quick purchases one after another.
constexpr int kPurseSpendLabels = 3;
}  // namespace

// With anchor and pivot equal, the offset is the distance between matching corners. For {1, 0} and
// {-156, 30} the node's right edge lies 156 left of the parent's right edge and its top 30 below
// the parent's top.
engine::GameObject& anchored(engine::GameObject& parent, std::string name, engine::Vec2 anchor,
                             engine::Vec2 offset, engine::Vec2 size) {
  engine::GameObject& o = parent.world().create(std::move(name), &parent);
  auto& rt = o.addComponent<engine::RectTransform>();
  rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
  rt.anchoredPosition = offset;
  rt.sizeDelta = size;
  return o;
}

// onClick may be empty and set later, as the pause toggles do when the handler needs the button's
// handle.
engine::GameObject& iconButton(engine::GameObject& parent, std::string name, const char* sprite,
                               engine::Vec2 pos, engine::Vec2 size, std::function<void()> onClick) {
  engine::GameObject& b = uiImage(parent, std::move(name), pos, size, {1, 1, 1, 1}, sprite);
  // Icons keep their proportions inside the given size. wideButton leaves this off, so its
  // background may stretch to any width.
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
  // The font follows the button's height: 100 high gives size 42. The width is not considered, so
  // a long caption needs a wider button.
  label(b, "Caption", {0, -4}, {size.x - 20, size.y - 10}, caption, size.y * 0.42f,
        palette::kCream);
  return b;
}

engine::GameObject& label(engine::GameObject& parent, std::string name, engine::Vec2 pos,
                          engine::Vec2 size, const std::string& text, float fontSize,
                          engine::Color color, float outline) {
  engine::GameObject& l = uiText(parent, std::move(name), pos, size, text, fontSize, color);
  // The outline colour is fixed and only its width varies; callers pass 0 for plain text.
  auto* t = l.getComponent<engine::Text>();
  t->outlineWidth = outline;
  t->outlineColor = engine::Color::rgb(0x2a1a0e);
  return l;
}

PurseParts battlePurse(engine::GameObject& canvas) {
  PurseParts parts;
  struct Row {
    const char* name;
    const char* icon;
    float y;
    engine::ObjectHandle* text;
    engine::ObjectHandle* pool;
  };
  // Each row points at its two fields in parts, so one loop fills all four handles.
  for (const Row& r :
       {Row{"Gold", "Sprites\\UI\\IconGold", 30, &parts.goldText, &parts.poolGold},
        Row{"Diamond", "Sprites\\UI\\IconDiamond", 108, &parts.diamondText, &parts.poolDiamond}}) {
    // The rows are 78 apart and 66 high, leaving 12 between them. The 156 on the right clears the
    // battle HUD's pause button, which takes 24 + 116 = 140.
    engine::GameObject& pill = anchored(canvas, r.name, {1, 0}, {-156, r.y}, {220, 66});
    pill.addComponent<engine::Image>().sprite = "Sprites\\UI\\PanelDark";
    pill.getComponent<engine::Image>()->color = {1, 1, 1, 0.85f};
    uiImage(pill, "Icon", {-96, 0}, {72, 72}, {1, 1, 1, 1}, r.icon)
        .getComponent<engine::Image>()
        ->preserveAspect = true;
    *r.text = label(pill, "Amount", {22, 0}, {170, 60}, "0", 40, palette::kCream, 3).handle();
    engine::GameObject& pool = uiNode(pill, "Spend", {0, 0}, {220, 66});
    // The labels are made up front and hidden, so a purchase can reuse one instead of creating it.
    for (int i = 0; i < kPurseSpendLabels; ++i) {
      engine::GameObject& s =
          label(pool, "Spent", {22, 8}, {200, 56}, "", 38, engine::Color::rgb(0xff5a4e), 3);
      s.addComponent<ui::SpendLabel>();
      s.setActive(false);
    }
    *r.pool = pool.handle();
  }
  return parts;
}

}  // namespace screens::battle
