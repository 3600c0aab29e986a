#pragma once
// OutfitSetPanel: one fixed set of four outfit parts. Two preview characters (one per look variant)
// wear the set, one look card per part shows it with the server's looks, and the set's description
// comes from a data asset and the server's item record. The status request decides between the owned
// view and the acquire button; acquiring asks for confirmation, then refreshes both stores.
//
// Choices where the design is silent:
// - The cards appear only when the status reply was read; a failed or unreadable status leaves
//   the panel without cards (and in its undecided view).
// - Each confirmation sends its own request (nothing keeps the player from confirming twice).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Coroutine.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Button.h"
#include "tessivane/core/interface/PanelBase.h"
#include "tessivane/screens/panels/OutfitRecords.h"

namespace tessivane::panels {

// The set's four parts (slots 1 to 4 of the rig) as the prefab names them; the server's set is the same.
inline constexpr std::string_view kOutfitSlot1Part = "costume_satin";
inline constexpr std::string_view kOutfitSlot2Part = "body_2";
inline constexpr std::string_view kOutfitSlot3Part = "companion_owl";
inline constexpr std::string_view kOutfitSlot4Part = "aura_mist";

class OutfitSetPanel : public core::PanelBase {
 public:
  engine::Prefab entryPrefab;
  engine::Ref<engine::Transform> entryParent;
  engine::Ref<engine::GameObject> descriptionObject;
  engine::Prefab characterPrefab;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Button> acquireButton;
  engine::Ref<engine::GameObject> ownedObject;
  engine::Ref<engine::GameObject> confirmDialog;
  engine::Ref<engine::Button> confirmYesButton;
  engine::Ref<engine::Button> confirmNoButton;
  std::vector<engine::Ref<engine::GameObject>> spawnedEntries;
  std::vector<engine::Ref<engine::GameObject>> spawnedCharacters;
  std::optional<std::vector<OutfitLook>> looks;
  std::optional<OutfitItem> setItem;
  std::string slot3Part{kOutfitSlot3Part};
  std::string slot1Part{kOutfitSlot1Part};
  std::string slot4Part{kOutfitSlot4Part};
  std::string slot2Part{kOutfitSlot2Part};
  std::array<engine::Vector3, 4> entryPositions{{{450, 250, 0}, {635, 250, 0}, {820, 250, 0}, {1005, 250, 0}}};

  void Start() override;
  void OnDestroy() override;

  void CloseThroughHost();
  void BuildPreviews();
  void SpawnEntry(int index, std::string_view kind, std::string_view key, std::string colourName);
  void SpawnAllEntries();
  void ShowDescription();
  void ShowOwned(bool owned);

  engine::Task LoadRoutine();
  engine::Task OutfitStatusRequest();
  engine::Task AcquireOutfitRequest();

 private:
  void OpenConfirm();
  void ConfirmYes();
  void ConfirmNo();
  engine::GameObject* SpawnPreview(engine::Vector3 position, const engine::Vector3* eulerAngles,
                                   std::string_view lookKey, engine::Color colour);
  bool statusRead_ = false;
  bool listening_ = false;
};

}  // namespace tessivane::panels
