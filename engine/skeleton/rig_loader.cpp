// Rig JSON reader: checks every field so a bad file fails with a reason instead of a crash.
#include "engine/skeleton/rig_loader.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <numeric>

#include "engine/json/json_reader.h"
#include "engine/log.h"
#include "engine/resources/resources.h"

namespace engine {

namespace {

using Json = nlohmann::json;

std::string named(std::string_view s) {
  return "'" + std::string(s) + "'";
}

// Reads fields of one object, keeping the first thing wrong; every reader returns false once
// something is wrong so the caller can stop.
class Reader {
 public:
  // Empty until something fails, so it is worth reading once a reader has returned false.
  const std::string& error() const { return error_; }

  // Returns false whatever was kept, so a check can be written as `return fail(...)` or `ok ||
  // fail(...)` and the false travels up unchanged. Later messages are dropped, which leaves the
  // one nearest the cause. An empty `where` stands for the rig as a whole and adds no prefix.
  bool fail(const std::string& where, const std::string& what) {
    if (error_.empty()) error_ = where.empty() ? what : where + ": " + what;
    return false;
  }

  // Unknown fields are refused: in our own format a misspelt field is a mistake.
  bool onlyKeys(const Json& obj, const std::string& where,
                std::initializer_list<std::string_view> keys) {
    // key() works on object iterators alone, so callers run object() or keyStart() on the value
    // before coming here.
    for (auto it = obj.begin(); it != obj.end(); ++it)
      if (std::find(keys.begin(), keys.end(), it.key()) == keys.end())
        return fail(where, "unknown field " + named(it.key()));
    return true;
  }

  bool object(const Json& v, const std::string& where, const std::string& what) {
    return v.is_object() || fail(where, what + " must be an object");
  }

  // A missing field and an explicit null count as the same thing: `out` is left untouched and the
  // call succeeds unless `required`. That is how defaults work in this loader: the caller fills
  // `out` beforehand, usually through the struct's own initialisers. Range checks are left to the
  // caller.
  bool number(const Json& obj, const char* key, float& out, const std::string& where,
              bool required = false) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null())
      return !required || fail(where, std::string(key) + " is missing");
    if (!it->is_number()) return fail(where, std::string(key) + " must be a number");
    out = it->get<float>();
    return true;
  }

  // Follows number() for missing and null fields. A required string must also have at least one
  // character, while an optional one may be empty; the callers treat an empty parent or attachment
  // name as none given.
  bool string(const Json& obj, const char* key, std::string& out, const std::string& where,
              bool required = false) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null())
      return !required || fail(where, std::string(key) + " is missing");
    if (!it->is_string()) return fail(where, std::string(key) + " must be a string");
    out = it->get<std::string>();
    if (required && out.empty()) return fail(where, std::string(key) + " is empty");
    return true;
  }

  bool integer(const Json& obj, const char* key, int& out, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return true;
    if (!it->is_number_integer()) return fail(where, std::string(key) + " must be an integer");
    out = it->get<int>();
    return true;
  }

  // Turns hex text into channels of 0..1. A value that is not a string becomes empty text here, so
  // it fails the length test below and gets the same message as a badly written colour. Missing or
  // null keeps the colour already in `out`.
  bool color(const Json& obj, const char* key, Color& out, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return true;
    std::string hex = it->is_string() ? it->get<std::string>() : std::string();
    if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
    bool ok = hex.size() == 6 || hex.size() == 8;
    // isxdigit is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast. The whole text is checked before stoi sees it, since stoi throws on a pair
    // such as "zz" and quietly takes "1z" as 1.
    for (char c : hex) ok = ok && std::isxdigit(static_cast<unsigned char>(c));
    if (!ok) return fail(where, std::string(key) + " must be \"RRGGBB\" or \"RRGGBBAA\"");
    auto byte = [&](size_t i) { return std::stoi(hex.substr(i, 2), nullptr, 16) / 255.f; };
    // Six digits mean opaque: "#FF8000" gives 255/255 = 1, 128/255 = about 0.502, 0 and alpha 1.
    // With eight digits the last pair is the alpha, so "FF800080" has alpha of about 0.502.
    out = {byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 1.f};
    return true;
  }

  // Reads the optional "curve" field of a key; absent or null means linear. The two fixed names
  // are tested before the text is looked up as an ease, so an ease called "linear" or "stepped"
  // could not be reached from here.
  bool curve(const Json& obj, Curve& out, const std::string& where) {
    std::string name = "linear";
    if (!string(obj, "curve", name, where)) return false;
    if (name == "linear") {
      out = {};
    } else if (name == "stepped") {
      out.kind = Curve::Kind::Stepped;
    } else if (auto ease = findEase(name)) {
      out.kind = Curve::Kind::Eased;
      out.ease = *ease;
    } else {
      return fail(where, "unknown curve " + named(name));
    }
    return true;
  }

 private:
  std::string error_;
};

// Builds the rig section by section, turning names into indices as it goes. A section can refer to
// what is already in `rig`, so bones come first, slots need bones, clips need both, and ragdoll
// parts need bones. After a false return `rig` is half filled and must be thrown away; the reason
// is in `r`.
struct RigReader {
  Reader r;
  RigData rig;

  // Reads the bones in file order, and each bone's place in the list becomes its index. A parent
  // has to be in `rig` already, which gives the parents-before-children order and rules out
  // cycles: a bone naming itself is not stored yet and is refused. Ragdoll's climb through the
  // parents relies on this to end.
  bool bones(const Json& list) {
    if (!list.is_array() || list.empty()) return r.fail("", "bones must be a non-empty list");
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& b = list[i];
      std::string where = "bone " + std::to_string(i);
      if (!r.object(b, where, "a bone")) return false;
      BoneData bone;
      // The name is read ahead of the other fields so that the messages after it can quote the
      // name instead of the list position.
      if (!r.string(b, "name", bone.name, where, true)) return false;
      where = "bone " + named(bone.name);
      if (rig.boneIndex(bone.name) >= 0) return r.fail(where, "listed twice");
      std::string parent;
      if (!r.onlyKeys(b, where,
                      {"name", "parent", "length", "x", "y", "rotation", "scaleX", "scaleY"}) ||
          !r.string(b, "parent", parent, where) || !r.number(b, "length", bone.length, where) ||
          !r.number(b, "x", bone.x, where) || !r.number(b, "y", bone.y, where) ||
          !r.number(b, "rotation", bone.rotation, where) ||
          !r.number(b, "scaleX", bone.scaleX, where) || !r.number(b, "scaleY", bone.scaleY, where))
        return false;
      if (!parent.empty()) {
        bone.parent = rig.boneIndex(parent);
        if (bone.parent < 0) {
          // Looks ahead just to pick the better message: a parent further down the list is an
          // ordering mistake, any other is a wrong name. Those later entries have not been checked
          // yet, hence is_object() before value(), which throws on anything else.
          bool later = std::any_of(list.begin() + i + 1, list.end(), [&](const Json& o) {
            return o.is_object() && o.value("name", Json()) == parent;
          });
          return r.fail(where, later ? "parent " + named(parent) + " must be listed before it"
                                     : "unknown parent " + named(parent));
        }
      }
      rig.bones.push_back(std::move(bone));
      // The name lookup is rebuilt after each bone because the next one may name this bone as its
      // parent or repeat its name.
      rig.index();
    }
    return true;
  }

  // `out` is already an element of the slot's list and is filled in place. Position and rotation
  // are optional, but the size must be given and be above zero.
  bool attachment(const std::string& name, const Json& a, const std::string& slotWhere,
                  AttachmentData& out) {
    std::string where = slotWhere + ": attachment " + named(name);
    out.name = name;
    if (!r.object(a, where, "an attachment") ||
        !r.onlyKeys(a, where, {"sprite", "x", "y", "rotation", "width", "height"}) ||
        !r.string(a, "sprite", out.sprite, where, true) || !r.number(a, "x", out.x, where) ||
        !r.number(a, "y", out.y, where) || !r.number(a, "rotation", out.rotation, where) ||
        !r.number(a, "width", out.width, where, true) ||
        !r.number(a, "height", out.height, where, true))
      return false;
    if (out.width <= 0 || out.height <= 0) return r.fail(where, "width and height must be > 0");
    return true;
  }

  // A null pointer means the rig has no "slots" field, which is fine and leaves both the slots and
  // the draw order empty. An explicit JSON null is not a list and is refused.
  bool slots(const Json* list) {
    if (!list) return true;
    if (!list->is_array()) return r.fail("", "slots must be a list");
    for (size_t i = 0; i < list->size(); ++i) {
      const Json& s = (*list)[i];
      std::string where = "slot " + std::to_string(i);
      if (!r.object(s, where, "a slot")) return false;
      SlotData slot;
      // A slot without an "order" draws at its place in the list, so explicit orders are compared
      // with list positions.
      slot.order = static_cast<int>(i);
      if (!r.string(s, "name", slot.name, where, true)) return false;
      where = "slot " + named(slot.name);
      if (rig.slotIndex(slot.name) >= 0) return r.fail(where, "listed twice");
      std::string bone, shown;
      if (!r.onlyKeys(s, where, {"name", "bone", "attachment", "attachments", "color", "order"}) ||
          !r.string(s, "bone", bone, where, true) || !r.string(s, "attachment", shown, where) ||
          !r.color(s, "color", slot.color, where) || !r.integer(s, "order", slot.order, where))
        return false;
      slot.bone = rig.boneIndex(bone);
      if (slot.bone < 0) return r.fail(where, "unknown bone " + named(bone));
      if (auto it = s.find("attachments"); it != s.end()) {
        if (!r.object(*it, where, "attachments")) return false;
        // nlohmann's default object type is sorted by key, so attachments are numbered by name and
        // not by their order in the file. Code should find an index through attachmentIndex() and
        // not count entries in the JSON.
        for (auto a = it->begin(); a != it->end(); ++a) {
          slot.attachments.emplace_back();
          if (!attachment(a.key(), a.value(), where, slot.attachments.back())) return false;
        }
      }
      // Resolved after the attachments are read, as the name is looked up among this slot's own.
      // With no name the index stays -1 and the setup pose shows nothing.
      if (!shown.empty()) {
        slot.attachment = slot.attachmentIndex(shown);
        if (slot.attachment < 0) return r.fail(where, "unknown attachment " + named(shown));
      }
      rig.slots.push_back(std::move(slot));
      rig.index();
    }
    rig.drawOrder.resize(rig.slots.size());
    std::iota(rig.drawOrder.begin(), rig.drawOrder.end(), 0);
    // The sort is stable so that slots of equal order keep their list order. Three slots with no
    // order, no order and "order": 0 get the orders 0, 1, 0, and the draw order becomes 0, 2, 1:
    // the third is drawn just above the first.
    std::stable_sort(rig.drawOrder.begin(), rig.drawOrder.end(),
                     [&](int a, int b) { return rig.slots[a].order < rig.slots[b].order; });
    return true;
  }

  // Common to every key: an object with a time at or after the previous key's.
  bool keyStart(const Json& k, const std::string& where, float previous, float& time) {
    // `previous` is 0 for the first key of a list, otherwise the time of the key before. Equal
    // times pass, so two keys may share a moment. The object check here also covers the onlyKeys()
    // call that follows in each caller.
    if (!r.object(k, where, "a key") || !r.number(k, "time", time, where, true)) return false;
    if (time < 0) return r.fail(where, "time must not be negative");
    if (time < previous) return r.fail(where, "keys must be in time order");
    return true;
  }

  // Finds an optional list of keys. An absent field succeeds with `out` null, while an empty list
  // or a null is refused, so an empty key vector in a timeline means that the field was not there.
  // `out` points into the document and lasts as long as it does.
  bool keyList(const Json& tl, const char* field, const std::string& where, const Json*& out) {
    auto it = tl.find(field);
    out = nullptr;
    if (it == tl.end()) return true;
    if (!it->is_array() || it->empty())
      return r.fail(where, std::string(field) + " must be a non-empty list of keys");
    out = &*it;
    return true;
  }

  // Reads one bone's keys within a clip and appends the timeline to `clip` once all of it is good.
  // An unknown bone is reported against the clip, since there is no such bone to name as the
  // place.
  bool boneTimeline(const std::string& boneName, const Json& tl, const std::string& clipWhere,
                    ClipData& clip) {
    std::string where = clipWhere + ": bone " + named(boneName);
    BoneTimeline line;
    line.bone = rig.boneIndex(boneName);
    if (line.bone < 0) return r.fail(clipWhere, "unknown bone " + named(boneName));
    const Json *rotate, *translate, *scale;
    if (!r.object(tl, where, "a bone's keys") ||
        !r.onlyKeys(tl, where, {"rotate", "translate", "scale"}) ||
        !keyList(tl, "rotate", where, rotate) || !keyList(tl, "translate", where, translate) ||
        !keyList(tl, "scale", where, scale))
      return false;
    // A null list skips the loop, which leaves the channel without keys.
    for (size_t i = 0; rotate && i < rotate->size(); ++i) {
      const Json& k = (*rotate)[i];
      std::string kw = where + ": rotate key " + std::to_string(i);
      FloatKey key;
      if (!keyStart(k, kw, line.rotate.empty() ? 0 : line.rotate.back().time, key.time) ||
          !r.onlyKeys(k, kw, {"time", "angle", "curve"}) ||
          !r.number(k, "angle", key.value, kw, true) || !r.curve(k, key.curve, kw))
        return false;
      line.rotate.push_back(key);
    }
    // Translate and scale keys have the same fields, so one loop body serves both; the pass
    // chooses the source, the target vector and the label.
    for (int pass = 0; pass < 2; ++pass) {
      const Json* keys = pass == 0 ? translate : scale;
      auto& dest = pass == 0 ? line.translate : line.scale;
      const char* label = pass == 0 ? ": translate key " : ": scale key ";
      for (size_t i = 0; keys && i < keys->size(); ++i) {
        const Json& k = (*keys)[i];
        std::string kw = where + label + std::to_string(i);
        Vec2Key key;
        // An axis left out must change nothing: translation is added, so it starts at 0, and scale
        // multiplies, so it starts at 1. A scale key with just "x": 2 becomes (2, 1).
        key.value = pass == 0 ? Vec2{0, 0} : Vec2{1, 1};
        if (!keyStart(k, kw, dest.empty() ? 0 : dest.back().time, key.time) ||
            !r.onlyKeys(k, kw, {"time", "x", "y", "curve"}) || !r.number(k, "x", key.value.x, kw) ||
            !r.number(k, "y", key.value.y, kw) || !r.curve(k, key.curve, kw))
          return false;
        dest.push_back(key);
      }
    }
    clip.bones.push_back(std::move(line));
    return true;
  }

  // The slot counterpart of boneTimeline(). Attachment names are looked up in this slot's own
  // list, so the same name can have different indices in different slots.
  bool slotTimeline(const std::string& slotName, const Json& tl, const std::string& clipWhere,
                    ClipData& clip) {
    std::string where = clipWhere + ": slot " + named(slotName);
    SlotTimeline line;
    line.slot = rig.slotIndex(slotName);
    if (line.slot < 0) return r.fail(clipWhere, "unknown slot " + named(slotName));
    // The reference stays good through the function because slots are complete before any clip is
    // read.
    const SlotData& slot = rig.slots[line.slot];
    const Json *color, *attachment;
    if (!r.object(tl, where, "a slot's keys") || !r.onlyKeys(tl, where, {"color", "attachment"}) ||
        !keyList(tl, "color", where, color) || !keyList(tl, "attachment", where, attachment))
      return false;
    for (size_t i = 0; color && i < color->size(); ++i) {
      const Json& k = (*color)[i];
      std::string kw = where + ": color key " + std::to_string(i);
      ColorKey key;
      if (!keyStart(k, kw, line.color.empty() ? 0 : line.color.back().time, key.time) ||
          !r.onlyKeys(k, kw, {"time", "color", "curve"}) || !r.color(k, "color", key.value, kw) ||
          !r.curve(k, key.curve, kw))
        return false;
      // color() accepts a missing field, so its presence is checked separately: a colour key that
      // sets no colour is taken for a mistake.
      if (!k.contains("color")) return r.fail(kw, "color is missing");
      line.color.push_back(key);
    }
    for (size_t i = 0; attachment && i < attachment->size(); ++i) {
      const Json& k = (*attachment)[i];
      std::string kw = where + ": attachment key " + std::to_string(i);
      AttachmentKey key;
      std::string name;
      if (!keyStart(k, kw, line.attachment.empty() ? 0 : line.attachment.back().time, key.time) ||
          !r.onlyKeys(k, kw, {"time", "name"}) || !r.string(k, "name", name, kw))
        return false;
      if (!k.contains("name")) return r.fail(kw, "name is missing (null hides the slot)");
      // A null or empty name leaves the index at -1, which hides the slot. Leaving the field out
      // altogether was refused above, so hiding has to be written down.
      if (!name.empty()) {
        key.attachment = slot.attachmentIndex(name);
        if (key.attachment < 0) return r.fail(kw, "unknown attachment " + named(name));
      }
      line.attachment.push_back(key);
    }
    clip.slots.push_back(std::move(line));
    return true;
  }

  // Reads a clip into a local and adds it to the rig at the very end, after its length has been
  // checked against its keys.
  bool clip(const std::string& name, const Json& c) {
    std::string where = "clip " + named(name);
    ClipData clip;
    clip.name = name;
    // Starts below zero so that "duration": null, which number() skips over, is caught by the
    // negative check below instead of passing as a length of 0.
    float duration = -1;
    bool hasDuration = c.is_object() && c.contains("duration");
    if (!r.object(c, where, "a clip") ||
        !r.onlyKeys(c, where, {"duration", "bones", "slots", "events"}) ||
        !r.number(c, "duration", duration, where))
      return false;
    if (hasDuration && duration < 0) return r.fail(where, "duration must not be negative");
    if (auto it = c.find("bones"); it != c.end()) {
      if (!r.object(*it, where, "bones")) return false;
      for (auto b = it->begin(); b != it->end(); ++b)
        if (!boneTimeline(b.key(), b.value(), where, clip)) return false;
    }
    if (auto it = c.find("slots"); it != c.end()) {
      if (!r.object(*it, where, "slots")) return false;
      for (auto s = it->begin(); s != it->end(); ++s)
        if (!slotTimeline(s.key(), s.value(), where, clip)) return false;
    }
    if (auto it = c.find("events"); it != c.end()) {
      if (!it->is_array()) return r.fail(where, "events must be a list");
      for (size_t i = 0; i < it->size(); ++i) {
        const Json& e = (*it)[i];
        std::string ew = where + ": event " + std::to_string(i);
        ClipEvent event;
        if (!keyStart(e, ew, clip.events.empty() ? 0 : clip.events.back().time, event.time) ||
            !r.onlyKeys(e, ew, {"time", "name"}) || !r.string(e, "name", event.name, ew, true))
          return false;
        clip.events.push_back(std::move(event));
      }
    }
    // Without a duration a clip lasts until its last key.
    float last = 0;
    // Key lists and events are in time order, as keyStart() saw to, so the last entry of each is
    // enough to find the latest time.
    auto later = [&](float t) { last = std::max(last, t); };
    for (auto& b : clip.bones) {
      if (!b.rotate.empty()) later(b.rotate.back().time);
      if (!b.translate.empty()) later(b.translate.back().time);
      if (!b.scale.empty()) later(b.scale.back().time);
    }
    for (auto& s : clip.slots) {
      if (!s.color.empty()) later(s.color.back().time);
      if (!s.attachment.empty()) later(s.attachment.back().time);
    }
    if (!clip.events.empty()) later(clip.events.back().time);
    // With bone keys up to 0.8 s and an event at 1.2 s, a clip without a duration lasts 1.2 s. One
    // with no keys or events lasts 0 s. A stated duration may be longer than that, but a duration
    // of 1 would be refused here, as the event lies beyond it.
    if (!hasDuration) duration = last;
    if (last > duration)
      return r.fail(where, "a key at " + std::to_string(last) + " s is past the duration " +
                               std::to_string(duration) + " s");
    clip.duration = duration;
    rig.clips.push_back(std::move(clip));
    return true;
  }

  // Clip names are the keys of an object and so cannot repeat, which is why no duplicate check is
  // made. The lookup is rebuilt once at the end because nothing looks up a clip while clips are
  // being read.
  bool clips(const Json* all) {
    if (!all) return true;
    if (!r.object(*all, "", "clips")) return false;
    for (auto it = all->begin(); it != all->end(); ++it)
      if (!clip(it.key(), it.value())) return false;
    rig.index();
    return true;
  }

  // Reads the bodies a dead character falls apart into. The list order gives the part indices that
  // Ragdoll uses for its bodies, offsets and joints.
  bool ragdoll(const Json* list) {
    if (!list) return true;
    if (!list->is_array()) return r.fail("", "ragdoll must be a list");
    for (size_t i = 0; i < list->size(); ++i) {
      const Json& p = (*list)[i];
      std::string where = "ragdoll part " + std::to_string(i);
      if (!r.object(p, where, "a ragdoll part")) return false;
      RagdollPart part;
      std::string bone;
      if (!r.string(p, "name", part.name, where, true)) return false;
      where = "ragdoll part " + named(part.name);
      if (rig.ragdollPartIndex(part.name) >= 0) return r.fail(where, "listed twice");
      if (!r.onlyKeys(p, where,
                      {"name", "bone", "x", "y", "width", "height", "radius", "mass", "lowerAngle",
                       "upperAngle"}) ||
          !r.string(p, "bone", bone, where, true))
        return false;
      part.bone = rig.boneIndex(bone);
      if (part.bone < 0) return r.fail(where, "unknown bone " + named(bone));
      // One part per bone: Ragdoll maps each bone to a single part, and a second one would replace
      // the first in that map.
      for (const auto& other : rig.ragdoll)
        if (other.bone == part.bone)
          return r.fail(where, "bone " + named(bone) + " is already part " + named(other.name));
      // Default centre: halfway along the bone, whose length runs on its x axis. A bone of length
      // 2 gives (1, 0). It is set before "x" and "y" are read so that either one can be overridden
      // alone.
      part.centre = {rig.bones[part.bone].length / 2, 0};
      // The fields given decide the shape: a radius makes a circle, otherwise it is a box. The
      // size fields of the chosen shape are then required, so a part with no size at all fails for
      // want of a width.
      bool circle = p.contains("radius");
      if (circle && (p.contains("width") || p.contains("height")))
        return r.fail(where, "give either radius or width and height");
      part.shape = circle ? RagdollPart::Shape::Circle : RagdollPart::Shape::Box;
      if (!r.number(p, "x", part.centre.x, where) || !r.number(p, "y", part.centre.y, where) ||
          !r.number(p, "mass", part.mass, where))
        return false;
      if (circle ? !r.number(p, "radius", part.radius, where, true)
                 : !r.number(p, "width", part.width, where, true) ||
                       !r.number(p, "height", part.height, where, true))
        return false;
      if ((circle && part.radius <= 0) || (!circle && (part.width <= 0 || part.height <= 0)))
        return r.fail(where, "size must be > 0");
      if (part.mass <= 0) return r.fail(where, "mass must be > 0");
      // The limits come as a pair, since one alone would leave the other at a 0 nobody wrote.
      // Giving both turns the limit on; giving neither leaves the joint free to turn. Equal angles
      // are allowed.
      bool lower = p.contains("lowerAngle"), upper = p.contains("upperAngle");
      if (lower != upper) return r.fail(where, "give both lowerAngle and upperAngle or neither");
      if (lower) {
        if (!r.number(p, "lowerAngle", part.lowerAngle, where) ||
            !r.number(p, "upperAngle", part.upperAngle, where))
          return false;
        if (part.lowerAngle > part.upperAngle)
          return r.fail(where, "lowerAngle is above upperAngle");
        part.limitAngle = true;
      }
      rig.ragdoll.push_back(std::move(part));
    }
    return true;
  }

  // Checks the top level and then runs the sections in the order their names depend on. The chain
  // of && stops at the first section that fails.
  bool read(const Json& doc, std::string_view source) {
    if (!r.object(doc, "", "the rig")) return false;
    // The source serves as the name until a "name" field replaces it.
    rig.name = std::string(source);
    if (!r.onlyKeys(doc, "", {"name", "bones", "slots", "clips", "ragdoll"}) ||
        !r.string(doc, "name", rig.name, ""))
      return false;
    // Returns null for an absent section, so each section can tell "not there" from a value of the
    // wrong type. The pointers lead into `doc`.
    auto field = [&](const char* key) -> const Json* {
      auto it = doc.find(key);
      return it == doc.end() ? nullptr : &*it;
    };
    const Json* boneList = field("bones");
    if (!boneList) return r.fail("", "bones is missing");
    return bones(*boneList) && slots(field("slots")) && clips(field("clips")) &&
           ragdoll(field("ragdoll"));
  }
};

// The common way out for failures: logs the reason with its source and returns it with a null rig,
// so callers need not log it again.
RigLoadResult failed(std::string_view source, std::string error) {
  logError("SKELETON", std::string(source) + ": " + error);
  return {nullptr, std::move(error)};
}

}  // namespace

// Turns JSON text into a finished rig. Size and depth are checked on the raw text before a
// document is built from it, and each failure comes back through failed(). `source` is for
// messages, and for the rig's name when the text gives none.
RigLoadResult loadRigFromString(std::string_view json, std::string_view source) {
  // Rigs are a few KB, seven levels deep; anything far past that is not a rig of ours.
  constexpr size_t kMaxBytes = size_t{4} << 20;
  constexpr int kMaxDepth = 32;
  if (json.size() > kMaxBytes)
    return failed(source, std::to_string(json.size()) + " bytes, more than a rig may have");
  if (jsonDepth(json, kMaxDepth) > kMaxDepth)
    return failed(source, "nested more than " + std::to_string(kMaxDepth) + " deep");
  // The false asks the parser to return a discarded value instead of throwing on bad text.
  Json doc = Json::parse(json, nullptr, false);
  if (doc.is_discarded()) {
    // Parse again for the position of the fault; exceptions stay inside this function.
    std::string why = "not JSON";
    try {
      Json again = Json::parse(json);
      (void)again;
    } catch (const Json::parse_error& e) {
      why += " (byte " + std::to_string(e.byte) + ")";
    }
    return failed(source, why);
  }
  RigReader reader;
  bool ok = false;
  try {
    ok = reader.read(doc, source);
  } catch (const std::exception& e) {
    // Every field is type-checked first; this only guards against a reader slip.
    return failed(source, std::string("bad data: ") + e.what());
  }
  if (!ok) return failed(source, reader.r.error());
  reader.rig.source = std::string(source);
  // Brings the lookups in line with the final lists before the rig becomes const. They hold
  // indices and not pointers, so they stay correct when the rig is moved into shared ownership.
  reader.rig.index();
  return {std::make_shared<const RigData>(std::move(reader.rig)), {}};
}

// Loads a rig by name from the data folder and reads it afresh each time; sharedRig() is the one
// that caches. Game paths use backslashes, while `shown` is a readable form for the message when
// the name itself is refused.
RigLoadResult loadRig(std::string_view name) {
  std::string gamePath = "Rigs\\" + std::string(name);
  std::string shown = "Rigs/" + std::string(name) + ".json";
  // Must be checked before use: the "no such file" message below dereferences it.
  auto rel = resourceRelative(gamePath);
  if (name.empty() || !rel) return failed(shown, "not a rig name");
  auto file = findResource(dataFolder(), gamePath, {".json"});
  if (!file) return failed((dataFolder() / *rel).string() + ".json", "no such file");
  auto text = readFile(*file);
  if (!text) return failed(file->string(), "cannot read the file");
  return loadRigFromString(*text, file->string());
}

namespace {

// What a rig file looked like when it failed: a failure is told again only once it changes.
struct FileStamp {
  bool exists = false;
  std::uintmax_t size = 0;
  std::filesystem::file_time_type time{};
  bool operator==(const FileStamp&) const = default;
};

// A missing file gives the default stamp, so two looks at a file that is still missing compare
// equal and the failure is not repeated.
FileStamp stampOf(std::string_view name) {
  FileStamp stamp;
  auto file = findResource(dataFolder(), "Rigs\\" + std::string(name), {".json"});
  if (!file) return stamp;
  std::error_code sizeError, timeError;
  stamp.size = std::filesystem::file_size(*file, sizeError);
  stamp.time = std::filesystem::last_write_time(*file, timeError);
  stamp.exists = !sizeError && !timeError;
  return stamp;
}

// An entry holds either a loaded rig or the stamp of the file that failed; the stamp is ignored
// while `rig` is set.
struct CachedRig {
  std::shared_ptr<const RigData> rig;
  FileStamp failed;  // when there is no rig
};

}  // namespace

// Returns the one shared copy of a rig, or null if it cannot be loaded. A loaded rig stays in the
// cache until the program ends, so later edits to its file are not picked up. A failed one is
// tried again when its file appears or changes.
std::shared_ptr<const RigData> sharedRig(std::string_view name) {
  // By data folder too: a rig of the same name elsewhere is another rig.
  static StringMap<CachedRig> cache;
  // The line break keeps folder and name apart, so that two different pairs do not run together
  // into the same key.
  const std::string key = dataFolder().string() + '\n' + std::string(name);
  auto it = cache.find(key);
  if (it != cache.end() && it->second.rig) return it->second.rig;
  // Taken before loading on purpose: if the file is saved while it is being read, the stored stamp
  // is the older one, the next call sees a difference and loads again. A stamp taken afterwards
  // could mark the new contents as already failed.
  FileStamp stamp = stampOf(name);
  if (it != cache.end() && it->second.failed == stamp) return nullptr;
  RigLoadResult result = loadRig(name);
  cache[key] = {result.rig, stamp};
  return result.rig;
}

}  // namespace engine
