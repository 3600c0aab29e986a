#pragma once
// A readable tree of the loaded scenes: active objects, their components and any text they show.

#include <string>

namespace engine {

std::string DumpScenes(bool includeInactive = false);
// The demangled class name of an object, without namespaces.
std::string TypeName(const class Object& object);

}  // namespace engine
