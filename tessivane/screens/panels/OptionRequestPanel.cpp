/*
 * Lets the player choose one of six offers, shows a question for it and posts the offer's number
 * once confirmed. Awake numbers the offers and wires the buttons; Select then stores the chosen
 * offer, and StartRequest runs OptionRequest for it. The busy flag is held from the start of a
 * purchase until its store refresh has ended, so a further yes starts nothing meanwhile. The
 * confirmation label doubles as the place for errors.
 */
#include "tessivane/screens/panels/OptionRequestPanel.h"

#include <string>
#include <string_view>
#include <utility>

#include "engine/platform/TextTools.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/screens/panels/Constants.h"
#include "tessivane/screens/panels/OptionRequestProtocol.h"
#include "tessivane/screens/panels/Protocol.h"

namespace tessivane::panels {

using namespace engine;

namespace {

// The currencies an offer names: what it costs, what it gives.
constexpr std::string_view kOptionFirstName = "coins";
constexpr std::string_view kOptionSecondName = "gems";
// {0} the name, {1} the amount.
constexpr std::string_view kOptionFormatA = "Pay {1} {0} ";
constexpr std::string_view kOptionFormatB = "for {1} {0}?";
// The three prefixes are joined without a separator, so each has to end in a space.
constexpr std::string_view kOptionMarkedPrefix1 = "Special offer! ";
constexpr std::string_view kOptionMarkedPrefix2 = "Extra gems included. ";
constexpr std::string_view kOptionMarkedPrefix3 = "Limited time. ";
constexpr std::string_view kOptionFormatC = "Pay only {1} {0} ";
constexpr std::string_view kOptionFormatD = "for {1} {0}?";
constexpr std::string_view kOptionFailurePrefix = "The purchase failed: ";
constexpr std::string_view kOptionFailureSuffix = "";
constexpr std::string_view kOptionRequestLabel = "Offer";

// "{0}" the name, "{1}" the amount.
std::string Fill(std::string_view format, std::string_view name, int32_t amount) {
  return FillIndexed(format, {name, std::to_string(amount)});
}

void SetText(const Ref<RichText>& label, const std::string& text) {
  if (label) label->SetText(text);
}

// Refreshes one store after the other and skips a store that does not exist; the caller resumes
// when both are done.
Task RefreshStores() {
  if (core::PlayerDataStore::Instance) {
    Task playerData = core::PlayerDataStore::Instance->RefreshRoutine();
    co_await std::move(playerData);
  }
  if (core::DataStore2::Instance) {
    Task details = core::DataStore2::Instance->RefreshRoutine();
    co_await std::move(details);
  }
}

}  // namespace

void OptionRequestPanel::Awake() {
  PanelBase::Awake();
  PanelOption* options[] = {&option1, &option2, &option3, &option4, &option5, &option6};
  const Ref<Button>* buttons[] = {&optionButton1, &optionButton2, &optionButton3,
                                  &optionButton4, &optionButton5, &optionButton6};
  // Numbers follow the position, 1 for option1 up to 6 for option6. The handlers hold pointers to
  // the panel's own members, so they stay valid after this loop and its arrays are gone.
  for (int i = 0; i < 6; ++i) {
    PanelOption* option = options[i];
    option->number = i + 1;
    if (*buttons[i]) (*buttons[i])->onClick.AddListener(this, [this, option] { Select(*option); });
  }
  if (closeButton) closeButton->onClick.AddListener(this, [this] { Close(); });
  if (confirmNoButton)
    confirmNoButton->onClick.AddListener(this, [this] {
      if (confirmBox) confirmBox->SetActive(false);
    });
  if (confirmYesButton) confirmYesButton->onClick.AddListener(this, &OptionRequestPanel::StartRequest);
  if (confirmBox) confirmBox->SetActive(false);
}

void OptionRequestPanel::Start() { UpdateSixthOption(); }

// Hides the offer only when flagA is exactly 1; other values show it. It reads the store as it
// stands, so it has to run again after a refresh.
void OptionRequestPanel::UpdateSixthOption() {
  if (!optionButton6) return;
  const core::PlayerDataStore* store = core::PlayerDataStore::Instance.get();
  optionButton6->gameObject()->SetActive(store == nullptr || store->flagA != 1);
}

// With amounts 100 and 20 a plain option gives: Pay 100 coins for 20 gems? A marked one puts the
// three prefixes first and says: Pay only 100 coins for 20 gems?
std::string OptionRequestPanel::Question(const PanelOption& option) {
  if (!option.marked)
    return Fill(kOptionFormatA, kOptionFirstName, option.firstAmount) +
           Fill(kOptionFormatB, kOptionSecondName, option.secondAmount);
  return std::string(kOptionMarkedPrefix1) + std::string(kOptionMarkedPrefix2) + std::string(kOptionMarkedPrefix3) +
         Fill(kOptionFormatC, kOptionFirstName, option.firstAmount) +
         Fill(kOptionFormatD, kOptionSecondName, option.secondAmount);
}

void OptionRequestPanel::Select(const PanelOption& option) {
  selectedOption = &option;
  SetText(confirmLabel, Question(option));
  if (confirmBox) confirmBox->SetActive(true);
}

void OptionRequestPanel::StartRequest() {
  if (busy || selectedOption == nullptr) return;
  StartCoroutine(OptionRequest());
}

Task OptionRequestPanel::OptionRequest() {
  // Tested again because this routine is public and can be started without going through
  // StartRequest.
  if (busy || selectedOption == nullptr) co_return;
  busy = true;
  // Also when the routine ends early (a reply check given text that is not a reply).
  struct Busy {
    bool& flag;
    ~Busy() { flag = false; }
  } guard{busy};
  if (confirmYesButton) confirmYesButton->SetInteractable(false);

  core::RequestPolicy policy = core::QuietPolicy(kOptionRequestLabel);  // a refusal's message goes to the box
  core::ServerRequest<OptionReply> request(protocol::kOptionPath, policy);
  // The number is read before the wait, so choosing another offer meanwhile does not change what
  // is bought.
  request.AddField(protocol::kOptionField, selectedOption->number);
  request.onCompleted = [this](const core::ServerRequestBase&, std::string_view) {
    if (confirmYesButton) confirmYesButton->SetInteractable(true);
  };
  Task send = request.Send();
  co_await std::move(send);

  switch (request.outcome()) {
    case core::RequestOutcome::Succeeded:
      break;
    case core::RequestOutcome::TransportFailed:
      SetText(confirmLabel, std::string(kPanelConnectionFailureText));
      co_return;
    default:  // the reply check is changing scene, or the request was not sent
      if (confirmYesButton) confirmYesButton->SetInteractable(true);
      co_return;
  }
  if (!request.reply) {
    SetText(confirmLabel, std::string(core::kNoRecordMessage));
    co_return;
  }
  // The refusal replaces the question and the box stays open; selectedOption is kept, so another
  // yes repeats the same offer.
  if (!request.reply->success) {
    SetText(confirmLabel,
            std::string(kOptionFailurePrefix) + request.reply->message + std::string(kOptionFailureSuffix));
    co_return;
  }
  // UpdateSixthOption reads flagA from the player store, so the refresh has to be finished before
  // the button is updated.
  Task refresh = RefreshStores();
  co_await std::move(refresh);
  if (confirmBox) confirmBox->SetActive(false);
  UpdateSixthOption();
}

}  // namespace tessivane::panels
