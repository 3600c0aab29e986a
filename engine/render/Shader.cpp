/*
 * Turns registered property lists into Shader objects and property names into numbers.
 * Registrations and name ids are shared by the process, while Find keeps the objects it makes in
 * the RenderWorld. A name must be registered before Find can make a shader of it.
 */
#include "engine/render/Shader.h"

#include <map>
#include <unordered_map>

#include "engine/render/RenderWorld.h"

namespace engine {
namespace {

using Registry = std::map<std::string, std::vector<ShaderProperty>, std::less<>>;

// Built on the first call, so a Register that runs during static initialisation of another file
// finds it ready.
Registry& Registered() {
  static Registry registry = [] {
    Registry r;
    r[Shader::kSpritesDefault] = {{"_MainTex", ShaderPropertyType::Texture, {}},
                                  {"_Color", ShaderPropertyType::Color, {1, 1, 1, 1}}};
    return r;
  }();
  return registry;
}

struct PropertyNames {
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names{""};  // ids start at 1
};

PropertyNames& Names() {
  static PropertyNames names;
  return names;
}

}  // namespace

Shader::Shader(std::string shaderName, std::vector<ShaderProperty> properties)
    : Object(std::move(shaderName)), properties_(std::move(properties)) {
  // ids_ runs parallel to properties_; FindProperty uses one index for both.
  for (const ShaderProperty& p : properties_) ids_.push_back(PropertyToID(p.name));
}

void Shader::Register(const std::string& name, std::vector<ShaderProperty> properties) {
  Registered()[name] = std::move(properties);
}

Shader* Shader::Find(std::string_view name) {
  detail::RenderWorld& world = detail::RenderWorld::Get();
  // A shader already made is returned unchanged, so registering its name again affects only worlds
  // that have not made it yet.
  if (auto it = world.shaders.find(name); it != world.shaders.end()) return it->second.get();
  auto registered = Registered().find(name);
  if (registered == Registered().end()) return nullptr;
  auto shader = std::make_unique<Shader>(registered->first, registered->second);
  Shader* raw = shader.get();
  world.shaders.emplace(registered->first, std::move(shader));
  return raw;
}

int Shader::PropertyToID(std::string_view name) {
  PropertyNames& names = Names();
  // The size of names is the next id, 1 while only the placeholder is there. Both containers grow
  // together, so an id is also an index into names.
  auto [it, added] = names.ids.try_emplace(std::string(name), static_cast<int>(names.names.size()));
  if (added) names.names.emplace_back(name);
  return it->second;
}

std::string Shader::IDToPropertyName(int id) {
  const PropertyNames& names = Names();
  return id > 0 && static_cast<std::size_t>(id) < names.names.size() ? names.names[id] : std::string();
}

const ShaderProperty* Shader::FindProperty(int id) const {
  for (std::size_t i = 0; i < ids_.size(); ++i)
    if (ids_[i] == id) return &properties_[i];
  return nullptr;
}

}  // namespace engine
