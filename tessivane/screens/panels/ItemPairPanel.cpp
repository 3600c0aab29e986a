/*
 * Turns server replies into the flags eligible, firstClaimed and secondClaimed, from which
 * UpdateView derives the marks and buttons. Start wires the buttons, loads the item assets and
 * asks for the status. A click on an item button stores its key in pendingKey and opens the
 * confirm box, and Yes hands that key to the claim coroutine. A successful claim replaces both
 * claim flags and asks the two data stores to fetch again.
 */
#include "tessivane/screens/panels/ItemPairPanel.h"

#include <string>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonNode.h"
#include "engine/platform/Debug.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/core/widgets/ItemDescriptionText.h"
#include "tessivane/screens/panels/ItemPairProtocol.h"
#include "tessivane/screens/panels/ItemPairTexts.h"

namespace tessivane::panels {

using namespace engine;

namespace {

constexpr std::string_view kItemPairQuestionPrefix = "Claim ";
constexpr std::string_view kItemPairQuestionSuffix = " now?";
constexpr std::string_view kItemPairStatusLabel = "Item pair status";
constexpr std::string_view kItemPairClaimLabel = "Item pair claim";
constexpr std::string_view kItemPairTransportPrefix = "request failed: ";
constexpr std::string_view kItemPairTransportMiddle = " at ";
constexpr std::string_view kItemPairNoRecordLog = "the reply holds no record";
constexpr std::string_view kItemPairMissingItemPrefix = "Item pair: no item asset at ";

// This and the helpers below accept unset references, so a scene may leave out a mark, button or
// picture without the callers testing for it.
void SetActive(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void SetMarkActive(const Ref<Component>& mark, bool active) {
  if (mark) mark->gameObject()->SetActive(active);
}

// Shown buttons are also made interactable: a claim in flight left them disabled.
void SetButtonOffered(const Ref<Button>& button, bool offered) {
  if (!button) return;
  button->gameObject()->SetActive(offered);
  if (offered) button->SetInteractable(true);
}

void SetButtonInteractable(const Ref<Button>& button, bool interactable) {
  if (button) button->SetInteractable(interactable);
}

core::ItemDescriptionText* DescriptionOf(const Ref<Image>& image) {
  return image ? image->GetComponent<core::ItemDescriptionText>() : nullptr;
}

// Shows the picture and passes null for the stats, because these arrive only with the status
// reply; ShowItemDetails then sets the description again with them.
void ShowItem(const Ref<core::InfoAsset>& item, const Ref<Image>& image) {
  if (!item || !image) return;
  image->SetSprite(item->icon);
  if (core::ItemDescriptionText* description = DescriptionOf(image)) description->SetItem(item, nullptr);
}

void PopupMessage(std::string_view text) { core::AppOverlay::ShowMessage(text, -1); }

}  // namespace

void ItemPairPanel::Start() {
  if (firstButton) firstButton->onClick.AddListener(this, [this] { AskConfirm(protocol::kItemPairFirstKey); });
  if (secondButton) secondButton->onClick.AddListener(this, [this] { AskConfirm(protocol::kItemPairSecondKey); });
  if (closeButton) closeButton->onClick.AddListener(this, [this] { Close(); });
  if (confirmYesButton)
    confirmYesButton->onClick.AddListener(this, [this] {
      // The box closes first, so one confirmation cannot be clicked twice.
      SetActive(confirmBox, false);
      if (!pendingKey) return;
      // The key is passed by value into the coroutine, so it stays valid there when pendingKey is
      // changed or reset during the request.
      StartCoroutine(ItemPairClaimRequest(*pendingKey));
    });
  if (confirmNoButton)
    confirmNoButton->onClick.AddListener(this, [this] {
      pendingKey.reset();
      SetActive(confirmBox, false);
    });
  SetActive(confirmBox, false);
  // Must come before the status request: ShowItemDetails passes firstItem and secondItem on to the
  // descriptions and needs them loaded.
  LoadItems();
  StartStatusRequest();
}

void ItemPairPanel::LoadItems() {
  // A missing asset is only a warning. Its picture stays as it was, and AskConfirm falls back to
  // the item's key as the name.
  firstItem = Resources::Load<core::InfoAsset>(kItemPairFirstItemPath);
  secondItem = Resources::Load<core::InfoAsset>(kItemPairSecondItemPath);
  if (!firstItem)
    Debug::LogWarning(std::string(kItemPairMissingItemPrefix) + std::string(kItemPairFirstItemPath), this);
  if (!secondItem)
    Debug::LogWarning(std::string(kItemPairMissingItemPrefix) + std::string(kItemPairSecondItemPath), this);
  ShowItem(firstItem, firstImage);
  ShowItem(secondItem, secondImage);
}

// Redraws everything from the three flags and sends nothing, so it can be called again at any
// time. The eligible flag switches only the marks; the buttons follow the claim flags. It also
// ends the disabled state that a claim puts on the buttons, since each offered button is made
// interactable again.
void ItemPairPanel::UpdateView() {
  SetMarkActive(firstEligibleMark, eligible);
  SetMarkActive(secondEligibleMark, eligible);
  SetMarkActive(firstIneligibleMark, !eligible);
  SetMarkActive(secondIneligibleMark, !eligible);
  SetButtonOffered(firstButton, !firstClaimed);
  SetActive(firstDoneMark, firstClaimed);
  // Three cases: with nothing claimed only the first button shows; with the first claimed only the
  // second button shows; with secondClaimed set the second button gives way to its done mark.
  if (secondClaimed) {
    SetButtonOffered(secondButton, false);
    SetActive(secondDoneMark, true);
  } else {
    SetActive(secondDoneMark, false);
    SetButtonOffered(secondButton, firstClaimed);
  }
}

// Parses the reply text a second time, as a tree, because the typed record has no field for the
// details. Without that member the descriptions keep what LoadItems gave them. A JsonError is
// logged and goes no further, so the caller still redraws the view with the new flags.
void ItemPairPanel::ShowItemDetails(const std::string& replyText) {
  try {
    const JsonNode root = JsonNode::Parse(replyText);
    const std::optional<JsonNode> details = root.Property(protocol::kItemPairDetailsMember);
    if (!details) return;
    const auto show = [&](std::string_view key, const Ref<Image>& image, const Ref<core::InfoAsset>& item) {
      const std::optional<core::ItemStatsRecord> record = (*details)[key].ToObject<core::ItemStatsRecord>();
      // The record is a local of this lambda, so the pointer given to SetItem is valid only until
      // the lambda returns.
      if (core::ItemDescriptionText* description = DescriptionOf(image))
        description->SetItem(item, record ? &*record : nullptr);
    };
    show(protocol::kItemPairFirstKey, firstImage, firstItem);
    show(protocol::kItemPairSecondKey, secondImage, secondItem);
  } catch (const JsonError& error) {
    Debug::LogWarning(std::string(kItemPairDetailsWarning) + error.what(), this);
  }
}

void ItemPairPanel::AskConfirm(std::string_view key) {
  // Overwrites an earlier pending key, so Yes acts on the item asked about last.
  pendingKey = std::string(key);
  // Any key other than the first one selects the second item. Without its asset the question shows
  // the raw key, as in "Claim pair_lantern now?".
  const Ref<core::InfoAsset>& item = key == protocol::kItemPairFirstKey ? firstItem : secondItem;
  const std::string name = item ? item->displayName : std::string(key);
  if (confirmLabel)
    confirmLabel->SetText(std::string(kItemPairQuestionPrefix) + name + std::string(kItemPairQuestionSuffix));
  SetActive(confirmBox, true);
}

void ItemPairPanel::StartStatusRequest() { StartCoroutine(ItemPairStatusRequest()); }

Task ItemPairPanel::ItemPairStatusRequest() {
  core::RequestPolicy policy = core::ScreenPolicy(kItemPairStatusLabel);
  // This request runs without the overlay, and its failures are reported by the switch below.
  policy.overlay = core::OverlayUse::None;
  policy.requireSuccess = false;       // the panel shows a refusal's message itself
  policy.logTransportFailure = false;  // logged here, with the address
  core::ServerRequest<ItemPairStatusReply> request(protocol::kItemPairStatusPath, std::move(policy));
  Task send = request.Send();
  co_await std::move(send);

  switch (request.outcome()) {
    case core::RequestOutcome::Succeeded:
      break;
    case core::RequestOutcome::TransportFailed:
      Debug::LogError(std::string(kItemPairStatusLabel) + ": " + std::string(kItemPairTransportPrefix) +
                          request.error() + std::string(kItemPairTransportMiddle) + request.url(),
                      this);
      PopupMessage(kItemPairConnectionText);
      co_return;
    default:  // not sent (logged) or the reply check is changing scene
      co_return;
  }
  if (!request.reply) {
    Debug::LogError(std::string(kItemPairStatusLabel) + ": " + std::string(kItemPairNoRecordLog), this);
    PopupMessage(core::kNoRecordMessage);
    co_return;
  }
  const ItemPairStatusReply& reply = *request.reply;
  Debug::Log(std::string(kItemPairStatusLabel) + ": first claimed " + (reply.firstClaimed ? "yes" : "no") +
                 ", second claimed " + (reply.secondClaimed ? "yes" : "no") + ", status " +
                 std::to_string(reply.status),
             this);
  // A refusal shows the server's message and leaves the flags and the view untouched.
  if (!reply.success) {
    PopupMessage(reply.message);
    co_return;
  }
  // Only status 1 makes the player eligible; 2 or any other number shows the ineligible marks.
  eligible = reply.status == protocol::kItemPairEligibleStatus;
  firstClaimed = reply.firstClaimed;
  secondClaimed = reply.secondClaimed;
  ShowItemDetails(request.replyText());
  UpdateView();
}

Task ItemPairPanel::ItemPairClaimRequest(std::string key) {
  // Both buttons are blocked, not just the clicked one, so no second claim can be started from
  // them while this one is out. Every exit below that stays in this scene must call UpdateView to
  // bring them back.
  SetButtonInteractable(firstButton, false);
  SetButtonInteractable(secondButton, false);

  core::RequestPolicy policy = core::ScreenPolicy(kItemPairClaimLabel);
  policy.overlay = core::OverlayUse::None;
  policy.requireSuccess = false;       // the panel shows a refusal's message itself
  policy.logTransportFailure = false;  // logged here, with the address
  core::ServerRequest<ItemPairClaimReply> request(protocol::kItemPairClaimPath, std::move(policy));
  request.AddField(protocol::kItemPairKeyField, key);
  Task send = request.Send();
  co_await std::move(send);

  switch (request.outcome()) {
    case core::RequestOutcome::Succeeded:
      break;
    case core::RequestOutcome::TransportFailed:
      Debug::LogError(std::string(kItemPairClaimLabel) + ": " + std::string(kItemPairTransportPrefix) +
                          request.error() + std::string(kItemPairTransportMiddle) + request.url(),
                      this);
      PopupMessage(kItemPairConnectionText);
      UpdateView();
      co_return;
    case core::RequestOutcome::CheckRefused:
      co_return;  // the buttons stay disabled: the scene is changing
    default:      // not sent (logged)
      UpdateView();
      co_return;
  }
  if (!request.reply) {
    Debug::LogError(std::string(kItemPairClaimLabel) + ": " + std::string(kItemPairNoRecordLog), this);
    PopupMessage(core::kNoRecordMessage);
    UpdateView();
    co_return;
  }
  const ItemPairClaimReply& reply = *request.reply;
  // The server's message is shown for a success and for a refusal alike; the flags change only on
  // success.
  PopupMessage(reply.message);
  if (reply.success) {
    firstClaimed = reply.firstClaimed;
    secondClaimed = reply.secondClaimed;
    // The claim may have changed the player's data, so both stores are told to fetch; nothing here
    // waits for the result.
    if (core::PlayerDataStore::Instance) core::PlayerDataStore::Instance->Fetch();
    if (core::DataStore2::Instance) core::DataStore2::Instance->Fetch();
  }
  // Cleared after an answered claim, so a later Yes needs a new question first.
  pendingKey.reset();
  UpdateView();
}

}  // namespace tessivane::panels
