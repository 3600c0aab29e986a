/*
 * Assembles the animated character under one root and hands its renderers and masks to the
 * CharacterRig there. The three sorting layers come first, because the ids they return place every
 * renderer made afterwards. Flat renderers, figure and part set share the figure's layer and are
 * kept apart by bands of sorting orders, while layers A and B stand on sorting layers of their
 * own. No sprite is assigned here.
 */
#include "content/appearance/CharacterRigPrefab.h"

#include <string>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "tessivane/appearance/CharacterRig.h"
#include "tessivane/appearance/CharacterRigTexts.h"

namespace content::appearance {

using engine::GameObject;
using engine::SortingLayer;
using engine::SpriteRenderer;
using engine::Transform;
using tessivane::appearance::CharacterRig;
namespace looks = tessivane::appearance;

namespace {

// Sorting orders on the figure's sorting layer.
constexpr int kBackFlatOrder = 1;    // flat renderers 1 to 4
constexpr int kFigureOrder = 10;     // figure parts 0 to 12
// The whole index is added to this base, so flat renderer 5 (index 4) gets 34 and flat renderer 20
// (index 19) gets 49, still below the part set's 60.
constexpr int kFrontFlatOrder = 30;  // flat renderers 5 to 20
constexpr int kPartSetOrder = 60;    // part-set renderers 1 to 9
constexpr int kLayerOrder = 1;       // each layer renderer on its own sorting layer, inside its mask's range

SpriteRenderer* Part(const std::string& name, Transform* parent, int layerId, int order) {
  GameObject* object = GameObject::Create(name, parent);
  auto* renderer = object->AddComponent<SpriteRenderer>();
  renderer->sortingLayerID = layerId;
  renderer->sortingOrder = order;
  return renderer;
}

engine::SpriteMask* Mask(const std::string& name, Transform* parent) {
  GameObject* object = GameObject::Create(name, parent);
  auto* mask = object->AddComponent<engine::SpriteMask>();
  // Only the component is off; its object stays active, so enabling the mask is enough to make it
  // cut into its layer.
  mask->SetEnabled(false);
  return mask;
}

}  // namespace

GameObject* BuildCharacterRig(Transform* parent) {
  // Back to front; adding a layer that exists keeps its place.
  const int layerB = SortingLayer::Add(looks::kRigLayerBSortingLayer);
  const int figure = SortingLayer::Add(looks::kRigFigureSortingLayer);
  const int layerA = SortingLayer::Add(looks::kRigLayerASortingLayer);

  GameObject* root = GameObject::Create("CharacterRig", parent);
  root->AddComponent<engine::Animator>();
  auto* rig = root->AddComponent<CharacterRig>();
  Transform* body = GameObject::Create("Body", root->transform())->transform();

  for (int i = 0; i < CharacterRig::kFigureParts; ++i)
    rig->figureRenderers[i] = Part("Figure" + std::to_string(i), body, figure, kFigureOrder + i);
  // Flat and part-set names count from 1 but the arrays from 0: "Flat1" is flatPartRenderers[0].
  // The figure's names match their indices.
  for (int i = 0; i < CharacterRig::kFlatParts; ++i) {
    const int order = i < 4 ? kBackFlatOrder + i : kFrontFlatOrder + i;
    rig->flatPartRenderers[i] = Part("Flat" + std::to_string(i + 1), body, figure, order);
  }
  for (int i = 0; i < CharacterRig::kPartSetParts; ++i)
    rig->partSetRenderers[i] = Part("PartSet" + std::to_string(i + 1), body, figure, kPartSetOrder + i);

  // The sorting layer is compared before the order, so order 1 here still draws over the part
  // set's 60 and up.
  rig->layerARenderer = Part("LayerA", body, layerA, kLayerOrder);
  rig->layerARenderer->maskInteraction = engine::SpriteMaskInteraction::VisibleOutsideMask;
  rig->layerARenderer->gameObject()->AddComponent<engine::Animator>();
  rig->layerAMask = Mask("LayerAMask", body);

  rig->layerBRenderer = Part("LayerB", body, layerB, kLayerOrder);
  rig->layerBRenderer->maskInteraction = engine::SpriteMaskInteraction::VisibleOutsideMask;
  rig->layerBRenderer->gameObject()->AddComponent<engine::Animator>();
  rig->layerBMask = Mask("LayerBMask", body);
  return root;
}

void RegisterCharacterRig() { engine::Prefab::Register(std::string(kCharacterRigPrefab), BuildCharacterRig); }

}  // namespace content::appearance
