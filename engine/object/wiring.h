// The wiring between a screen's parts: the pieces a builder hands a component, and the one
// complaint a missing piece makes. A piece that should be there and is not is a fault of the
// screen's set-up, never a quiet no-op: a debug build stops at it, a release build says so once
// and the caller returns without it.
#pragma once

#include <string_view>

#include "engine/object/component_ref.h"

namespace engine {

/// `who` cannot work without `what`, which it was not given. Debug builds assert; release
/// builds log one line the first time this `who` misses this `what`, and go on.
void missingWiring(std::string_view who, std::string_view what);

/// T's name as the compiler spells it, e.g. "core::SaveGame".
template <class T>
std::string_view typeName() {
  // "... [with T = core::SaveGame; ...]" (gcc) or "... [T = core::SaveGame]" (clang).
  const std::string_view f = __PRETTY_FUNCTION__;
  const size_t from = f.find("T = ");
  if (from == std::string_view::npos) return f;
  const std::string_view rest = f.substr(from + 4);
  return rest.substr(0, rest.find_first_of(";]"));
}

/// `piece`, which `who` cannot do without: reported (missingWiring) when null.
template <class T>
T* required(T* piece, std::string_view who) {
  if (!piece) missingWiring(who, typeName<T>());
  return piece;
}

/// The single live T (a SingleInstance), which `who` cannot do without.
template <class T>
T* required(std::string_view who) {
  return required(T::instance, who);
}

/// A piece of its screen that a component is handed by whoever made it: the screen's builder,
/// or the controller that placed it. Unwired, it is the screen's single T, as on the bare
/// screens tests build; once wired it is that piece only, and null after it has gone.
template <class T>
class Wired {
 public:
  void wire(T& piece) {
    ref_ = ComponentRef<T>(piece);
    wired_ = true;
  }
  /// Null wires none: the screen has no such piece, whatever single one is about.
  void wire(T* piece) {
    ref_ = ComponentRef<T>(piece);
    wired_ = true;
  }
  bool wired() const { return wired_; }
  /// The piece, or null: for one its screen may leave out.
  T* find() const { return wired_ ? ref_.get() : T::instance; }
  /// The piece `who` cannot work without; null, reported, when there is none.
  T* required(std::string_view who) const { return engine::required(find(), who); }

 private:
  ComponentRef<T> ref_;
  bool wired_ = false;
};

}  // namespace engine
