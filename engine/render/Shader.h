#pragma once
// Shader: a named set of material properties. No shader code runs: the compositor draws sprites one
// way; shaders exist so materials can be made from them and know their properties.
//
// Names are registered once per process (Register, from the module or content that owns the shader);
// Find gives each player its own Shader object for a registered name, nullptr for an unknown one.
// PropertyToID gives every property name one id for the whole process, so ids can be kept in statics.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

enum class ShaderPropertyType { Color = 0, Vector = 1, Float = 2, Range = 3, Texture = 4, Int = 5 };

struct ShaderProperty {
  std::string name;
  ShaderPropertyType type = ShaderPropertyType::Float;
  // The value a material reads before anything is set: x for floats, the four channels for colours.
  Vector4 defaultValue;
};

class Shader : public Object {
 public:
  // Later registrations of the same name replace the property list.
  static void Register(const std::string& name, std::vector<ShaderProperty> properties = {});
  static Shader* Find(std::string_view name);
  static int PropertyToID(std::string_view name);
  // The name of an id given out by PropertyToID ("" for others).
  static std::string IDToPropertyName(int id);

  // The shader every sprite renderer draws with unless given a material.
  static constexpr const char* kSpritesDefault = "Sprites/Default";

  const std::vector<ShaderProperty>& properties() const noexcept { return properties_; }
  // The declared property with this id, or nullptr.
  const ShaderProperty* FindProperty(int id) const;
  int GetPropertyCount() const noexcept { return static_cast<int>(properties_.size()); }
  bool isSupported() const noexcept { return true; }

  explicit Shader(std::string shaderName, std::vector<ShaderProperty> properties);

 private:
  std::vector<ShaderProperty> properties_;
  std::vector<int> ids_;
};

}  // namespace engine
