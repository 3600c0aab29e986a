#pragma once
// PlayerProfileScreen: the local player's profile popup: name, id, level and progress, the rank badge
// of the player's status title, the special-flag objects, the affiliation prompt, a dressed and
// animated copy of the player's character, and seven battle statistics asked of the server on every
// show. Everything but the statistics is read from the player-data store once per show.
//
// Choices where the design is silent:
// - Without a player-data store the labels keep their prefab texts (an error in the log) and the
//   character is made undressed.
// - A look colour that does not parse dresses the character in white.
// - Showing the screen again replaces its character rather than leaving the previous one behind.
// - A statistics reply that cannot be read is logged and changes no label.

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/Coroutine.h"
#include "engine/scene/Prefab.h"
#include "engine/text/RichText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tessivane/appearance/CharacterRig.h"
#include "tessivane/core/interface/PanelBase.h"
#include "tessivane/screens/panels/ProfileRecords.h"

namespace tessivane::panels {

class PlayerProfileScreen : public core::PanelBase {
 public:
  engine::Ref<engine::RichText> nameLabel;
  engine::Ref<engine::RichText> idLabel;
  engine::Ref<engine::RichText> levelLabel;
  engine::Ref<engine::Image> badgeImage;
  engine::Prefab characterPrefab;
  engine::Ref<engine::GameObject> character;
  engine::Ref<appearance::CharacterRig> characterRig;
  engine::Ref<engine::GameObject> affiliationPrompt;
  engine::Ref<engine::GameObject> specialOnObject;
  engine::Ref<engine::GameObject> specialOffObject;
  engine::Ref<engine::RichText> expLabel;
  engine::Ref<engine::Slider> expBar;
  engine::Ref<engine::RichText> countLabel1;
  engine::Ref<engine::RichText> countLabel2;
  engine::Ref<engine::RichText> countLabel3;
  engine::Ref<engine::RichText> rateLabel1;
  engine::Ref<engine::RichText> rateLabel2;
  engine::Ref<engine::RichText> rateLabel3;
  engine::Ref<engine::RichText> rateLabel4;
  engine::Vector2 characterPosition{-2.2f, -2.3f};
  engine::Vector3 characterScale{0.9f, 0.9f, 1.0f};

  void Show() override;
  void Close() override;

  void FillProfile();
  void ShowBadge();
  void SpawnCharacter();
  void ApplyStats(const ProfileStats& stats);
  // For scene wiring.
  void ShowSpecialFlag(int value);
  void UpdateAffiliationPrompt(const std::string& affiliation);
  void RaiseSortingOrders();

  engine::Task ProfileStatsRequest();

  // The badge name for a status title of the player-data store.
  static std::string_view BadgeForTitle(std::string_view title);
  // The progress bar's value: progress over the level's need, unclamped; 0 when nothing is needed.
  static float ExpBarValue(int32_t progress, int32_t progressMax);
  // Whether the affiliation prompt shows for this level, stage and affiliation.
  static bool MayChooseAffiliation(int32_t level, int32_t stage, const std::string& affiliation);

  ENGINE_MESSAGES(PlayerProfileScreen, core::PanelBase, ENGINE_MESSAGE(FillProfile), ENGINE_MESSAGE(ShowBadge),
                  ENGINE_MESSAGE(SpawnCharacter), ENGINE_MESSAGE(RaiseSortingOrders))
};

}  // namespace tessivane::panels
