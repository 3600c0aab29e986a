#pragma once
// SelectionPanel: the screen on which a signed-in player creates the game character: a name (typed into
// a NameInput), an appearance variant and level (AppearanceSelector), a colour (TintSwatchPicker, which
// reports it through SetSelectedName) and two kinds (PairPicker), shown live on a preview character.
// The name can be checked on the server; Create sends everything and, once the server made the
// character, refreshes both stores and loads the next scene. Both replies are plain text in which a
// marker text is looked for.
//
// Edge cases:
// - The preview plays its idle state only when its animator's controller has it, so a preview without
//   animations stays in its pose without a warning.
// - Without an appearance selector Create logs an error and sends nothing (there is no part or level
//   to send); without a kind picker no kinds are chosen.
// - A missing server configuration counts as a transport failure (the configuration logs it).
// - The loading overlay a request showed is hidden however its routine ends.

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "engine/scene/Prefab.h"
#include "tessivane/screens/shared/SelectionPanelBase.h"

namespace tessivane::appearance {
class AppearanceSelector;
class CharacterRig;
class PairPicker;
class TintSwatchPicker;
}  // namespace tessivane::appearance

namespace tessivane::lists {

class NameInput;

// What the creation request sends, besides the session.
struct CreationForm {
  std::string name;
  std::string part;
  std::string levelKey;
  std::string firstKind;
  std::string secondKind;
  std::string colour;
  int flag = 0;
};

class SelectionPanel : public SelectionPanelBase {
 public:
  engine::Ref<NameInput> nameInput;
  engine::Ref<appearance::AppearanceSelector> appearanceSelector;
  engine::Ref<appearance::PairPicker> kindPicker;
  engine::Ref<appearance::TintSwatchPicker> colourPicker;
  engine::Prefab characterPrefab;  // the preview character (a CharacterRig and an Animator)
  std::string nextSceneName;
  std::string selectedColour;
  bool nameAvailable = false;
  std::string checkedName;
  // The spawned preview and its rig (none until Start, or when spawning failed).
  engine::Ref<engine::GameObject> preview;
  engine::Ref<appearance::CharacterRig> previewRig;

  SelectionPanel();

  void Start() override { SpawnPreview(); }

  // Keeps `name` (a colour's HTML text) as the chosen colour and logs it.
  void SetSelectedName(std::string_view name) override;
  // Validates the inputs and starts the creation request, or shows why not.
  void Create();
  // Starts the name check with the trimmed name; an empty name does nothing.
  void CheckName(std::string_view name);

  void SpawnPreview();
  engine::Task NameCheckRoutine(std::string name);
  engine::Task CreationRoutine(CreationForm form);
  // After a successful creation: waits, refreshes both stores, loads nextSceneName.
  engine::Task FinishRoutine(float delay);
};

}  // namespace tessivane::lists
