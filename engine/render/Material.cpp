/*
 * Keeps property values in one map per type, keyed by property id. Float and vector reads fall
 * from the material's own value to the shader's declared default and then to zero, while matrix
 * and texture reads skip the shader. Because the maps are separate, one id can hold both a float
 * and a vector, and setting one leaves the other unchanged.
 */
#include "engine/render/Material.h"

#include "engine/platform/Debug.h"

namespace engine {

Material::Material(Shader* shaderToUse) : shader(shaderToUse) {
  if (shaderToUse == nullptr) Debug::LogWarning("A material was made without a shader.");
}

// The maps are copied, so later sets on either material do not reach the other, though both refer
// to the same shader and textures.
Material::Material(const Material& source)
    : Object(source.name),
      shader(source.shader),
      floats_(source.floats_),
      vectors_(source.vectors_),
      matrices_(source.matrices_),
      textures_(source.textures_) {}

int Material::ColorId() {
  static const int id = Shader::PropertyToID("_Color");
  return id;
}

int Material::MainTexId() {
  static const int id = Shader::PropertyToID("_MainTex");
  return id;
}

void Material::SetFloat(int id, float value) { floats_[id] = value; }

float Material::GetFloat(int id) const {
  if (auto it = floats_.find(id); it != floats_.end()) return it->second;
  // Shader defaults are stored as vectors and a float takes the x component: a default of (0.5, 0,
  // 0, 1) reads as 0.5.
  if (const Shader* s = shader.get())
    if (const ShaderProperty* p = s->FindProperty(id)) return p->defaultValue.x;
  return 0.0f;
}

void Material::SetVector(int id, Vector4 value) { vectors_[id] = value; }

Vector4 Material::GetVector(int id) const {
  if (auto it = vectors_.find(id); it != vectors_.end()) return it->second;
  if (const Shader* s = shader.get())
    if (const ShaderProperty* p = s->FindProperty(id)) return p->defaultValue;
  return Vector4::zero();
}

void Material::SetMatrix(int id, const Matrix4x4& value) { matrices_[id] = value; }

Matrix4x4 Material::GetMatrix(int id) const {
  if (auto it = matrices_.find(id); it != matrices_.end()) return it->second;
  return Matrix4x4::identity();
}

void Material::SetTexture(int id, Texture* value) { textures_[id] = Ref<Texture>(value); }

Texture* Material::GetTexture(int id) const {
  // A texture set to null keeps its entry, so this returns null while HasProperty still answers
  // true.
  if (auto it = textures_.find(id); it != textures_.end()) return it->second.get();
  return nullptr;
}

bool Material::HasProperty(int id) const {
  if (floats_.count(id) || vectors_.count(id) || matrices_.count(id) || textures_.count(id)) return true;
  const Shader* s = shader.get();
  return s != nullptr && s->FindProperty(id) != nullptr;
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
  if (&other == this) return;
  floats_ = other.floats_;
  vectors_ = other.vectors_;
  matrices_ = other.matrices_;
  textures_ = other.textures_;
}

}  // namespace engine
