/*
 * Shows the current and next affiliation level and runs the confirmed level-up request. Refresh is
 * the central redraw, reached from Show, from the store's Changed event and from the end of the
 * request. It either draws the labels or, at the highest level, opens the other popup. The
 * requestInFlight_ flag both blocks a second request and holds back that hand-over while the
 * stores are being refreshed.
 */
#include "tessivane/screens/lists/AffiliationLevelPanel.h"

#include <string>

#include "engine/platform/TextCase.h"
#include "engine/platform/TextTools.h"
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

void SetText(const Ref<RichText>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// "{0}" and "{1}" of the confirmation question.
std::string LevelUpQuestion(int level, int cost) {
  return FillIndexed(kAffiliationLevelUpQuestion, {std::to_string(level), std::to_string(cost)});
}

}  // namespace

// Copies the cost rule into a map keyed by the level to be reached. The result is dereferenced
// unchecked, so AffiliationLevelCost must have a value for each level from 1 to the highest.
AffiliationLevelPanel::AffiliationLevelPanel() {
  for (int32_t level = 1; level <= kAffiliationMaxLevel; ++level) levelCosts[level] = *AffiliationLevelCost(level);
}

void AffiliationLevelPanel::Awake() {
  PanelBase::Awake();
  if (!popupHost) popupHost = core::PopupHost::FindFirst();
  if (closeButton) closeButton->onClick.AddListener(this, [this] { Close(); });
  if (upgradeButton) upgradeButton->onClick.AddListener(this, &AffiliationLevelPanel::AskConfirm);
}

// Keeps the store it subscribed to, so that OnDisable removes the handler from that same store
// even if Instance has changed since. With no store at this point there is no subscription, and
// redraws come only from direct calls.
void AffiliationLevelPanel::OnEnable() {
  subscribedStore_ = core::PlayerDataStore::Instance;
  if (subscribedStore_) subscribedStore_->Changed.Add(this, &AffiliationLevelPanel::Refresh);
}

void AffiliationLevelPanel::OnDisable() {
  if (subscribedStore_) subscribedStore_->Changed.Remove(this, &AffiliationLevelPanel::Refresh);
  subscribedStore_.reset();
}

void AffiliationLevelPanel::Show() {
  PanelBase::Show();
  if (confirmBox) confirmBox->SetActive(false);
  Refresh();
}

void AffiliationLevelPanel::HandOver() {
  if (popupHost) popupHost->Open(maxLevelPopupPrefab);
}

void AffiliationLevelPanel::Refresh() {
  const AffiliationState state = ReadAffiliationState();
  // Tested before any label is drawn, so the code below never asks for a level above the highest.
  // Show comes through here too, so opening the panel at the top level leads straight to the
  // popup.
  if (state.level >= kAffiliationMaxLevel) {
    if (!requestInFlight_) HandOver();
    return;
  }
  SetAffiliationSprite(emblemImage, state.kind);
  const std::string points = std::string(kAffiliationPointsSuffix);
  SetText(nameLabel, TextCase::ToUpper(state.kind) + std::string(kAffiliationNameSuffix));
  SetText(pointsLabel, std::to_string(state.points) + points);
  SetText(levelLabel, std::string(kAffiliationLevelPrefix) + std::to_string(state.level));
  SetText(nextLevelLabel, std::string(kAffiliationNextLevelPrefix) + std::to_string(state.level + 1));
  SetText(bonusLabel, FormatAffiliationBonus(state.kind, state.level));
  SetText(nextBonusLabel, FormatAffiliationBonus(state.kind, state.level + 1));

  // Costs are stored under the level they lead to: at level 3 the entry for 4 is read, and at
  // level 0 the entry for 1.
  const auto cost = levelCosts.find(state.level + 1);
  if (cost == levelCosts.end()) {
    SetText(costLabel, std::string(kAffiliationNoNextLevelText));
    if (upgradeButton) upgradeButton->gameObject()->SetActive(false);
    return;
  }
  SetText(costLabel, std::string(kAffiliationCostPrefix) + std::to_string(cost->second) + points);
  // Points equal to the cost are enough. The button is hidden, not greyed out, when they fall
  // short.
  if (upgradeButton) upgradeButton->gameObject()->SetActive(state.points >= cost->second);
}

// Reads the store again, so the question names the level and cost as they are at the click, not as
// last drawn. At the highest level no next cost exists and the method returns without a question.
void AffiliationLevelPanel::AskConfirm() {
  const int next = ReadAffiliationState().level + 1;
  const auto cost = levelCosts.find(next);
  if (cost == levelCosts.end()) return;
  SetText(confirmLabel, LevelUpQuestion(next, cost->second));
  if (confirmBox) confirmBox->SetActive(true);
  if (confirmYesButton) {
    // Old listeners go first, or each further question would add another call of Confirmed to one
    // click.
    confirmYesButton->onClick.RemoveAllListeners();
    confirmYesButton->onClick.AddListener(this, &AffiliationLevelPanel::Confirmed);
  }
  if (confirmNoButton) {
    confirmNoButton->onClick.RemoveAllListeners();
    confirmNoButton->onClick.AddListener(this, [this] {
      if (confirmBox) confirmBox->SetActive(false);
    });
  }
}

void AffiliationLevelPanel::Confirmed() {
  if (confirmBox) confirmBox->SetActive(false);
  if (requestInFlight_) return;
  StartCoroutine(AffiliationLevelUpRequest());
}

Task AffiliationLevelPanel::AffiliationLevelUpRequest() {
  const core::InFlightFlag inFlight(requestInFlight_);
  core::LoadingIndicatorHold loading;

  core::RequestPolicy policy = core::ScreenPolicy(kAffiliationLevelUpLabel);
  policy.overlay = core::OverlayUse::None;  // held here, through the refreshes
  policy.checkReply = false;
  policy.guarded = true;
  // With this off, a refusal reaches the code below as a reply whose message can be shown.
  policy.requireSuccess = false;  // a refusal is worded here
  policy.logTransportFailure = false;
  core::ServerRequest<AffiliationLevelUpReply> request(protocol::kAffiliationLevelUpPath, policy);
  Task send = request.Send();
  co_await std::move(send);

  switch (request.outcome()) {
    case core::RequestOutcome::Succeeded:
      break;
    case core::RequestOutcome::Unreadable:
      SetText(costLabel, std::string(kAffiliationUnreadableText));
      co_return;
    default:  // not sent (logged) or the transport failed
      SetText(costLabel, std::string(kAffiliationRequestFailedText));
      co_return;
  }
  // The server's own message wins when it has one; a missing reply or an empty message falls back
  // to the fixed text. The stores are not refreshed on this path.
  if (!request.reply || !request.reply->success) {
    const bool worded = request.reply && !request.reply->message.empty();
    SetText(costLabel, worded ? request.reply->message : std::string(kAffiliationFailedText));
    co_return;
  }

  Task refresh = core::RefreshStores(policy.label);
  co_await std::move(refresh);
  loading.Release();
  // Lowered by hand ahead of the guard's end: both refreshes are done, so a redraw may hand over
  // again.
  requestInFlight_ = false;
  // The level is read anew because the request may have changed it. Going from 9 to 10 hands over,
  // while going from 4 to 5 redraws with the cost of level 6.
  if (ReadAffiliationState().level >= kAffiliationMaxLevel) {
    HandOver();
  } else {
    Refresh();
  }
}

}  // namespace tessivane::lists
