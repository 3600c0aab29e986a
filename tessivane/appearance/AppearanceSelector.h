#pragma once
// AppearanceSelector: previous/next arrows over a list of names (the preview's look variant) and over
// a level 0 to 4 (which of five figure items the preview wears). The selection panel hands it the
// preview rig.
//
// Edge cases:
// - Start wires the arrows and loads the assets, once.
// - An empty names list is logged and chooses the empty name (the rig then draws the first variant);
//   an index outside the list, however it was set, is clamped before use.

#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "tessivane/appearance/CharacterRig.h"
#include "tessivane/core/data/LookAssets.h"

namespace tessivane::appearance {

class AppearanceSelector : public engine::MonoBehaviour {
 public:
  static constexpr int kMaxLevel = 4;

  engine::Ref<engine::Button> prevNameButton;
  engine::Ref<engine::Button> nextNameButton;
  engine::Ref<engine::RichText> nameLabel;
  engine::Ref<engine::Button> prevLevelButton;
  engine::Ref<engine::Button> nextLevelButton;
  engine::Ref<engine::RichText> levelLabel;
  engine::Ref<CharacterRig> rig;
  std::vector<std::string> names;
  int nameIndex = 0;
  int level = 0;
  std::vector<engine::Ref<core::FigureAsset>> figureAssets;
  engine::Ref<core::VariantSpriteAsset> variantAsset;

  AppearanceSelector();

  void Start() override { WireButtons(); }
  // Adds the arrows' listeners and loads the variant sprite and the five figure assets.
  void WireButtons();

  void PreviousName();
  void NextName();
  void PreviousLevel();
  void NextLevel();
  // Shows the selection on the labels and arrows and dresses the preview when there is one.
  void ApplySelection();
  void SetRig(CharacterRig* newRig);

  // The chosen name (empty when there are no names).
  std::string SelectedName() const;
  int Level() const { return level; }
  // The figure item key of the current level: levels 0 to 4 wear figure items 1 to 5.
  std::string FigureKey() const;

 private:
  int ClampedIndex() const;
};

}  // namespace tessivane::appearance
