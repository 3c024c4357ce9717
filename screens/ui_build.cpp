// UI tree helpers.
#include "screens/ui_build.h"

#include "engine/object/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace screens {

// Builds UI objects step by step: uiNode() makes a child with a centred rect, uiImage() and
// uiText() add their component to such a node, and uiPicture() adjusts an image. uiStretch()
// stands apart, with a rect that follows its parent. Each creates the object in the parent's world
// and returns it, so that callers can go on adding children or components.
engine::GameObject& uiNode(engine::GameObject& parent, std::string name, engine::Vec2 pos,
                           engine::Vec2 size) {
  engine::GameObject& o = parent.world().create(std::move(name), &parent);
  o.addComponent<engine::RectTransform>().setCentered(pos, size);
  return o;
}

engine::GameObject& uiStretch(engine::GameObject& parent, std::string name) {
  engine::GameObject& o = parent.world().create(std::move(name), &parent);
  o.addComponent<engine::RectTransform>().setStretch();
  return o;
}

engine::GameObject& uiImage(engine::GameObject& parent, std::string name, engine::Vec2 pos,
                            engine::Vec2 size, engine::Color color, std::string sprite) {
  engine::GameObject& o = uiNode(parent, std::move(name), pos, size);
  auto& img = o.addComponent<engine::Image>();
  img.color = color;
  // May be empty: the tutorial's covers pass no sprite and rely on the colour alone.
  img.sprite = std::move(sprite);
  return o;
}

engine::GameObject& uiPicture(engine::GameObject& parent, std::string name, engine::Vec2 pos,
                              engine::Vec2 size, std::string sprite) {
  engine::GameObject& o =
      uiImage(parent, std::move(name), pos, size, {1, 1, 1, 1}, std::move(sprite));
  // Keeps the picture's proportions inside `size`: a square one in a 640 x 360 box shows at 360 x
  // 360 instead of being stretched.
  o.getComponent<engine::Image>()->preserveAspect = true;
  return o;
}

engine::GameObject& uiText(engine::GameObject& parent, std::string name, engine::Vec2 pos,
                           engine::Vec2 size, std::string text, float fontSize, engine::Color color,
                           engine::TextAlign align) {
  engine::GameObject& o = uiNode(parent, std::move(name), pos, size);
  auto& t = o.addComponent<engine::Text>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  t.color = color;
  t.alignment = align;
  return o;
}

}  // namespace screens
