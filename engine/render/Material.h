#pragma once
// Material: a shader plus property values, by id (Shader::PropertyToID) or by name. A property the
// material has not set reads as the shader's declared default, else 0 / transparent black / identity.
// HasProperty is true for properties the shader declares and for those set on this material.
// Copying a material (the copy constructor) copies the shader and every value.

#include <map>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

class Material : public Object {
 public:
  // A null shader is logged as a warning; such a material has only the properties set on it.
  explicit Material(Shader* shader);
  Material(const Material& source);
  Material& operator=(const Material&) = delete;

  Ref<Shader> shader;

  void SetFloat(int id, float value);
  void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
  // Integers are stored as floats, as the shaders read them.
  void SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }
  void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
  int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }
  int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }

  // Colours and vectors share their storage: a colour set can be read as a vector and back.
  void SetColor(int id, Color value) { SetVector(id, Vector4(value)); }
  void SetColor(std::string_view name, Color value) { SetColor(Shader::PropertyToID(name), value); }
  Color GetColor(int id) const { return Color(GetVector(id)); }
  Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
  void SetVector(int id, Vector4 value);
  void SetVector(std::string_view name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }
  Vector4 GetVector(int id) const;
  Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
  void SetMatrix(int id, const Matrix4x4& value);
  void SetMatrix(std::string_view name, const Matrix4x4& value) { SetMatrix(Shader::PropertyToID(name), value); }
  Matrix4x4 GetMatrix(int id) const;
  Matrix4x4 GetMatrix(std::string_view name) const { return GetMatrix(Shader::PropertyToID(name)); }
  void SetTexture(int id, Texture* value);
  void SetTexture(std::string_view name, Texture* value) { SetTexture(Shader::PropertyToID(name), value); }
  Texture* GetTexture(int id) const;
  Texture* GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }

  bool HasProperty(int id) const;
  bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

  // "_Color" and "_MainTex", the properties sprite shaders tint and sample with.
  Color color() const { return GetColor(ColorId()); }
  void SetColor(Color value) { SetColor(ColorId(), value); }
  Texture* mainTexture() const { return GetTexture(MainTexId()); }
  void SetMainTexture(Texture* value) { SetTexture(MainTexId(), value); }

  // Takes every value of `other`; the shader stays.
  void CopyPropertiesFromMaterial(const Material& other);

 private:
  static int ColorId();
  static int MainTexId();

  std::map<int, float> floats_;
  std::map<int, Vector4> vectors_;
  std::map<int, Matrix4x4> matrices_;
  std::map<int, Ref<Texture>> textures_;
};

}  // namespace engine
