#pragma once
// Renderer: the base of components that draw (sprite renderers) or shape drawing (sprite masks): the
// sorting layer and order, the material, and world bounds.
//
// sharedMaterial is the material as assigned; `material()` is this renderer's own copy, made from the
// shared one on first use and destroyed with the renderer, so changing it leaves other renderers
// alone.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/SortingLayer.h"

namespace engine {

class Renderer : public Behaviour {
 public:
  ~Renderer() override;

  int sortingLayerID = SortingLayer::kDefaultId;
  int sortingOrder = 0;
  std::string sortingLayerName() const;
  // An unknown name selects the Default layer (with the warning SortingLayer::NameToID gives).
  void SetSortingLayerName(std::string_view name);

  Material* sharedMaterial() const { return shared_.get(); }
  void SetSharedMaterial(Material* value);
  // This renderer's own material: a copy of the shared one, made on first use.
  Material* material();
  // Uses `value` as this renderer's own material (it is not destroyed with the renderer).
  void SetMaterial(Material* value);

  // World-space box around what the renderer covers.
  virtual Bounds bounds() const = 0;
  // Drawn by a camera render in this frame or the one before.
  bool isVisible() const;

  // For the compositor.
  void MarkVisible();

 protected:
  Renderer() = default;

 private:
  Ref<Material> shared_;
  Ref<Material> own_;
  bool madeOwn_ = false;
  int visibleFrame_ = -2;
};

}  // namespace engine
