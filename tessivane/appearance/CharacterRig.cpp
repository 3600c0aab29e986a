/*
 * Dresses a character made of sprite renderers from catalogue items in four slots: flat costume
 * parts, a figure, and the animated layers A and B. Outfit and item calls pass through ApplySlot,
 * which looks up the key and hands the asset to the slot's own method. The variant and tint are
 * stored state that those methods read while drawing, so they must be set before dressing.
 * Rebuilding layer A also records the sprite renderers under its parent, and the hide, enable and
 * restore methods work on that list.
 */
#include "tessivane/appearance/CharacterRig.h"

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/ColorUtility.h"
#include "engine/platform/Debug.h"
#include "engine/platform/TextCase.h"
#include "engine/render/SortingLayer.h"
#include "tessivane/appearance/CharacterRigTexts.h"
#include "tessivane/appearance/Constants.h"
#include "tessivane/appearance/LayeredDisplay.h"
#include "tessivane/appearance/LookCatalog.h"

namespace tessivane::appearance {

using engine::Animator;
using engine::Color;
using engine::Debug;
using engine::GameObject;
using engine::SpriteMask;
using engine::SpriteRenderer;
using engine::Transform;
using engine::Vector3;

namespace {

// Each layer's mask clips the renderers of its own layer with orders 1 to kRigMaskFrontOrder.
constexpr int kRigMaskFrontOrder = 999;
// Orders must lie above this limit to be clipped: a renderer at order 1 is, one at order 0 is not.
constexpr int kRigMaskBackOrder = 0;
// Log lines.
constexpr std::string_view kRigSetPartColourText = "CharacterRig: variant and tint set: ";
constexpr std::string_view kRigApplyOutfitText = "CharacterRig: dressing outfit: ";
constexpr std::string_view kRigRebuildText = "CharacterRig: rebuilding layer A: ";
constexpr std::string_view kRigAnimatorFoundText = "CharacterRig: layer A animator present: ";
constexpr std::string_view kRigAnimatorStateText = "CharacterRig: layer A animator state: ";
constexpr std::string_view kRigHasStateText = "CharacterRig: layer A controller has the item's state: ";
constexpr std::string_view kRigPlayingText = "CharacterRig: layer A playing: ";
constexpr std::string_view kRigNoClipText = "(no clip)";
constexpr std::string_view kRigMissingStateText = "CharacterRig: layer A controller has no state for item ";
constexpr std::string_view kRigNoControllerText = "CharacterRig: layer A item is not animated; drawn still";
constexpr std::string_view kRigHideText = "CharacterRig: hiding parts: ";
constexpr std::string_view kRigHideAnimatorText = "CharacterRig: stopping layer A animator: ";
constexpr std::string_view kRigEnsureText = "CharacterRig: layer A active states: ";
constexpr std::string_view kRigActivateParentText = "CharacterRig: activating layer A's parent";
constexpr std::string_view kRigActivateObjectText = "CharacterRig: activating layer A's object";

const char* YesNo(bool value) { return value ? "true" : "false"; }

std::string ColourText(Color colour) { return "#" + engine::ColorUtility::ToHtmlStringRGBA(colour); }

template <class T>
T* Live(const engine::Ref<T>& ref) {
  return ref.get();
}

// The parent's object of a transform, or null.
GameObject* ParentObject(const SpriteRenderer* renderer) {
  // The renderer itself must not be null. Only the direct parent is looked at, so a renderer at
  // the top of the hierarchy gives null and callers have to allow for that.
  Transform* parent = renderer->transform()->parent();
  return parent != nullptr && engine::IsAlive(parent) ? parent->gameObject() : nullptr;
}

void Place(Transform* t, Vector3 position, Vector3 euler, Vector3 scale) {
  t->SetLocalPosition(position);
  t->SetLocalEulerAngles(euler);
  t->SetLocalScale(scale);
}

// Removing the controller matters as much as disabling: RestoreParts takes a remaining controller
// as the sign that there is an animation to restart.
void StopAnimator(Animator* animator) {
  animator->SetEnabled(false);
  animator->SetRuntimeAnimatorController(nullptr);
}

// Drops the sprite as well as switching the mask off, because RestoreParts switches on a mask that
// still has a sprite. HideAllParts only disables the mask, so that one can come back.
void ClearMask(SpriteMask* mask) {
  if (mask == nullptr) return;
  mask->sprite = nullptr;
  mask->SetEnabled(false);
}

}  // namespace

CharacterRig::CharacterRig() : variantText(core::kLookVariantFirst) {}

// There are just two looks: a text other than the first variant's, even a misspelt one, selects
// the second.
bool CharacterRig::VariantIsFirst() const { return variantText == core::kLookVariantFirst; }

// The numbers are figure pairs, which are also indexes into figureRenderers; the root at index 0
// is never tinted. SetTint recolours only 1, 2, 7 and 8, so parts 3 and 9 take a new tint when the
// figure is next applied.
bool CharacterRig::IsTintedFigurePart(int part) {
  return part == 1 || part == 2 || part == 3 || part == 7 || part == 8 || part == 9;
}

// Only stores the values; the renderers change when something is applied next, for instance
// through ReapplyOutfit. "North" is kept as "north", and an empty text means the first variant.
void CharacterRig::SetPartColour(std::string_view variant, Color newTint) {
  variantText = variant.empty() ? std::string(core::kLookVariantFirst) : engine::TextCase::ToLower(variant);
  tint = newTint;
  Debug::LogDebug(std::string(kRigSetPartColourText) + variantText + " " + ColourText(tint), this);
}

// Slots are numbered from 1. Both an unknown text and a known category without a place on the rig
// give no value, and callers then do nothing.
std::optional<int> CharacterRig::SlotOf(std::string_view category) {
  const std::optional<LookCategory> found = LookCatalog::FromText(category);
  if (!found) return std::nullopt;
  switch (*found) {
    case LookCategory::VariantSprite:
      return 1;
    case LookCategory::Figure:
      return 2;
    case LookCategory::AnimatedA:
      return 3;
    case LookCategory::AnimatedB:
      return 4;
    default:
      return std::nullopt;
  }
}

// What a key without an item does depends on the slot. Slots 1 and 2 keep what they show, slot 3
// keeps it unless the flag asks for clearing, and slot 4 is always cleared. An item marked
// hiddenOnRig counts as missing for slot 4.
void CharacterRig::ApplySlot(int slot, std::string_view key, bool clearSlot3WhenMissing) {
  switch (slot) {
    case 1:
      if (auto* item = LookCatalog::FindAs<core::VariantSpriteAsset>(LookCategory::VariantSprite, key))
        ApplyVariantSprite(item);
      break;
    case 2:
      if (auto* item = LookCatalog::FindAs<core::FigureAsset>(LookCategory::Figure, key)) ApplyFigure(item);
      break;
    case 3:
      if (auto* item = LookCatalog::FindAs<core::AnimatedItemAssetA>(LookCategory::AnimatedA, key))
        RebuildParts(item);
      else if (clearSlot3WhenMissing)
        ClearRebuiltSlot();
      break;
    case 4: {
      auto* item = LookCatalog::FindAs<core::AnimatedItemAssetB>(LookCategory::AnimatedB, key);
      if (item != nullptr && !item->hiddenOnRig)
        ApplyAnimatedSlot(item);
      else
        ClearAnimatedSlot();
      break;
    }
    default:
      break;
  }
}

// An empty key means "leave alone" for slots 1 and 2 but "take off" for slots 3 and 4. Dressing
// with "", "body_2", "" and "aura_ember" keeps the costume, looks up a new figure, clears layer A
// and looks up an item for layer B.
void CharacterRig::ApplyOutfit(std::string_view key1, std::string_view key2, std::string_view key3,
                               std::string_view key4) {
  Debug::LogDebug(std::string(kRigApplyOutfitText) + std::string(key1) + ", " + std::string(key2) + ", " +
                      std::string(key3) + ", " + std::string(key4),
                  this);
  // The keys are stored as given, before the lookups and even if one finds nothing, so
  // ReapplyOutfit tries the same keys again.
  outfitKey1 = key1;
  outfitKey2 = key2;
  outfitKey3 = key3;
  outfitKey4 = key4;
  if (!key1.empty()) ApplySlot(1, key1, false);
  if (!key2.empty()) ApplySlot(2, key2, false);
  if (key3.empty())
    ClearRebuiltSlot();
  else
    ApplySlot(3, key3, false);
  if (key4.empty())
    ClearAnimatedSlot();
  else
    ApplySlot(4, key4, false);
}

// Redraws the stored outfit with the current variant and tint, so changes made by SetPartColour or
// SetOutfitKey become visible.
void CharacterRig::ReapplyOutfit() {
  // Copies: ApplyOutfit assigns the keys it is given.
  const std::string k1 = outfitKey1, k2 = outfitKey2, k3 = outfitKey3, k4 = outfitKey4;
  ApplyOutfit(k1, k2, k3, k4);
}

// Dresses one slot without storing the key, so the next ReapplyOutfit goes back to the stored
// outfit. Use SetOutfitKey as well if the item is to stay.
void CharacterRig::ApplyItem(std::string_view itemKey, std::string_view category) {
  Debug::Log(std::string(kRigApplyItemText) + std::string(itemKey) + " (" + std::string(category) + ")", this);
  if (category.empty()) return;
  const std::optional<int> slot = SlotOf(engine::TextCase::ToLower(category));
  if (slot) ApplySlot(*slot, itemKey, false);
}

// The counterpart of ApplyItem: it stores the key and draws nothing. Slot numbers start at 1 and
// the array at 0, so slot 3 writes keys[2], which is outfitKey3.
void CharacterRig::SetOutfitKey(std::string_view category, std::string_view itemKey) {
  const std::optional<int> slot = SlotOf(engine::TextCase::ToLower(category));
  if (!slot) return;
  std::string* keys[] = {&outfitKey1, &outfitKey2, &outfitKey3, &outfitKey4};
  *keys[*slot - 1] = itemKey;
}

// Recolours at once, without a new outfit call. Parts without a sprite are passed over; they get
// the stored tint when a figure fills them.
void CharacterRig::SetTint(Color newTint) {
  tint = newTint;
  for (int part : {1, 2, 7, 8})
    if (SpriteRenderer* renderer = Live(figureRenderers[part]); renderer != nullptr && renderer->sprite)
      renderer->color = tint;
}

// A null part and a part without a sprite are treated alike: the old sprite is dropped and the
// renderer switched off, so nothing of the previous item stays visible.
void CharacterRig::ApplyFlatPart(SpriteRenderer* renderer, const core::SpritePart* part) {
  if (!engine::IsAlive(renderer)) return;
  if (part == nullptr || !part->sprite) {
    renderer->sprite = nullptr;
    renderer->SetEnabled(false);
    return;
  }
  renderer->sprite = part->sprite;
  Transform* t = renderer->transform();
  t->SetLocalPosition({part->position.x, part->position.y, 0.0f});
  t->SetLocalScale({part->scale.x, part->scale.y, 0.0f});
  renderer->SetEnabled(true);
}

// A renderer that is gone is skipped, so callers can pass an unfilled place without testing it.
void CharacterRig::ApplyLookPart(SpriteRenderer* renderer, const core::LookPart* part, Color colour) {
  if (!engine::IsAlive(renderer)) return;
  // The family's part step, and a part without a sprite is also switched off.
  LayeredDisplay::ApplyPart(engine::Ref<SpriteRenderer>(renderer), part, colour);
  renderer->SetEnabled(part != nullptr && part->sprite);
}

// Pair 1 goes to index 0, and so on. A pair missing from the set switches its renderer off,
// whereas a missing set leaves all of these renderers untouched.
void CharacterRig::ApplyPartSet(core::PartSetAsset* partSet) {
  if (!engine::IsAlive(partSet)) return;
  const bool first = VariantIsFirst();
  for (int pair = 1; pair <= kPartSetParts; ++pair)
    ApplyFlatPart(Live(partSetRenderers[pair - 1]), partSet->Part(pair, first));
}

void CharacterRig::ApplyVariantSprite(core::VariantSpriteAsset* item) {
  if (!engine::IsAlive(item)) {
    ClearFlatParts();
    return;
  }
  // Decided once, so that the item's own pairs all come from the same variant.
  const bool first = VariantIsFirst();
  if (item->partSet) ApplyPartSet(item->partSet.get());
  // The last four pairs dress the first four renderers, the others follow them.
  for (int pair = 17; pair <= kFlatParts; ++pair)
    ApplyFlatPart(Live(flatPartRenderers[pair - 17]), item->FlatPart(pair, first));
  // Pair 1 goes to index 4 and pair 16 to index 19, directly after indexes 0 to 3, which belong to
  // pairs 17 to 20.
  for (int pair = 1; pair <= 16; ++pair)
    ApplyFlatPart(Live(flatPartRenderers[pair + 3]), item->FlatPart(pair, first));
}

// Starts at renderer 5, index 4, so it clears the places of pairs 1 to 16. The first four
// renderers and those of the part set keep what they show.
void CharacterRig::ClearFlatParts() {
  for (int renderer = 5; renderer <= kFlatParts; ++renderer)
    ApplyFlatPart(Live(flatPartRenderers[renderer - 1]), nullptr);
}

// The root takes index 0 and is drawn white, so the tint never reaches it. A root asset without a
// part for the current variant switches the renderer off; a missing asset leaves it alone.
void CharacterRig::ApplyFigureRoot(core::FigureRootAsset* root) {
  if (!engine::IsAlive(root)) return;
  const std::optional<core::LookPart>& part = VariantIsFirst() ? root->partFirst : root->partSecond;
  ApplyLookPart(Live(figureRenderers[0]), part ? &*part : nullptr, Color::white());
}

// Unlike the flat parts, pair numbers are used as indexes without subtracting 1, because index 0
// is the root's. Pair 3 therefore goes to figureRenderers[3] and is tinted, while pair 4 stays
// white.
void CharacterRig::ApplyFigure(core::FigureAsset* item) {
  if (!engine::IsAlive(item)) {
    ClearFigure();
    return;
  }
  if (item->root) ApplyFigureRoot(item->root.get());
  const bool first = VariantIsFirst();
  for (int pair = 1; pair <= core::FigureAsset::kPairs; ++pair)
    ApplyLookPart(Live(figureRenderers[pair]), item->Part(pair, first),
                  IsTintedFigurePart(pair) ? tint : Color::white());
}

// Starts at 1, so the root's renderer is not cleared with the figure.
void CharacterRig::ClearFigure() {
  for (int part = 1; part < kFigureParts; ++part)
    ApplyLookPart(Live(figureRenderers[part]), nullptr, Color::white());
}

// An item without a mask sprite clears the mask, so the previous item's shape cannot go on
// clipping the new one.
void CharacterRig::ApplyMask(SpriteMask* mask, engine::Sprite* sprite, Vector3 position, Vector3 scale,
                             std::string_view sortingLayer) {
  if (mask == nullptr) return;
  if (!engine::IsAlive(sprite)) {
    ClearMask(mask);
    return;
  }
  mask->sprite = sprite;
  mask->transform()->SetLocalPosition(position);
  mask->transform()->SetLocalScale(scale);
  mask->SetEnabled(true);
  // Both ends of the range name the same sorting layer. This keeps layer A's mask from cutting
  // into layer B, and the other way round.
  mask->isCustomRangeActive = true;
  const int layer = engine::SortingLayer::NameToID(sortingLayer);
  mask->frontSortingLayerID = layer;
  mask->frontSortingOrder = kRigMaskFrontOrder;
  mask->backSortingLayerID = layer;
  mask->backSortingOrder = kRigMaskBackOrder;
}

// Puts a layer A item on in a fixed order: stop the old animation, set the still picture and
// placement, start the new animation if there is one, then set the mask and collect the renderers.
// The picture is set even for animated items, so a rig without an animator still shows something.
void CharacterRig::RebuildParts(core::AnimatedItemAssetA* item) {
  if (!engine::IsAlive(item)) {
    ClearRebuiltSlot();
    return;
  }
  if (SpriteRenderer* renderer = Live(layerARenderer)) {
    GameObject* parent = ParentObject(renderer);
    Debug::LogDebug(std::string(kRigRebuildText) + item->key + " animated=" + YesNo(item->animated) +
                        " controller=" + YesNo(static_cast<bool>(item->controller)) +
                        " parentActive=" + YesNo(parent == nullptr || parent->activeSelf()) +
                        " selfActive=" + YesNo(renderer->gameObject()->activeSelf()) +
                        " inHierarchy=" + YesNo(renderer->gameObject()->activeInHierarchy()),
                    this);
    Animator* animator = renderer->GetComponent<Animator>();
    Debug::LogDebug(std::string(kRigAnimatorFoundText) + YesNo(animator != nullptr), this);
    // The old animation has to stop before the sprite and placement are written, or it could
    // overwrite them with its own values.
    if (animator != nullptr) StopAnimator(animator);

    renderer->sprite = item->sprite;
    Place(renderer->transform(), item->rigPosition, item->rigRotation, item->rigScale);
    renderer->SetEnabled(true);

    if (animator != nullptr) {
      // The flag and the controller are both needed. If either is missing the animator stays
      // stopped, and the renderer keeps the sprite set above.
      if (item->animated && item->controller) {
        animator->SetRuntimeAnimatorController(item->controller.get());
        animator->SetEnabled(true);
        Debug::LogDebug(std::string(kRigAnimatorStateText) + "enabled=" + YesNo(animator->enabled()) +
                            " inHierarchy=" + YesNo(animator->gameObject()->activeInHierarchy()) +
                            " activeAndEnabled=" + YesNo(animator->isActiveAndEnabled()),
                        this);
        animator->Rebind();
        // The item's key doubles as the name of its state in the controller, so renaming one
        // without the other ends in the warning below.
        const int state = Animator::StringToHash(item->key);
        const bool hasState = animator->HasState(0, state);
        Debug::LogDebug(std::string(kRigHasStateText) + YesNo(hasState), this);
        if (hasState) {
          animator->Play(state, 0, 0.0f);
          // Steps the animator by a tiny amount right after Play, before the clip and state
          // details are read for the log.
          animator->Update(0.001f);
          const auto clips = animator->GetCurrentAnimatorClipInfo(0);
          const std::string clipName = !clips.empty() && clips.front().clip != nullptr
                                           ? clips.front().clip->name
                                           : std::string(kRigNoClipText);
          Debug::LogDebug(std::string(kRigPlayingText) + std::to_string(clips.size()) + " clips, state " +
                              std::to_string(animator->GetCurrentAnimatorStateInfo(0).shortNameHash) + ", " +
                              clipName,
                          this);
        } else {
          Debug::LogWarning(std::string(kRigMissingStateText) + item->key, this);
          // Without the item's state there is nothing to play, so the animator is switched off
          // again instead of running some other state of the controller.
          StopAnimator(animator);
        }
        // Rebinding and playing may have moved the renderer.
        Place(renderer->transform(), item->rigPosition, item->rigRotation, item->rigScale);
      } else {
        Debug::LogDebug(kRigNoControllerText, this);
      }
    }
  }

  ApplyMask(Live(layerAMask), item->maskSprite.get(), item->maskPosition, item->maskScale, kRigLayerASortingLayer);

  // Records the sprite renderers found from the parent down, not only layer A's own. The list is a
  // snapshot: renderers added later are missed until the next rebuild. Without a parent the
  // earlier list stays in place.
  if (SpriteRenderer* renderer = Live(layerARenderer)) {
    if (GameObject* parent = ParentObject(renderer)) {
      std::vector<engine::Ref<SpriteRenderer>> list;
      for (SpriteRenderer* found : parent->GetComponentsInChildren<SpriteRenderer>(true)) list.emplace_back(found);
      partRenderers = std::move(list);
    }
  }
}

// Works like RebuildParts for layer B, but an animated item's still sprite is not set and its
// state is not checked beforehand. The mask combines both placements: a mask at x 0.5 on an item
// at x 2 sits at 2.5, and a mask scale of 0.5 on an item scale of 2 gives 1.
void CharacterRig::ApplyAnimatedSlot(core::AnimatedItemAssetB* item) {
  if (!engine::IsAlive(item)) {
    ClearAnimatedSlot();
    return;
  }
  if (SpriteRenderer* renderer = Live(layerBRenderer)) {
    Place(renderer->transform(), item->rigPosition, item->rigRotation, item->rigScale);
    renderer->SetEnabled(true);
    Animator* animator = renderer->GetComponent<Animator>();
    if (animator != nullptr && item->animated && item->controller) {
      animator->SetRuntimeAnimatorController(item->controller.get());
      animator->SetEnabled(true);
      animator->Rebind();
      animator->Play(Animator::StringToHash(item->key), 0, 0.0f);
      animator->Update(0.0f);
    } else {
      // Stopped before the still sprite is set, so that a previous item's animation cannot replace
      // it.
      if (animator != nullptr) StopAnimator(animator);
      renderer->sprite = item->sprite;
    }
  }
  // Layer B's mask sits relative to the layer's placement.
  ApplyMask(Live(layerBMask), item->maskSprite.get(), item->maskPosition + item->rigPosition,
            Vector3::Scale(item->maskScale, item->rigScale), kRigLayerBSortingLayer);
}

// The animator is stopped first, so it cannot bring back the sprite that is removed next. The
// recorded renderer list is kept, so hiding and enabling still work on the other parts.
void CharacterRig::ClearRebuiltSlot() {
  if (SpriteRenderer* renderer = Live(layerARenderer)) {
    if (Animator* animator = renderer->GetComponent<Animator>()) StopAnimator(animator);
    renderer->sprite = nullptr;
    renderer->SetEnabled(false);
  }
  ClearMask(Live(layerAMask));
}

// Reached for an empty key, for a key without an item and for an item that is hidden on the rig.
void CharacterRig::ClearAnimatedSlot() {
  if (SpriteRenderer* renderer = Live(layerBRenderer)) {
    renderer->sprite = nullptr;
    renderer->SetEnabled(false);
  }
  ClearMask(Live(layerBMask));
}

// Switches on the recorded renderers that still exist, whatever their state was before hiding.
// Without a recorded list it does nothing.
void CharacterRig::EnableAllParts() {
  if (!partRenderers) return;
  for (const auto& renderer : *partRenderers)
    if (renderer) renderer->SetEnabled(true);
}

// Until layer A has been rebuilt under a parent there is no list, and then the mask and the
// animator are left alone too.
void CharacterRig::HideAllParts() {
  if (!partRenderers) return;
  for (const auto& renderer : *partRenderers)
    if (renderer) renderer->SetEnabled(false);
  // Only disabled: the sprite stays, and RestoreParts relies on it to decide whether the mask
  // returns.
  if (SpriteMask* mask = Live(layerAMask)) mask->SetEnabled(false);
  if (SpriteRenderer* renderer = Live(layerARenderer)) {
    GameObject* parent = ParentObject(renderer);
    Debug::LogDebug(std::string(kRigHideText) + "parentActive=" +
                        (parent == nullptr ? std::string(kRigNoValueText)
                                           : std::string(YesNo(parent->activeSelf()))) +
                        " selfActive=" + YesNo(renderer->gameObject()->activeSelf()),
                    this);
    if (Animator* animator = renderer->GetComponent<Animator>()) {
      Debug::LogDebug(std::string(kRigHideAnimatorText) + "enabled=" + YesNo(animator->enabled()) +
                          " controller=" + YesNo(animator->runtimeAnimatorController() != nullptr),
                      this);
      // This also removes the controller, so an animated item needs its asset again to move;
      // RestoreParts gets it as its argument.
      StopAnimator(animator);
    }
  }
}

// Activates layer A's object and its direct parent if either is off. An inactive object further up
// still keeps the layer out of the active hierarchy. The logged states are those from before the
// change.
void CharacterRig::EnsurePartActive() {
  SpriteRenderer* renderer = Live(layerARenderer);
  if (renderer == nullptr) return;
  GameObject* parent = ParentObject(renderer);
  GameObject* own = renderer->gameObject();
  Debug::LogDebug(std::string(kRigEnsureText) + "parent=" +
                      (parent == nullptr ? std::string(kRigNoValueText)
                                         : std::string(YesNo(parent->activeSelf()))) +
                      " self=" + YesNo(own->activeSelf()) + " inHierarchy=" + YesNo(own->activeInHierarchy()),
                  this);
  if (parent != nullptr && !parent->activeSelf()) {
    parent->SetActive(true);
    Debug::LogDebug(kRigActivateParentText, this);
  }
  if (!own->activeSelf()) {
    own->SetActive(true);
    Debug::LogDebug(kRigActivateObjectText, this);
  }
}

// Brings the parts back after hiding. The parent is activated first, so that an animation started
// afterwards is not held back by an inactive parent.
void CharacterRig::RestoreParts(core::AnimatedItemAssetA* item) {
  if (SpriteRenderer* renderer = Live(layerARenderer)) {
    GameObject* parent = ParentObject(renderer);
    if (parent != nullptr && !parent->activeSelf()) parent->SetActive(true);
  }
  // An animated item is rebuilt from its asset, because hiding took its controller away. Other
  // items, and null, go on to the plain switching on below.
  if (engine::IsAlive(item) && item->animated) {
    RebuildParts(item);
    return;
  }
  if (!partRenderers) return;
  EnableAllParts();
  // A mask without a sprite stays off, as ClearMask left it for an item that has none.
  if (SpriteMask* mask = Live(layerAMask); mask != nullptr && mask->sprite) mask->SetEnabled(true);
  if (SpriteRenderer* renderer = Live(layerARenderer)) {
    Animator* animator = renderer->GetComponent<Animator>();
    // After HideAllParts the controller is gone and this is skipped; it applies when the animator
    // still has one, and restarts its animation from the beginning.
    if (animator != nullptr && animator->runtimeAnimatorController() != nullptr) {
      animator->SetEnabled(true);
      animator->Rebind();
      animator->Play(0, 0, 0.0f);  // hash 0: the current state restarts
      animator->Update(0.0f);
    }
  }
}

}  // namespace tessivane::appearance
