#pragma once
// Whether an object's class derives from T, remembered per class. The answer depends on the class
// alone, and a dynamic_cast that fails walks the class's whole hierarchy comparing type names: asked
// for every component of every object the frame loop and the UI look through, that added up to a
// fifth of the frames that build screens.

#include <typeinfo>
#include <unordered_map>

namespace engine::detail {

template <class T, class Base>
bool IsA(const Base* object) {
  thread_local std::unordered_map<const std::type_info*, bool> known;
  const std::type_info* type = &typeid(*object);
  auto it = known.find(type);
  if (it == known.end()) it = known.emplace(type, dynamic_cast<const T*>(object) != nullptr).first;
  return it->second;
}

}  // namespace engine::detail
