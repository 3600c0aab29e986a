#pragma once
// PlayerProfileView: one player's profile in the player list screen's detail area. It fetches the
// player's card from the list service and shows the name, level, user id, three icons, a badge, a
// two-state flag and the character preview dressed from the card's look, with buttons to link the
// player, to remove the player from the list (the friend action) and to close the profile.
//
// Choices: a card without its icons shows the default icon in all three; a missing colour key dresses
// the preview in the fixed look variant.

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/Prefab.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tessivane/appearance/CharacterRig.h"
#include "tessivane/core/services/ListRecords.h"

namespace tessivane::lists {

class PlayerProfileView : public engine::MonoBehaviour {
 public:
  // Carries a CharacterRig and an Animator.
  engine::Prefab characterPrefab;
  engine::Ref<engine::Transform> characterParent;
  engine::Ref<appearance::CharacterRig> character;
  engine::Ref<engine::RichText> levelLabel;
  engine::Ref<engine::RichText> nameLabel;
  engine::Ref<engine::RichText> userIdLabel;
  engine::Ref<engine::Image> firstIcon;
  engine::Ref<engine::Image> secondIcon;
  engine::Ref<engine::Image> thirdIcon;
  engine::Ref<engine::Image> badgeImage;
  engine::Ref<engine::GameObject> flagOnObject;
  engine::Ref<engine::GameObject> flagOffObject;
  engine::Ref<engine::Image> picture;
  engine::Ref<engine::Button> friendButton;
  engine::Ref<engine::Button> linkButton;
  engine::Ref<engine::Button> closeButton;
  int32_t userId = 0;
  std::string displayName;

  void Show(int32_t userId);
  void OnCardLoaded(const core::ListedPlayerRecord* card);
  static void SetIcon(engine::Image* image, const std::string& key);
  void ShowCharacter(const core::ListedPlayerRecord& card);
  void ToggleLink();
  void OnLinkReply(const core::ListStatusReply* reply);
  void SendFriendAction();
  void OnFriendReply(const core::ListActionReply* reply);
  void Close();
  void OnDestroy() override;

  // The preview's tint: white for an empty text, else the text's colour (all channels 0 when it does
  // not parse).
  static engine::Color CardColour(const std::string& colourText);
};

}  // namespace tessivane::lists
