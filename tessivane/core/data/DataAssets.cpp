// The data assets' operations, their record mappings for the resource files, and their resource types.
// NOTE: the types are registered here, beside the classes' key functions: the library is static, and
// any use of these classes links this file and so the registration.

#include <array>
#include <string>

#include "engine/assets/AssetFields.h"
#include "engine/assets/RecordAssets.h"
#include "engine/math/ColorUtility.h"
#include "engine/render/Sprite.h"
#include "tessivane/core/data/DataTexts.h"
#include "tessivane/core/data/GameDataAssets.h"
#include "tessivane/core/data/InfoAsset.h"
#include "tessivane/core/data/LookAssets.h"
#include "tessivane/core/data/LookVariant.h"

namespace tessivane::core {

// These lists name the members that a resource record maps for each type, so a member added to a
// class needs its name here too. The derived form builds on the named base: SpriteItemAsset1 to 3
// add nothing to SpriteItemAsset, which itself adds to the key, displayName and description of
// LookAsset.
ENGINE_JSON_RECORD(LookPart, sprite, position, scale, rotation)
ENGINE_JSON_RECORD(SpritePart, sprite, position, scale)
ENGINE_JSON_RECORD_DERIVED(RigSpritePart, SpritePart, flag, linkA, linkB, linkC)
ENGINE_JSON_RECORD(LookAsset, key, displayName, description)
ENGINE_JSON_RECORD_DERIVED(SpriteItemAsset, LookAsset, sprite, scale, rotationZ, position)
ENGINE_JSON_RECORD_DERIVED(SpriteItemAsset1, SpriteItemAsset)
ENGINE_JSON_RECORD_DERIVED(SpriteItemAsset2, SpriteItemAsset)
ENGINE_JSON_RECORD_DERIVED(SpriteItemAsset3, SpriteItemAsset)
ENGINE_JSON_RECORD(PartSetAsset, text, part1First, part1Second, part2First, part2Second, part3First, part3Second,
                   part4First, part4Second, part5First, part5Second, part6First, part6Second, part7First,
                   part7Second, part8First, part8Second, part9First, part9Second)
ENGINE_JSON_RECORD_DERIVED(VariantSpriteAsset, LookAsset, spriteFirst, spriteSecond, nameFirst, descriptionFirst,
                           nameSecond, descriptionSecond, scaleFirst, rotationZFirst, positionFirst, scaleSecond,
                           rotationZSecond, positionSecond, partSet, flat1First, flat1Second, flat2First,
                           flat2Second, flat3First, flat3Second, flat4First, flat4Second, flat5First, flat5Second,
                           flat6First, flat6Second, flat7First, flat7Second, flat8First, flat8Second, flat9First,
                           flat9Second, flat10First, flat10Second, flat11First, flat11Second, flat12First,
                           flat12Second, flat13First, flat13Second, flat14First, flat14Second, flat15First,
                           flat15Second, flat16First, flat16Second, flat17First, flat17Second, flat18First,
                           flat18Second, flat19First, flat19Second, flat20First, flat20Second)
ENGINE_JSON_RECORD_DERIVED(AnimatedItemAssetA, LookAsset, scale, rotation, position, sprite, maskSprite,
                           maskPosition, maskScale, animated, controller, extra, rigPosition, rigRotation, rigScale,
                           attackKind)
ENGINE_JSON_RECORD_DERIVED(AnimatedItemAssetB, LookAsset, scale, rotationZ, position, hiddenOnRig, sprite,
                           maskSprite, maskPosition, maskScale, rigPosition, rigRotation, rigScale, animated,
                           controller, extra)
ENGINE_JSON_RECORD(FigureRootAsset, extra, partSecond, partFirst)
ENGINE_JSON_RECORD_DERIVED(FigureAsset, LookAsset, root, pair1First, pair1Second, pair2First, pair2Second,
                           pair3First, pair3Second, pair4First, pair4Second, pair5First, pair5Second, pair6First,
                           pair6Second, pair7First, pair7Second, pair8First, pair8Second, pair9First, pair9Second,
                           pair10First, pair10Second, pair11First, pair11Second, pair12First, pair12Second)
ENGINE_JSON_RECORD(ItemIconAsset, extra, sprite, colourText)
ENGINE_JSON_RECORD(ClipEntry, clip, target, relative, position1, position2, position3)
ENGINE_JSON_RECORD(InfoAsset, key, displayName, description, icon, extra, numberA)
ENGINE_JSON_RECORD(KeyedDataAsset, key, displayName, description, background, sceneName)
ENGINE_JSON_RECORD(PlacementRecord, position, rotation, scale)
ENGINE_JSON_RECORD(AssetReferencePair, first, second)
ENGINE_JSON_RECORD(BattleAsset, portrait, extra, prefab, animatorController, placementSlot0, placementSlot1,
                   placementSlot2, strikePoint0, strikePoint1, strikePoint2, pairs)
ENGINE_JSON_RECORD(NumberTableAsset, number1, number2, number3, number4, number5, number6, number7, number8,
                   number9, number10, number11, number12, number13, number14, number15, number16, number17,
                   number18, number19)

namespace {

using engine::Vector2;

using SpritePairs = std::array<std::array<std::optional<SpritePart> VariantSpriteAsset::*, 2>, 16>;
// Row n - 1 holds pair n, with the First member in column 0 and the Second in column 1. FlatPart
// relies on that order, and a swapped row would still compile, since the members all have one
// type.
constexpr SpritePairs kFlatSpritePairs = {{
    {&VariantSpriteAsset::flat1First, &VariantSpriteAsset::flat1Second},
    {&VariantSpriteAsset::flat2First, &VariantSpriteAsset::flat2Second},
    {&VariantSpriteAsset::flat3First, &VariantSpriteAsset::flat3Second},
    {&VariantSpriteAsset::flat4First, &VariantSpriteAsset::flat4Second},
    {&VariantSpriteAsset::flat5First, &VariantSpriteAsset::flat5Second},
    {&VariantSpriteAsset::flat6First, &VariantSpriteAsset::flat6Second},
    {&VariantSpriteAsset::flat7First, &VariantSpriteAsset::flat7Second},
    {&VariantSpriteAsset::flat8First, &VariantSpriteAsset::flat8Second},
    {&VariantSpriteAsset::flat9First, &VariantSpriteAsset::flat9Second},
    {&VariantSpriteAsset::flat10First, &VariantSpriteAsset::flat10Second},
    {&VariantSpriteAsset::flat11First, &VariantSpriteAsset::flat11Second},
    {&VariantSpriteAsset::flat12First, &VariantSpriteAsset::flat12Second},
    {&VariantSpriteAsset::flat13First, &VariantSpriteAsset::flat13Second},
    {&VariantSpriteAsset::flat14First, &VariantSpriteAsset::flat14Second},
    {&VariantSpriteAsset::flat15First, &VariantSpriteAsset::flat15Second},
    {&VariantSpriteAsset::flat16First, &VariantSpriteAsset::flat16Second},
}};
using RigPairs = std::array<std::array<std::optional<RigSpritePart> VariantSpriteAsset::*, 2>, 4>;
// Pairs 17 to 20 hold RigSpritePart, whose member pointers have another type, so they need their
// own table. Row 0 is pair 17.
constexpr RigPairs kFlatRigPairs = {{
    {&VariantSpriteAsset::flat17First, &VariantSpriteAsset::flat17Second},
    {&VariantSpriteAsset::flat18First, &VariantSpriteAsset::flat18Second},
    {&VariantSpriteAsset::flat19First, &VariantSpriteAsset::flat19Second},
    {&VariantSpriteAsset::flat20First, &VariantSpriteAsset::flat20Second},
}};
using PartSetPairs = std::array<std::array<std::optional<SpritePart> PartSetAsset::*, 2>, PartSetAsset::kPairs>;
// The row count comes from PartSetAsset::kPairs. If that constant grows without new rows here, the
// extra entries are null member pointers, which NormaliseParts would then apply to the asset;
// surplus rows don't compile.
constexpr PartSetPairs kPartSetPairs = {{
    {&PartSetAsset::part1First, &PartSetAsset::part1Second},
    {&PartSetAsset::part2First, &PartSetAsset::part2Second},
    {&PartSetAsset::part3First, &PartSetAsset::part3Second},
    {&PartSetAsset::part4First, &PartSetAsset::part4Second},
    {&PartSetAsset::part5First, &PartSetAsset::part5Second},
    {&PartSetAsset::part6First, &PartSetAsset::part6Second},
    {&PartSetAsset::part7First, &PartSetAsset::part7Second},
    {&PartSetAsset::part8First, &PartSetAsset::part8Second},
    {&PartSetAsset::part9First, &PartSetAsset::part9Second},
}};
using FigurePairs = std::array<std::array<std::optional<LookPart> FigureAsset::*, 2>, FigureAsset::kPairs>;
// Serves FigureAsset::Part alone. It isn't run through NormaliseParts here, so a pair missing from
// a figure's record stays missing.
constexpr FigurePairs kFigurePairs = {{
    {&FigureAsset::pair1First, &FigureAsset::pair1Second},
    {&FigureAsset::pair2First, &FigureAsset::pair2Second},
    {&FigureAsset::pair3First, &FigureAsset::pair3Second},
    {&FigureAsset::pair4First, &FigureAsset::pair4Second},
    {&FigureAsset::pair5First, &FigureAsset::pair5Second},
    {&FigureAsset::pair6First, &FigureAsset::pair6Second},
    {&FigureAsset::pair7First, &FigureAsset::pair7Second},
    {&FigureAsset::pair8First, &FigureAsset::pair8Second},
    {&FigureAsset::pair9First, &FigureAsset::pair9Second},
    {&FigureAsset::pair10First, &FigureAsset::pair10Second},
    {&FigureAsset::pair11First, &FigureAsset::pair11Second},
    {&FigureAsset::pair12First, &FigureAsset::pair12Second},
}};

// The enable check of one part field: a missing record becomes an empty one, and a zero scale (by
// the engine's vector equality) becomes one.
template <class Part>
void NormalisePart(std::optional<Part>& part) {
  // Must come before the scale test, which reads through the optional and needs a record to be
  // there.
  if (!part) part.emplace(engine::Ref<engine::Sprite>());
  // Only a scale that is zero on both axes is replaced: (0, 0) becomes (1, 1), while (0, 2) stays
  // as it is.
  if (part->scale == Vector2::zero()) part->scale = Vector2::one();
}

// The table's type is a parameter, so one loop serves the sprite, rig and part set tables although
// their member pointers differ.
template <class Asset, class Table>
void NormaliseParts(Asset& asset, const Table& table) {
  for (const auto& pair : table)
    for (auto member : pair) NormalisePart(asset.*member);
}

// The pointer leads into the asset's own optional. It is valid only while the asset lives and that
// record isn't reset, so callers shouldn't keep it for longer.
template <class Part>
const Part* Get(const std::optional<Part>& part) {
  return part ? &*part : nullptr;
}

}  // namespace

LookAsset::~LookAsset() = default;

// Starts with the default text, so the field is filled even before a record is applied.
PartSetAsset::PartSetAsset() : text(kPartSetDefaultText) {}

// Pairs count from 1. Pair 3 with first false reads row 2, column 1, which is part3Second; a
// number outside 1 to kPairs gives null before the table is touched.
const SpritePart* PartSetAsset::Part(int pair, bool first) const {
  if (pair < 1 || pair > kPairs) return nullptr;
  return Get(this->*kPartSetPairs[static_cast<std::size_t>(pair - 1)][first ? 0 : 1]);
}

// Afterwards both sides of each pair hold a record, so Part returns null just for a pair number
// out of range, unless a record is reset later.
void PartSetAsset::OnEnable() { NormaliseParts(*this, kPartSetPairs); }

// Returns a reference, so a caller that needs the text for longer than the asset lives must copy
// it.
const std::string& VariantSpriteAsset::GetName(std::string_view variantText) const {
  return LookVariant::Pick(variantText, nameFirst, nameSecond);
}

const std::string& VariantSpriteAsset::GetDescription(std::string_view variantText) const {
  return LookVariant::Pick(variantText, descriptionFirst, descriptionSecond);
}

// One numbering spans both tables. Pair 18 with first false goes to rig row 1, column 1, which is
// flat18Second; numbers below 1 or above kFlatPairs give null.
const SpritePart* VariantSpriteAsset::FlatPart(int pair, bool first) const {
  const std::size_t side = first ? 0 : 1;
  if (pair >= 1 && pair <= 16) return Get(this->*kFlatSpritePairs[static_cast<std::size_t>(pair - 1)][side]);
  // The rig record is returned as a pointer to its SpritePart base, so its flag and links are not
  // visible through the result. The rig table has four rows, so kFlatPairs can't go above 20
  // without more of them.
  if (pair >= 17 && pair <= kFlatPairs) return Get(this->*kFlatRigPairs[static_cast<std::size_t>(pair - 17)][side]);
  return nullptr;
}

// Both tables are needed to cover the flat pairs. The parts of the partSet asset are not handled
// here, as that asset fills them in its own OnEnable.
void VariantSpriteAsset::OnEnable() {
  NormaliseParts(*this, kFlatSpritePairs);
  NormaliseParts(*this, kFlatRigPairs);
}

FigureRootAsset::~FigureRootAsset() = default;

// Null has two meanings here: a pair number outside 1 to kPairs, or a part that the figure doesn't
// have. Callers must check the result even for a valid number.
const LookPart* FigureAsset::Part(int pair, bool first) const {
  if (pair < 1 || pair > kPairs) return nullptr;
  return Get(this->*kFigurePairs[static_cast<std::size_t>(pair - 1)][first ? 0 : 1]);
}

// The default stands until another colour text is set; GetColour parses the text on each call, so
// a change shows at the next one.
ItemIconAsset::ItemIconAsset() : colourText(kItemIconDefaultColour) {}
ItemIconAsset::~ItemIconAsset() = default;

engine::Color ItemIconAsset::GetColour() const {
  engine::Color colour;
  if (engine::ColorUtility::TryParseHtmlString(colourText, colour)) return colour;
  // A text that can't be parsed, such as a misspelt colour, gives white, and whatever the failed
  // parse left in the local colour is discarded.
  return engine::Color::white();
}

ClipEntry::~ClipEntry() = default;

// Kinds 2 and 3 have positions of their own; every other number, 0 and negative ones included,
// falls back to position1, so no kind is an error.
engine::Vector2 ClipEntry::PositionFor(int kind) const {
  if (kind == 2) return position2;
  if (kind == 3) return position3;
  return position1;
}
// Defined here, where Sprite.h is included, because the class's header only forward declares
// Sprite.
InfoAsset::~InfoAsset() = default;

// Gives sceneName a default, so an asset whose record names no scene doesn't start with an empty
// one.
KeyedDataAsset::KeyedDataAsset() : sceneName(kKeyedDataDefaultScene) {}
KeyedDataAsset::~KeyedDataAsset() = default;
BattleAsset::~BattleAsset() = default;
NumberTableAsset::~NumberTableAsset() = default;

namespace {

// The constant exists for its initialiser: the lambda runs once during static initialisation and
// registers the types before main uses them. Nothing reads the value, and removing it would drop
// the registrations.
const bool kRegistered = [] {
  using engine::RegisterRecordAsset;
  // The name is a separate text, so renaming a class doesn't change what it is registered under.
  // The shared bases LookAsset and SpriteItemAsset are not registered, just the concrete types; a
  // new asset type needs a line here besides its field list above.
  RegisterRecordAsset<SpriteItemAsset1>("SpriteItemAsset1");
  RegisterRecordAsset<SpriteItemAsset2>("SpriteItemAsset2");
  RegisterRecordAsset<SpriteItemAsset3>("SpriteItemAsset3");
  RegisterRecordAsset<VariantSpriteAsset>("VariantSpriteAsset");
  RegisterRecordAsset<AnimatedItemAssetA>("AnimatedItemAssetA");
  RegisterRecordAsset<AnimatedItemAssetB>("AnimatedItemAssetB");
  RegisterRecordAsset<FigureAsset>("FigureAsset");
  RegisterRecordAsset<FigureRootAsset>("FigureRootAsset");
  RegisterRecordAsset<PartSetAsset>("PartSetAsset");
  RegisterRecordAsset<ItemIconAsset>("ItemIconAsset");
  RegisterRecordAsset<ClipEntry>("ClipEntry");
  RegisterRecordAsset<InfoAsset>("InfoAsset");
  RegisterRecordAsset<KeyedDataAsset>("KeyedDataAsset");
  RegisterRecordAsset<BattleAsset>("BattleAsset");
  RegisterRecordAsset<NumberTableAsset>("NumberTableAsset");
  // The result only gives the constant something to hold; it doesn't report whether the
  // registrations worked.
  return true;
}();

}  // namespace

}  // namespace tessivane::core
