// Layered picture files.
#include "engine/render/layered_sprite.h"

#include "engine/json/json_reader.h"

namespace engine {

namespace {
// False when the key is absent or holds something other than a number; `out` then keeps its value.
bool number(const nlohmann::ordered_json& j, const char* key, float& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return false;
  out = it->get<float>();
  return true;
}
}  // namespace

std::optional<LayeredSprite> parseLayeredSprite(std::string_view json, std::string& why) {
  std::string error;
  auto doc = parseJson(json, {}, &error);
  if (!doc) {
    why = "not JSON (" + error + ")";
    return std::nullopt;
  }
  LayeredSprite out;
  if (!doc->is_object() || !number(*doc, "width", out.size.x) ||
      !number(*doc, "height", out.size.y) || !(out.size.x > 0) || !(out.size.y > 0)) {
    why = "no positive width and height";
    return std::nullopt;
  }
  auto layers = doc->find("layers");
  if (layers == doc->end() || !layers->is_array() || layers->empty()) {
    why = "no layers";
    return std::nullopt;
  }
  // Layers keep the file's order, which is the drawing order. One bad layer refuses the whole
  // picture.
  for (const auto& l : *layers) {
    SpriteLayer layer;
    // A layer that is not an object gets the same end iterator as one without the key, so one test
    // covers both.
    auto sprite = l.is_object() ? l.find("sprite") : l.end();
    if (sprite == l.end() || !sprite->is_string() ||
        sprite->get_ref<const std::string&>().empty()) {
      why = "a layer without a sprite";
      return std::nullopt;
    }
    layer.sprite = sprite->get<std::string>();
    // x and y may be negative or lie outside the picture, but the width must be positive: the
    // renderer divides by it to find how much of a layer shows.
    if (!number(l, "x", layer.rect.x) || !number(l, "y", layer.rect.y) ||
        !number(l, "width", layer.rect.w) || !number(l, "height", layer.rect.h) ||
        !(layer.rect.w > 0) || !(layer.rect.h > 0)) {
      why = "layer '" + layer.sprite + "' has no positive rectangle";
      return std::nullopt;
    }
    out.layers.push_back(std::move(layer));
  }
  return out;
}

}  // namespace engine
