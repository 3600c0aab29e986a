/*
 * Tracks two material references, the shared one and this renderer's own, with madeOwn_ recording
 * whether the own one was copied here and so must be destroyed here.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderWorld.h"
#include "engine/runtime/Time.h"

namespace engine {

Renderer::~Renderer() {
  if (madeOwn_ && own_) Object::DestroyImmediate(own_.get());
}

std::string Renderer::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID); }

void Renderer::SetSortingLayerName(std::string_view name) { sortingLayerID = SortingLayer::NameToID(name); }

void Renderer::SetSharedMaterial(Material* value) { shared_ = Ref<Material>(value); }

Material* Renderer::material() {
  // Equal references mean the own material is still current. After SetSharedMaterial they differ,
  // so the old copy is destroyed and a new one is made from the new shared material.
  if (own_ && own_ == shared_) return own_.get();
  if (madeOwn_ && own_) Object::DestroyImmediate(own_.get());
  Material* base = shared_.get();
  if (base == nullptr) base = detail::RenderWorld::Get().SpriteDefaultMaterial();
  Material* copy = NewObject<Material>(*base);
  copy->name = base->name + " (Instance)";
  own_ = Ref<Material>(copy);
  shared_ = own_;
  madeOwn_ = true;
  return copy;
}

void Renderer::SetMaterial(Material* value) {
  if (madeOwn_ && own_ && own_.get() != value) Object::DestroyImmediate(own_.get());
  own_ = Ref<Material>(value);
  shared_ = own_;
  madeOwn_ = false;
}

// A renderer marked in frame 10 is visible in frames 10 and 11, but not in 12.
bool Renderer::isVisible() const { return visibleFrame_ >= Time::frameCount() - 1; }

void Renderer::MarkVisible() { visibleFrame_ = Time::frameCount(); }

}  // namespace engine
