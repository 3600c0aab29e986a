/*
 * Shows the player's affiliation and leads to its level popup, extra popup and the confirmed
 * request to leave. Refresh redraws from the store on Show and on each Changed event, with
 * separate layouts for members and others. Leaving runs through ShowDetail, AskConfirm and
 * Confirmed to one coroutine, which reports its outcome in a notice that hides itself after a
 * while. Clicks read the store again instead of relying on the last redraw.
 */
#include "tessivane/screens/lists/AffiliationPanel.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/platform/Debug.h"
#include "engine/platform/TextCase.h"
#include "engine/render/Sprite.h"
#include "tessivane/core/interface/RequestGuards.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/screens/lists/AffiliationCommon.h"
#include "tessivane/screens/lists/AffiliationProtocol.h"
#include "tessivane/screens/lists/AffiliationRecords.h"
#include "tessivane/screens/lists/AffiliationRules.h"
#include "tessivane/screens/lists/AffiliationTexts.h"

namespace tessivane::lists {

using namespace engine;

namespace {

void SetActive(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void SetButtonShown(const Ref<Button>& button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

void SetText(const Ref<RichText>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

void AffiliationPanel::Awake() {
  PanelBase::Awake();
  if (!popupHost) popupHost = core::PopupHost::FindFirst();
  if (levelButton) levelButton->onClick.AddListener(this, &AffiliationPanel::OpenLevelPopup);
  if (extraButton) extraButton->onClick.AddListener(this, &AffiliationPanel::OpenExtraPopup);
  if (detailButton) detailButton->onClick.AddListener(this, &AffiliationPanel::ShowDetail);
  if (closeButton) closeButton->onClick.AddListener(this, [this] { Close(); });
}

// The store is remembered so that the handler is later removed from the one it was added to,
// whatever Instance holds by then.
void AffiliationPanel::OnEnable() {
  subscribedStore_ = core::PlayerDataStore::Instance;
  if (subscribedStore_) subscribedStore_->Changed.Add(this, &AffiliationPanel::Refresh);
}

void AffiliationPanel::OnDisable() {
  if (subscribedStore_) subscribedStore_->Changed.Remove(this, &AffiliationPanel::Refresh);
  subscribedStore_.reset();
}

void AffiliationPanel::Show() {
  PanelBase::Show();
  SetActive(detailPanel, false);
  SetActive(confirmBox, false);
  Refresh();
}

// Leaves the detail panel and confirmation box alone, so a store change while the player is
// deciding does not close them. Show is what resets those.
void AffiliationPanel::Refresh() {
  const AffiliationState state = ReadAffiliationState();
  SetText(pointsLabel, std::to_string(state.points) + std::string(kAffiliationPointsSuffix));
  if (state.member()) {
    SetText(levelLabel, std::to_string(state.level));
    SetAffiliationSprite(emblemImage, state.kind);
    SetButtonShown(levelButton, true);
    SetButtonShown(detailButton, true);
    SetButtonShown(extraButton, true);
    SetLevelArt(state.level);
  } else {
    SetText(levelLabel, std::string(kAffiliationNoneLevelText));
    SetAffiliationSprite(emblemImage, kAffiliationDefaultEmblem);
    // A player without an affiliation has nothing to level or leave, so both buttons go; the extra
    // button stays for everyone.
    SetButtonShown(levelButton, false);
    SetButtonShown(detailButton, false);
    SetButtonShown(extraButton, true);
  }
}

// Picks one of two pictures and uses it for all level images. With a highest level of 10, level 9
// gets the low art and a clickable level button, level 10 the high art and a disabled one. If the
// sprite is missing, the error is logged and both images and button stay as they were.
void AffiliationPanel::SetLevelArt(int affiliationLevel) {
  const std::string_view name = affiliationLevel >= kAffiliationMaxLevel ? kAffiliationHighLevelArt
                                                                         : kAffiliationLowLevelArt;
  auto* sprite = Resources::LoadKeyed<Sprite>(kAffiliationEmblemFolder, name);
  if (sprite == nullptr) {
    Debug::LogError(std::string(kAffiliationArtMissingPrefix) + std::string(name), this);
    return;
  }
  for (const Ref<Image>& image : levelArtImages)
    if (image) image->SetSprite(sprite);
  if (levelButton) levelButton->SetInteractable(affiliationLevel < kAffiliationMaxLevel);
}

void AffiliationPanel::OpenLevelPopup() {
  if (!popupHost) return;
  popupHost->Open(ReadAffiliationState().level >= kAffiliationMaxLevel ? maxLevelPopupPrefab : levelPopupPrefab);
}

void AffiliationPanel::OpenExtraPopup() {
  // An unset extra prefab makes the button do nothing.
  if (popupHost && extraPopupPrefab) popupHost->Open(extraPopupPrefab);
}

void AffiliationPanel::ShowDetail() {
  SetActive(detailPanel, true);
  SetAffiliationSprite(detailEmblemImage, ReadAffiliationState().kind);
  if (!detailActionButton) return;
  // ShowDetail can run many times on the same button, so the old listener is dropped before the
  // new one is added.
  detailActionButton->onClick.RemoveAllListeners();
  detailActionButton->onClick.AddListener(this, &AffiliationPanel::AskConfirm);
}

void AffiliationPanel::AskConfirm() {
  SetText(confirmLabel, std::string(kAffiliationLeaveQuestionPrefix) +
                            TextCase::ToUpper(ReadAffiliationState().kind) +
                            std::string(kAffiliationLeaveQuestionSuffix));
  SetActive(confirmBox, true);
  if (confirmYesButton) {
    confirmYesButton->onClick.RemoveAllListeners();
    confirmYesButton->onClick.AddListener(this, &AffiliationPanel::Confirmed);
  }
  if (confirmNoButton) {
    confirmNoButton->onClick.RemoveAllListeners();
    // Declining closes the detail panel as well. Confirming closes just the box at first; the
    // detail panel stays open until the server has accepted, so after a refusal the player is
    // still there.
    confirmNoButton->onClick.AddListener(this, [this] {
      SetActive(confirmBox, false);
      SetActive(detailPanel, false);
    });
  }
}

void AffiliationPanel::Confirmed() {
  SetActive(confirmBox, false);
  if (requestInFlight_) return;
  StartCoroutine(AffiliationActionRequest());
}

// Each notice restarts the hiding timer. Without stopping the old routine, a notice shown one
// second after another would be hidden a second too early by the first one's timer. Without a
// label nothing is shown and no timer starts.
void AffiliationPanel::ShowNotice(const std::string& text) {
  if (!noticeLabel) return;
  noticeLabel->gameObject()->SetActive(true);
  noticeLabel->SetText(text);
  if (noticeRoutine) StopCoroutine(noticeRoutine);
  noticeRoutine = StartCoroutine(HideNoticeLater());
}

Task AffiliationPanel::HideNoticeLater() {
  co_await WaitForSeconds(kAffiliationNoticeSeconds);
  // Tested again after the wait, since the label may have been destroyed in the meantime.
  if (noticeLabel) noticeLabel->gameObject()->SetActive(false);
}

Task AffiliationPanel::AffiliationActionRequest() {
  const core::InFlightFlag inFlight(requestInFlight_);

  // Empties the label so that the notice of an earlier attempt is not taken for the outcome of
  // this one.
  SetText(noticeLabel, std::string());
  core::LoadingIndicatorHold loading;

  core::RequestPolicy policy = core::ScreenPolicy(kAffiliationActionLabel);
  policy.overlay = core::OverlayUse::None;  // held here, through the refreshes
  policy.checkReply = false;
  policy.guarded = true;
  // Lets a reply that reports no success come through as Succeeded, so the switch below sorts out
  // only transport and reading problems and the success field is tested afterwards.
  policy.requireSuccess = false;  // a refusal is worded here
  core::ServerRequest<AffiliationActionReply> request(protocol::kAffiliationActionPath, policy);
  Task send = request.Send();
  co_await std::move(send);

  switch (request.outcome()) {
    case core::RequestOutcome::Succeeded:
      break;
    case core::RequestOutcome::Unreadable:
      ShowNotice(std::string(kAffiliationUnreadableText));
      co_return;
    default:  // not sent (logged) or the transport failed (logged)
      ShowNotice(std::string(kAffiliationRequestFailedText));
      co_return;
  }
  // Guards the dereference below; a request that succeeded without a parsed reply is reported as
  // unreadable.
  if (!request.reply) {
    ShowNotice(std::string(kAffiliationUnreadableText));
    co_return;
  }
  const AffiliationActionReply& reply = *request.reply;
  if (!reply.success) {
    // The code is looked at before the message, so a player who is not a member gets the fixed
    // text even if the server sent its own wording. Other refusals show the server's message, or
    // the general text when it is empty.
    if (!reply.code.empty() && reply.code == protocol::kAffiliationNotMemberCode) {
      ShowNotice(std::string(kAffiliationNotMemberText));
    } else {
      ShowNotice(reply.message.empty() ? std::string(kAffiliationFailedText) : reply.message);
    }
    co_return;
  }

  // The notice and the closing of both boxes come before the refreshes, so the notice's hiding
  // time already runs while the stores are loading.
  ShowNotice(std::string(kAffiliationLeftText));
  SetActive(confirmBox, false);
  SetActive(detailPanel, false);
  // Refresh is not called directly here; the redraw is left to the Changed subscription. The popup
  // opens last, once the refreshes have been awaited and the overlay released.
  Task refresh = core::RefreshStores(policy.label);
  co_await std::move(refresh);
  loading.Release();
  if (popupHost) popupHost->Open(afterActionPopupPrefab);
}

}  // namespace tessivane::lists
