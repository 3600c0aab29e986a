#pragma once
// The look assets of the seven item categories and the part records they hold, plus the plain item
// icon asset. Each class lists its fields once, in declared order, for the resource files
// (DataAssets.cpp registers the types; reference fields hold resource paths in the files).
//
// Choices the design leaves open:
// - Part records held "by reference" are optional values: none until set, made by the enable check
//   where the asset has one.
// - Of the twenty flat pairs of a variant sprite item, pairs 1 to 16 are SpritePart records and pairs
//   17 to 20 (the ones the rig draws on its first four flat renderers) RigSpritePart records.
// - The unnamed reference fields are kept as references to any asset (`extra`, `linkA`...).

#include <optional>
#include <string>

#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Sprite;
}

namespace tessivane::core {

struct LookPart {
  engine::Ref<engine::Sprite> sprite;
  engine::Vector3 position = engine::Vector3::zero();
  engine::Vector3 scale = engine::Vector3::one();
  engine::Vector3 rotation = engine::Vector3::zero();  // Euler angles, degrees
};

struct SpritePart {
  SpritePart() = default;
  explicit SpritePart(engine::Ref<engine::Sprite> partSprite) : sprite(partSprite) {}
  engine::Ref<engine::Sprite> sprite;
  engine::Vector2 position = engine::Vector2::zero();
  engine::Vector2 scale = engine::Vector2::one();
};

// A flat part with four more fields that nothing reads; the rig draws it as a SpritePart.
struct RigSpritePart : SpritePart {
  RigSpritePart() = default;
  explicit RigSpritePart(engine::Ref<engine::Sprite> partSprite) : SpritePart(partSprite) {}
  bool flag = false;
  engine::Ref<engine::Object> linkA;
  engine::Ref<engine::Object> linkB;
  engine::Ref<engine::Object> linkC;
};

// Base of the look assets of the seven item categories.
class LookAsset : public engine::ScriptableObject {
 public:
  ~LookAsset() override;
  std::string key;  // matched exactly against the item key looked up
  std::string displayName;
  std::string description;
};

// The three sprite categories share one layout; each has its own class so each loads from its own
// folder by type.
class SpriteItemAsset : public LookAsset {
 public:
  engine::Ref<engine::Sprite> sprite;
  engine::Vector3 scale = engine::Vector3::one();
  float rotationZ = 0.0f;
  engine::Vector2 position = engine::Vector2::zero();
};
class SpriteItemAsset1 : public SpriteItemAsset {};
class SpriteItemAsset2 : public SpriteItemAsset {};
class SpriteItemAsset3 : public SpriteItemAsset {};

// Nine pairs of flat parts (first variant, then second) that a variant sprite item adds to the rig.
class PartSetAsset : public engine::ScriptableObject {
 public:
  static constexpr int kPairs = 9;
  PartSetAsset();
  std::string text;
  std::optional<SpritePart> part1First, part1Second, part2First, part2Second, part3First, part3Second, part4First,
      part4Second, part5First, part5Second, part6First, part6Second, part7First, part7Second, part8First,
      part8Second, part9First, part9Second;

  // Pair 1 to kPairs; null outside or when the part is none.
  const SpritePart* Part(int pair, bool first) const;
  // The enable check: every missing part becomes a new empty one, and a zero scale becomes one.
  void OnEnable() override;
};

class VariantSpriteAsset : public LookAsset {
 public:
  static constexpr int kFlatPairs = 20;
  engine::Ref<engine::Sprite> spriteFirst;
  engine::Ref<engine::Sprite> spriteSecond;
  std::string nameFirst;
  std::string descriptionFirst;
  std::string nameSecond;
  std::string descriptionSecond;
  engine::Vector3 scaleFirst = engine::Vector3::one();
  float rotationZFirst = 0.0f;
  engine::Vector2 positionFirst = engine::Vector2::zero();
  engine::Vector3 scaleSecond = engine::Vector3::one();
  float rotationZSecond = 0.0f;
  engine::Vector2 positionSecond = engine::Vector2::zero();
  engine::Ref<PartSetAsset> partSet;
  std::optional<SpritePart> flat1First, flat1Second, flat2First, flat2Second, flat3First, flat3Second, flat4First,
      flat4Second, flat5First, flat5Second, flat6First, flat6Second, flat7First, flat7Second, flat8First,
      flat8Second, flat9First, flat9Second, flat10First, flat10Second, flat11First, flat11Second, flat12First,
      flat12Second, flat13First, flat13Second, flat14First, flat14Second, flat15First, flat15Second, flat16First,
      flat16Second;
  std::optional<RigSpritePart> flat17First, flat17Second, flat18First, flat18Second, flat19First, flat19Second,
      flat20First, flat20Second;

  // The name or description of the variant that `variantText` selects (LookVariant.h): the first
  // when it equals the fixed variant text after lower-casing, else the second.
  const std::string& GetName(std::string_view variantText) const;
  const std::string& GetDescription(std::string_view variantText) const;
  const std::string& GetNameForVariant(bool first) const { return first ? nameFirst : nameSecond; }

  // Flat pair 1 to kFlatPairs; null outside or when the part is none.
  const SpritePart* FlatPart(int pair, bool first) const;
  // The enable check over the flat pairs (as PartSetAsset's).
  void OnEnable() override;
};

class AnimatedItemAssetA : public LookAsset {
 public:
  engine::Vector3 scale = engine::Vector3::one();
  engine::Vector3 rotation = engine::Vector3::zero();
  engine::Vector2 position = engine::Vector2::zero();
  engine::Ref<engine::Sprite> sprite;
  engine::Ref<engine::Sprite> maskSprite;
  engine::Vector3 maskPosition = engine::Vector3::zero();
  engine::Vector3 maskScale = engine::Vector3::one();
  bool animated = false;
  engine::Ref<engine::RuntimeAnimatorController> controller;
  engine::Ref<engine::Object> extra;
  engine::Vector3 rigPosition = engine::Vector3::zero();
  engine::Vector3 rigRotation = engine::Vector3::zero();  // Euler angles, degrees
  engine::Vector3 rigScale = engine::Vector3::one();
  // 0 to 3 choose one of the battle's four attack states; 4 is none.
  int attackKind = 4;
};

class AnimatedItemAssetB : public LookAsset {
 public:
  engine::Vector3 scale = engine::Vector3::one();
  float rotationZ = 0.0f;
  engine::Vector2 position = engine::Vector2::zero();
  // The rig clears its fourth slot instead of drawing the item.
  bool hiddenOnRig = false;
  engine::Ref<engine::Sprite> sprite;
  engine::Ref<engine::Sprite> maskSprite;
  engine::Vector3 maskPosition = engine::Vector3::zero();
  engine::Vector3 maskScale = engine::Vector3::one();
  engine::Vector3 rigPosition = engine::Vector3::zero();
  engine::Vector3 rigRotation = engine::Vector3::zero();  // Euler angles, degrees
  engine::Vector3 rigScale = engine::Vector3::one();
  bool animated = false;
  engine::Ref<engine::RuntimeAnimatorController> controller;
  engine::Ref<engine::Object> extra;
};

class FigureRootAsset : public engine::ScriptableObject {
 public:
  ~FigureRootAsset() override;
  engine::Ref<engine::Object> extra;
  std::optional<LookPart> partSecond;
  std::optional<LookPart> partFirst;
};

class FigureAsset : public LookAsset {
 public:
  static constexpr int kPairs = 12;
  engine::Ref<FigureRootAsset> root;
  std::optional<LookPart> pair1First, pair1Second, pair2First, pair2Second, pair3First, pair3Second, pair4First,
      pair4Second, pair5First, pair5Second, pair6First, pair6Second, pair7First, pair7Second, pair8First,
      pair8Second, pair9First, pair9Second, pair10First, pair10Second, pair11First, pair11Second, pair12First,
      pair12Second;

  // Pair 1 to kPairs; null outside or when the part is none.
  const LookPart* Part(int pair, bool first) const;
};

// The icon and colour of a plain item (loaded by a fixed path prefix plus the item key).
class ItemIconAsset : public engine::ScriptableObject {
 public:
  ItemIconAsset();
  ~ItemIconAsset() override;
  engine::Ref<engine::Object> extra;
  engine::Ref<engine::Sprite> sprite;
  std::string colourText;  // an HTML colour text

  // colourText read as an HTML colour; opaque white when it cannot be read.
  engine::Color GetColour() const;
};

}  // namespace tessivane::core
