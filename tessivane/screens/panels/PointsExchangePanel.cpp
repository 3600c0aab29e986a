/*
 * Shows the player's affiliation points and gem balance and runs the exchange of one for the
 * other. Awake wires the buttons, and from there control moves from Select to AskConfirm to the
 * Yes button, which starts ExchangeRequest. selectedIndex ties these steps together: it chooses
 * the highlight, the wording of the question and the number sent. Refresh redraws both labels from
 * the player-data store, on Show, on the store's Changed event and after a successful exchange.
 */
#include "tessivane/screens/panels/PointsExchangePanel.h"

#include <string>
#include <string_view>
#include <utility>

#include "engine/platform/Debug.h"
#include "tessivane/core/interface/RequestGuards.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/screens/lists/AffiliationCommon.h"
#include "tessivane/screens/lists/AffiliationTexts.h"
#include "tessivane/screens/panels/Constants.h"
#include "tessivane/screens/panels/PointsExchangeProtocol.h"

namespace tessivane::panels {

using namespace engine;

namespace {

// The leading space parts it from the number: a balance of 350 shows as "350 gems".
constexpr std::string_view kExchangeBalanceSuffix = " gems";
// The question is prefix + text P + middle + text Q + suffix; P and Q per exchange index.
constexpr std::string_view kExchangeQuestionPrefix = "Exchange ";
constexpr std::string_view kExchangeQuestionMiddle = " affiliation points for ";
constexpr std::string_view kExchangeQuestionSuffix = " gems?";
// These amounts appear only in the question. The request carries the index alone, so an edit here
// changes the wording and not what is sent.
constexpr std::string_view kExchangeText1 = "100";
constexpr std::string_view kExchangeText2 = "200";
constexpr std::string_view kExchangeText3 = "220";
constexpr std::string_view kExchangeText4 = "500";
constexpr std::string_view kExchangeText5 = "575";
constexpr std::string_view kExchangeText6 = "1000";
constexpr std::string_view kExchangeText7 = "1200";
constexpr std::string_view kExchangeText8 = "2000";
constexpr std::string_view kExchangeText9 = "2500";
constexpr std::string_view kExchangeRequestLabel = "Points exchange";
constexpr std::string_view kExchangeRefreshLogPrefix = "Points exchange shows ";
constexpr std::string_view kExchangeRefreshLogMiddle = " and ";
constexpr std::string_view kExchangeNoStoreLog = "Points exchange: no player-data store to show";
constexpr std::string_view kExchangeDoneLog = "Points exchange: done";

// An unset reference is skipped, here and in SetText, so a panel with some pieces unassigned still
// runs.
void SetActive(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void SetText(const Ref<RichText>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

std::string PointsExchangePanel::Question(int index) {
  struct Texts {
    std::string_view p, q;
  };
  // Index 0 uses the same text on both sides, which is why nine texts serve five rows. Index 2
  // gives "Exchange 500 affiliation points for 575 gems?".
  static constexpr Texts kTexts[] = {{kExchangeText1, kExchangeText1},
                                     {kExchangeText2, kExchangeText3},
                                     {kExchangeText4, kExchangeText5},
                                     {kExchangeText6, kExchangeText7},
                                     {kExchangeText8, kExchangeText9}};
  // The range test comes before the array access. Any other index, such as -1, takes two empty
  // views and still yields a sentence, without amounts.
  const Texts texts = index >= 0 && index < 5 ? kTexts[index] : Texts{};
  return std::string(kExchangeQuestionPrefix) + std::string(texts.p) + std::string(kExchangeQuestionMiddle) +
         std::string(texts.q) + std::string(kExchangeQuestionSuffix);
}

void PointsExchangePanel::Awake() {
  PanelBase::Awake();
  if (askButton) askButton->onClick.AddListener(this, &PointsExchangePanel::AskConfirm);
  if (closeButton) closeButton->onClick.AddListener(this, [this] { Close(); });
  if (confirmYesButton)
    confirmYesButton->onClick.AddListener(this, [this] {
      // The box stays open while the request runs, so Yes can be pressed again; the flag turns
      // that press into nothing.
      if (!requestInFlight_) StartCoroutine(ExchangeRequest());
    });
  if (confirmNoButton) confirmNoButton->onClick.AddListener(this, [this] { SetActive(confirmBox, false); });
  for (std::size_t i = 0; i < optionButtons.size(); ++i) {
    // Captured by value, so each listener keeps its own number after the loop has moved on and
    // ended.
    const int index = static_cast<int>(i);
    if (optionButtons[i]) optionButtons[i]->onClick.AddListener(this, [this, index] { Select(index); });
  }
}

void PointsExchangePanel::OnEnable() {
  // The store is remembered so that OnDisable removes the listener from the one it was added to,
  // even if Instance has changed meanwhile.
  subscribedStore_ = core::PlayerDataStore::Instance;
  if (subscribedStore_) subscribedStore_->Changed.Add(this, &PointsExchangePanel::Refresh);
}

void PointsExchangePanel::OnDisable() {
  if (subscribedStore_) subscribedStore_->Changed.Remove(this, &PointsExchangePanel::Refresh);
  subscribedStore_.reset();
}

void PointsExchangePanel::Show() {
  PanelBase::Show();
  // Clears what an earlier visit left behind: an open box, a chosen option and its highlight.
  SetActive(confirmBox, false);
  Unselect();
  Refresh();
}

void PointsExchangePanel::Unselect() {
  // -1 stands for no selection and is the value AskConfirm tests; the ask button is hidden along
  // with it.
  selectedIndex = -1;
  if (askButton) askButton->gameObject()->SetActive(false);
  for (const Ref<GameObject>& highlight : optionHighlights) SetActive(highlight, false);
}

void PointsExchangePanel::Refresh() {
  // Reads the current Instance and not subscribedStore_, so a call does not depend on the
  // subscription made in OnEnable.
  const core::PlayerDataStore* store = core::PlayerDataStore::Instance.get();
  if (store == nullptr) {
    Debug::LogError(kExchangeNoStoreLog, this);
    return;
  }
  SetText(pointsLabel, std::to_string(store->statD) + std::string(lists::kAffiliationPointsSuffix));
  SetText(balanceLabel, std::to_string(store->statB) + std::string(kExchangeBalanceSuffix));
  // The log reads the texts back from the labels, so it records what is displayed; an unset label
  // adds nothing.
  Debug::Log(std::string(kExchangeRefreshLogPrefix) + (pointsLabel ? pointsLabel->text() : std::string()) +
                 std::string(kExchangeRefreshLogMiddle) + (balanceLabel ? balanceLabel->text() : std::string()),
             this);
}

void PointsExchangePanel::Select(int index) {
  selectedIndex = index;
  // Turns on the matching highlight and turns off the rest in one pass, so a previous choice needs
  // no separate clearing.
  for (std::size_t j = 0; j < optionHighlights.size(); ++j)
    SetActive(optionHighlights[j], static_cast<int>(j) == index);
  if (askButton) askButton->gameObject()->SetActive(true);
}

void PointsExchangePanel::AskConfirm() {
  if (selectedIndex == -1) return;
  // Writing the question anew each time also replaces an error text that a failed exchange left in
  // the same label.
  SetText(confirmLabel, Question(selectedIndex));
  SetActive(confirmBox, true);
}

Task PointsExchangePanel::ExchangeRequest() {
  // Lives in the coroutine's frame, so it lasts across the awaits and ends on every co_return
  // below. The Yes listener tests the same flag.
  const core::InFlightFlag inFlight(requestInFlight_);
  // Held through the refreshes; released however the routine ends.
  core::LoadingIndicatorHold loading;

  core::RequestPolicy policy = core::ScreenPolicy(kExchangeRequestLabel);
  policy.overlay = core::OverlayUse::None;  // held here, through the refreshes
  policy.checkReply = false;
  policy.guarded = true;
  policy.requireSuccess = false;  // a refusal's message goes to the box
  core::ServerRequest<ExchangeReply> request(protocol::kExchangePath, policy);
  // Zero-based, as in Question: the third option sends 2.
  request.AddField(protocol::kExchangeOptionField, selectedIndex);
  Task send = request.Send();
  co_await std::move(send);

  // Succeeded does not yet mean the exchange was accepted, since requireSuccess is off; a refusal
  // is handled after the switch. The failure paths return with the box open and the selection
  // kept, so Yes can try again.
  switch (request.outcome()) {
    case core::RequestOutcome::Succeeded:
      break;
    case core::RequestOutcome::Unreadable:  // logged
      SetText(confirmLabel, std::string(lists::kAffiliationUnreadableText));
      co_return;
    default:  // not sent or the transport failed (both logged)
      SetText(confirmLabel, std::string(kPanelConnectionFailureText));
      co_return;
  }
  if (!request.reply || !request.reply->success) {
    // The server's own message wins; an empty one, or no reply at all, falls back to the general
    // failure text.
    const bool hasMessage = request.reply && !request.reply->message.empty();
    SetText(confirmLabel, hasMessage ? request.reply->message : std::string(lists::kAffiliationFailedText));
    co_return;
  }
  // The stores are brought up to date before the box closes, so the labels drawn next come from
  // the refreshed data.
  Task refresh = core::RefreshStores(policy.label);
  co_await std::move(refresh);
  loading.Release();
  Refresh();
  SetActive(confirmBox, false);
  Unselect();
  Debug::Log(kExchangeDoneLog, this);
}

}  // namespace tessivane::panels
