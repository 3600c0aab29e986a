/*
 * Writes the current world's scenes as indented text: a line for each object with its component
 * types, then any text those components supply. DumpScenes goes through the roots, DumpObject
 * recurses into the children, and TypeName shortens the run-time type names.
 */
#include "engine/runtime/SceneDump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Indents two spaces per level: at depth 1 the name follows two spaces and its texts four. Leaving
// out an inactive object leaves out its whole subtree.
void DumpObject(std::ostringstream& out, const GameObject* go, int depth, bool includeInactive) {
  if (!includeInactive && !go->activeInHierarchy()) return;
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << go->name;
  if (!go->activeSelf()) out << " (inactive)";
  out << " [";
  bool first = true;
  for (const auto& c : go->components()) {
    out << (first ? "" : ", ") << TypeName(*c);
    first = false;
  }
  out << "]\n";
  for (const auto& c : go->components()) {
    std::string text = c->DumpText();
    if (!text.empty()) out << std::string(static_cast<std::size_t>(depth) * 2 + 2, ' ') << "\"" << text << "\"\n";
  }
  for (const Transform* child : go->transform()->children())
    DumpObject(out, child->gameObject(), depth + 1, includeInactive);
}

}  // namespace

std::string TypeName(const Object& object) {
  const char* mangled = typeid(object).name();
  // The demangler allocates its result with malloc, hence `std::free`. If it fails, the mangled
  // name is used.
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Keep the class name only: "engine::Transform" -> "Transform".
  const std::size_t template_start = name.find('<');
  // Searching back from the first '<' ignores any "::" in template arguments:
  // "engine::Box<engine::Item>" gives "Box<engine::Item>".
  const std::size_t colon = name.rfind("::", template_start);
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string DumpScenes(bool includeInactive) {
  std::ostringstream out;
  detail::World* world = detail::CurrentWorldOrNull();
  if (world == nullptr) return {};
  for (const auto& scene : world->scenes) {
    if (scene->GetRootGameObjects().empty()) continue;
    out << "Scene " << scene->name << "\n";
    for (const GameObject* root : scene->GetRootGameObjects()) DumpObject(out, root, 1, includeInactive);
  }
  return out.str();
}

}  // namespace engine
