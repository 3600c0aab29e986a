/*
 * Drives one player's profile from opening to destruction. Show wires the buttons, puts a loading
 * text in place and asks the list service for the card; OnCardLoaded then fills the labels, icons,
 * badge and flag and has ShowCharacter build the preview. The link and friend buttons send
 * requests of their own for the userId that Show stored, and their replies end in a popup. Without
 * a list service the reply handlers are called at once with null, so that case takes the same
 * failure path as a missing reply.
 */
#include "tessivane/screens/lists/PlayerProfileView.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/math/ColorUtility.h"
#include "engine/render/Sprite.h"
#include "tessivane/appearance/Constants.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/services/ListDataService.h"
#include "tessivane/core/services/RemoteImageLoader.h"
#include "tessivane/screens/lists/PlayerListProtocol.h"
#include "tessivane/screens/lists/PlayerListScreenTexts.h"
#include "tessivane/screens/lists/PlayerListTexts.h"

namespace tessivane::lists {

namespace {

// Not a length in seconds: the negative value leaves the time to the overlay's default.
constexpr float kDefaultMessageSeconds = -1.0f;

void SetText(const engine::Ref<engine::RichText>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// Ends with the view's own lifetime: a reply for a profile that closed meanwhile is dropped.
template <class Reply>
std::function<void(const Reply*)> Bound(PlayerProfileView* view, void (PlayerProfileView::*handler)(const Reply*)) {
  // The callback holds this handle and not the bare pointer, because only the handle can tell at
  // reply time that the view is gone.
  engine::Ref<PlayerProfileView> alive(view);
  return [alive, handler](const Reply* reply) {
    if (alive) (alive.get()->*handler)(reply);
  };
}

}  // namespace

void PlayerProfileView::Show(int32_t id) {
  // Stored before anything is sent, since ToggleLink and SendFriendAction read the id from here
  // and not from the card.
  userId = id;
  // A second Show replaces the listeners of the first.
  for (const auto& button : {friendButton, linkButton, closeButton})
    if (button) button->onClick.RemoveAllListeners();
  if (closeButton) closeButton->onClick.AddListener(this, &PlayerProfileView::Close);
  if (linkButton) linkButton->onClick.AddListener(this, &PlayerProfileView::ToggleLink);
  SetText(nameLabel, std::string(kProfileLoadingText));
  SetText(levelLabel, "");
  SetText(userIdLabel, "");
  // Requested by id alone, so the picture does not wait for the card and does not depend on its
  // success.
  if (core::RemoteImageLoader::Instance && picture) core::RemoteImageLoader::Instance->LoadImage(id, picture.get());
  if (core::ListDataService::Instance)
    core::ListDataService::Instance->FetchItemB(id, Bound(this, &PlayerProfileView::OnCardLoaded));
  else
    OnCardLoaded(nullptr);
  if (friendButton) friendButton->onClick.AddListener(this, &PlayerProfileView::SendFriendAction);
}

void PlayerProfileView::OnCardLoaded(const core::ListedPlayerRecord* card) {
  // A failed load only shows a popup. The view stays open, and the buttons still have the userId
  // they need.
  if (card == nullptr || !card->success) {
    core::AppOverlay::ShowMessage(FailureText(card != nullptr ? &card->message : nullptr, kProfileLoadFailedText),
                                  kDefaultMessageSeconds);
    return;
  }
  // Kept for OnLinkReply, which builds its popup from this name and takes only the outcome from
  // its own reply.
  displayName = card->name;
  SetText(nameLabel, card->name);
  SetText(levelLabel, std::to_string(card->level));
  SetText(userIdLabel, std::to_string(card->userId));
  // Icons and keys are paired by position, and missing keys at the end fall back to the default.
  // With two keys the first two images get their own icons and the third gets
  // kProfileDefaultIconKey. A key that is present but empty is not replaced; SetIcon then skips
  // that image.
  const engine::Ref<engine::Image> icons[3] = {firstIcon, secondIcon, thirdIcon};
  for (std::size_t i = 0; i < 3; ++i)
    SetIcon(icons[i].get(), i < card->iconKeys.size() ? card->iconKeys[i] : std::string(kProfileDefaultIconKey));
  // No badge named: the image keeps its sprite (and the resources log no refused key).
  if (!card->badgeKey.empty() && badgeImage)
    if (engine::Sprite* badge = engine::Resources::LoadKeyed<engine::Sprite>(appearance::kBadgeFolder,
                                                                             card->badgeKey))
      badgeImage->SetSprite(badge);
  // The two objects are set to opposite states, so a loaded card shows one of them and hides the
  // other.
  if (flagOnObject) flagOnObject->SetActive(card->flag);
  if (flagOffObject) flagOffObject->SetActive(!card->flag);
  ShowCharacter(*card);
}

// Changes the image only when a sprite was found; an empty or unknown key leaves the present
// sprite in place.
void PlayerProfileView::SetIcon(engine::Image* image, const std::string& key) {
  if (image == nullptr || key.empty()) return;
  if (engine::Sprite* sprite = engine::Resources::LoadKeyed<engine::Sprite>(kProfileIconFolder, key))
    image->SetSprite(sprite);
}

engine::Color PlayerProfileView::CardColour(const std::string& colourText) {
  if (colourText.empty()) return engine::Color(1, 1, 1, 1);
  engine::Color colour;
  if (!engine::ColorUtility::TryParseHtmlString(colourText, colour)) return engine::Color(0, 0, 0, 0);
  return colour;
}

// Builds a new preview for each card instead of changing the old one. The earlier clone is
// destroyed and the reference cleared first, so if the prefab yields no object, character is null
// and does not point at a destroyed rig.
void PlayerProfileView::ShowCharacter(const core::ListedPlayerRecord& card) {
  if (character) engine::Object::Destroy(character->gameObject());
  character = nullptr;
  engine::GameObject* clone = engine::Instantiate(characterPrefab, characterParent.get());
  if (clone == nullptr) return;
  engine::Transform* placed = clone->transform();
  // Position, scale and rotation are local to characterParent and replace whatever placement the
  // prefab carries.
  placed->SetLocalPosition({kProfileCharacterX, kProfileCharacterY, 0});
  placed->SetLocalScale({kProfileCharacterScale, kProfileCharacterScale, 1});
  placed->SetLocalRotation(engine::Quaternion::identity());
  character = clone->GetComponent<appearance::CharacterRig>();
  if (character) {
    // The view may point into card.colourKey, which is fine because card outlives its use in this
    // call.
    const std::string_view key = card.colourKey.empty() ? core::kLookVariantFirst
                                                        : std::string_view(card.colourKey);
    character->SetPartColour(key, CardColour(card.colourText));
    using Outfit = core::ListedPlayerOutfit;
    // The look's fields are passed in the order a, d, b, c, which is not alphabetical; keep it
    // when editing.
    character->ApplyOutfit(Outfit::KeyOf(card.look.a), Outfit::KeyOf(card.look.d), Outfit::KeyOf(card.look.b),
                           Outfit::KeyOf(card.look.c));
  }
  // Independent of the rig: a clone without a CharacterRig is still animated. HasState is asked
  // first, so an animator lacking the state on layer 0 is left as it is; otherwise the state
  // starts from its beginning.
  auto* animator = clone->GetComponent<engine::Animator>();
  const int state = engine::Animator::StringToHash(kProfileStateName);
  if (animator != nullptr && animator->HasState(0, state)) animator->Play(state, 0, 0.0f);
}

void PlayerProfileView::ToggleLink() {
  // Locked until the reply comes, so a second press cannot send another request while the first is
  // under way.
  if (linkButton) linkButton->SetInteractable(false);
  if (core::ListDataService::Instance)
    core::ListDataService::Instance->FetchItemC(userId, Bound(this, &PlayerProfileView::OnLinkReply));
  else
    OnLinkReply(nullptr);
}

void PlayerProfileView::OnLinkReply(const core::ListStatusReply* reply) {
  // Unlocked before the outcome is looked at, so the player can try again after a failure or a
  // missing reply too.
  if (linkButton) linkButton->SetInteractable(true);
  std::string text;
  if (reply != nullptr && reply->success) {
    // One request serves both directions, and the status code tells which one happened:
    // kLinkedStatusCode means linked, every other code of a successful reply is reported as
    // unlinked.
    text = reply->statusCode == kLinkedStatusCode
               ? std::string(kLinkedPrefixC) + displayName + std::string(kLinkedSuffixC)
               : std::string(kUnlinkedPrefixB) + displayName + std::string(kUnlinkedSuffixB);
  } else {
    text = LinkFailureText(reply);
  }
  core::AppOverlay::ShowMessage(text, kDefaultMessageSeconds);
}

void PlayerProfileView::SendFriendAction() {
  if (core::ListDataService::Instance)
    core::ListDataService::Instance->SendEntryActionC(userId, Bound(this, &PlayerProfileView::OnFriendReply));
  else
    OnFriendReply(nullptr);
}

void PlayerProfileView::OnFriendReply(const core::ListActionReply* reply) {
  if (reply != nullptr && reply->success) {
    core::AppOverlay::ShowMessage(kProfileFriendDoneText, kDefaultMessageSeconds);
    // Success ends the profile, while a failure below keeps it open with the button still wired
    // for another try.
    engine::Object::Destroy(gameObject());
    return;
  }
  core::AppOverlay::ShowMessage(FailureText(reply != nullptr ? &reply->message : nullptr, kProfileFriendFailedText),
                                kDefaultMessageSeconds);
}

// Replies still on their way after this are dropped by the check in Bound.
void PlayerProfileView::Close() { engine::Object::Destroy(gameObject()); }

void PlayerProfileView::OnDestroy() {
  for (const auto& button : {friendButton, linkButton, closeButton})
    if (button) button->onClick.RemoveAllListeners();
}

}  // namespace tessivane::lists
