/*
 * Takes the player from picking an affiliation kind to the server request that joins it. Select
 * stores the kind and redraws the details, AskConfirm words its question from the stored kind, and
 * Confirmed starts the request coroutine unless one is already running. Kinds are turned into
 * numbers that start at 1, with 0 for an unknown text, so array lookups subtract one.
 */
#include "tessivane/screens/lists/AffiliationChoicePanel.h"

#include <string>

#include "engine/platform/Debug.h"
#include "engine/platform/TextCase.h"
#include "tessivane/core/interface/RequestGuards.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/screens/lists/AffiliationCommon.h"
#include "tessivane/screens/lists/AffiliationProtocol.h"
#include "tessivane/screens/lists/AffiliationRules.h"
#include "tessivane/screens/lists/AffiliationTexts.h"

namespace tessivane::lists {

using namespace engine;

namespace {

void SetActive(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void AffiliationChoicePanel::Awake() {
  PanelBase::Awake();
  if (!popupHost) popupHost = core::PopupHost::FindFirst();
  const Ref<Button>* buttons[] = {&kindButton1, &kindButton2, &kindButton3, &kindButton4, &kindButton5};
  // The loop runs over the kinds table but indexes the five buttons, so the table may hold at most
  // five kinds. Each listener captures its own copy of the kind, because the local text ends with
  // its loop pass.
  for (std::size_t i = 0; i < kAffiliationKinds.size(); ++i) {
    const std::string kind(kAffiliationKinds[i]);
    if (*buttons[i]) (*buttons[i])->onClick.AddListener(this, [this, kind] { Select(kind); });
  }
  if (chooseButton) chooseButton->onClick.AddListener(this, &AffiliationChoicePanel::AskConfirm);
}

void AffiliationChoicePanel::Show() {
  PanelBase::Show();
  SetActive(introPage, true);
  SetActive(choicePage, false);
  SetActive(detailPanel, false);
  SetActive(confirmBox, false);
  for (const Ref<GameObject>* highlight :
       {&kindHighlight1, &kindHighlight2, &kindHighlight3, &kindHighlight4, &kindHighlight5})
    SetActive(*highlight, false);
}

void AffiliationChoicePanel::ShowChoices() {
  SetActive(introPage, false);
  SetActive(choicePage, true);
}

void AffiliationChoicePanel::Select(const std::string& kind) {
  selectedKind = kind;
  const Ref<GameObject>* highlights[] = {&kindHighlight1, &kindHighlight2, &kindHighlight3, &kindHighlight4,
                                         &kindHighlight5};
  for (const Ref<GameObject>* highlight : highlights) SetActive(*highlight, false);
  SetActive(detailPanel, false);
  // Kind number 3 lights highlights[2], which is kindHighlight3. An unknown kind gives 0 and
  // lights nothing, which also keeps the index from becoming -1.
  if (const int number = AffiliationKindNumber(kind); number != 0) SetActive(*highlights[number - 1], true);
  SetActive(detailPanel, true);
  if (nameLabel) nameLabel->SetText(TextCase::ToUpper(kind));
  if (descriptionLabel) descriptionLabel->SetText(Describe(kind));
}

std::string AffiliationChoicePanel::Describe(const std::string& kind) {
  const int number = AffiliationKindNumber(kind);
  return number == 0 ? std::string() : std::string(kAffiliationDescriptions[number - 1]);
}

void AffiliationChoicePanel::AskConfirm() {
  // Covers both a panel where nothing was picked yet and a stored empty text; the question is
  // never asked without a kind.
  if (!selectedKind || selectedKind->empty()) return;
  if (confirmLabel)
    confirmLabel->SetText(std::string(kAffiliationJoinQuestionPrefix) + TextCase::ToUpper(*selectedKind) +
                          std::string(kAffiliationJoinQuestionSuffix));
  SetActive(confirmBox, true);
  if (confirmYesButton) {
    // AskConfirm adds a listener each time it runs. Without the removal, asking twice would make
    // one click call Confirmed twice.
    confirmYesButton->onClick.RemoveAllListeners();
    confirmYesButton->onClick.AddListener(this, &AffiliationChoicePanel::Confirmed);
  }
  if (confirmNoButton) {
    confirmNoButton->onClick.RemoveAllListeners();
    confirmNoButton->onClick.AddListener(this, [this] { SetActive(confirmBox, false); });
  }
}

void AffiliationChoicePanel::Confirmed() {
  SetActive(confirmBox, false);
  // The box is closed before this test, so a second confirmation during a running request closes
  // the box and sends nothing.
  if (requestInFlight_) return;
  StartCoroutine(AffiliationChoiceRequest());
}

Task AffiliationChoicePanel::AffiliationChoiceRequest() {
  // Ties the flag that Confirmed tests to this coroutine's lifetime, so the early return below
  // needs no reset of its own.
  const core::InFlightFlag inFlight(requestInFlight_);
  // The kind as it was confirmed, whatever is selected while the request is in flight.
  const std::string kind = selectedKind.value_or(std::string());

  // Held through the refreshes; released however the routine ends.
  core::LoadingIndicatorHold loading;
  core::RequestPolicy policy = core::ScreenPolicy(kAffiliationChoiceLabel);
  policy.overlay = core::OverlayUse::None;  // held here
  policy.checkReply = false;
  policy.logAddress = false;
  // The follow-up popup shows the store as the server now has it, so the reply itself is not read.
  core::ServerRequest<core::PlainText> request(protocol::kAffiliationChoicePath, std::move(policy));
  request.AddField(protocol::kAffiliationKindField, kind);
  Task send = request.Send();
  co_await std::move(send);
  if (!request.succeeded()) co_return;  // logged

  // The label is read from the request's policy because the local policy was moved into the
  // request above.
  Task refresh = core::RefreshStores(request.policy.label);
  co_await std::move(refresh);
  // The popup must wait for the refreshes, since it draws from the store. The overlay is let go
  // just before it opens instead of at the coroutine's end.
  loading.Release();
  if (popupHost) popupHost->Open(afterChoicePopupPrefab);
}

}  // namespace tessivane::lists
