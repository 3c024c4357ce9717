// Reading the argument of an operation called by name: buttons pass themselves, scripts and
// tests may pass a name instead.
#pragma once

#include <string>

#include "engine/object/handle.h"
#include "engine/object/value.h"

namespace engine {

class ObjectTree;

/// The handle an argument carries; empty for any other kind of argument.
ObjectHandle handleArgument(const Value& v);
/// The name of the object `h` points at; empty when it is gone.
std::string objectName(const ObjectTree& objects, ObjectHandle h);
/// The name an argument stands for: a text as it is, or the name of the object its handle
/// points at; empty for anything else.
std::string nameArgument(const ObjectTree& objects, const Value& v);

}  // namespace engine
