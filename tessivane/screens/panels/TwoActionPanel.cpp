/*
 * Shows two server actions as button and done-object pairs and redraws them from the player data
 * store. Start wires the buttons and calls Refresh. Each action button starts its own request
 * method, and both of those hand over to ActionRequest, which posts, refreshes the stores and
 * calls Refresh again. The stores have to be refreshed before that redraw, since Refresh only
 * reads what they hold.
 */
#include "tessivane/screens/panels/TwoActionPanel.h"

#include <optional>
#include <string>

#include "engine/platform/Debug.h"
#include "tessivane/core/TextFormat.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/screens/panels/Constants.h"
#include "tessivane/screens/panels/TwoActionProtocol.h"
#include "tessivane/screens/panels/TwoActionTexts.h"

namespace tessivane::panels {

using namespace engine;

namespace {

// "{}" is the store's action counter.
constexpr std::string_view kTwoActionCounterFormat = "Actions taken: {}";
constexpr std::string_view kFirstActionLabel = "TwoActionPanel first action";
constexpr std::string_view kSecondActionLabel = "TwoActionPanel second action";

}  // namespace
using core::PlayerDataStore;

namespace {

bool Available(const std::optional<int32_t>& state) { return state.has_value() && *state == 1; }

// Keeps the pair exclusive: one flag drives both objects, so the button and its done object are
// not active together.
void ShowExactly(const Ref<Button>& button, const Ref<GameObject>& done, bool available) {
  if (button) button->gameObject()->SetActive(available);
  if (done) done->SetActive(!available);
}

void Rewire(const Ref<Button>& button, std::function<void()> listener, Object* owner) {
  if (!button) return;
  // Clearing first keeps a repeated Start from making one press post twice. It also drops
  // listeners added elsewhere.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(owner, std::move(listener));
}

}  // namespace

void TwoActionPanel::Start() {
  Rewire(
      closeButton, [this] { Close(); }, this);
  Rewire(
      firstActionButton, [this] { StartCoroutine(FirstActionRequest()); }, this);
  Rewire(
      secondActionButton, [this] { StartCoroutine(SecondActionRequest()); }, this);
  Refresh();
}

void TwoActionPanel::Refresh() {
  const PlayerDataStore* store = PlayerDataStore::Instance.get();
  ShowExactly(firstActionButton, firstDoneObject, store != nullptr && Available(store->optionA));
  ShowExactly(secondActionButton, secondDoneObject, store != nullptr && Available(store->optionB));
  if (counterLabel)
    counterLabel->SetText(core::FillPlaceholder(kTwoActionCounterFormat, store ? store->numberF : 0));
}

Task TwoActionPanel::FirstActionRequest() {
  return ActionRequest(firstActionButton, protocol::kFirstActionPath, kFirstActionLabel);
}

Task TwoActionPanel::SecondActionRequest() {
  return ActionRequest(secondActionButton, protocol::kSecondActionPath, kSecondActionLabel);
}

// The button is taken by value because the routine outlives the call that made it. The path and
// label are views, so callers must pass text that lasts until the routine ends, as the constants
// do.
Task TwoActionPanel::ActionRequest(Ref<Button> button, std::string_view path, std::string_view label) {
  // Switched off before the request is sent, so a second press cannot post the action again while
  // the first is pending.
  if (button) button->SetInteractable(false);
  core::RequestPolicy policy = core::ScreenPolicy(label);
  policy.requireSuccess = false;  // a refusal is read and reported here
  core::ServerRequest<ActionReply> request(path, policy);
  Task send = request.Send();
  co_await std::move(send);

  switch (request.outcome()) {
    case core::RequestOutcome::Succeeded:
      break;
    case core::RequestOutcome::TransportFailed:
      // The button stays off until the panel opens again.
      core::AppOverlay::ShowMessage(std::string(kPanelNetworkErrorText), -1);
      co_return;
    default:  // the reply check is changing scene, or nothing was sent (logged)
      co_return;
  }
  if (!request.reply || !request.reply->success) {
    // A refusal turns the button back on, so the player can try again.
    if (button) button->SetInteractable(true);
    const bool hasMessage = request.reply && !request.reply->message.empty();
    core::AppOverlay::ShowMessage(hasMessage ? request.reply->message : std::string(kPanelFailureText), -1);
    co_return;
  }
  const std::string message = request.reply->message;
  Task refresh = core::RefreshStores(policy.label);
  co_await std::move(refresh);
  core::AppOverlay::ShowMessage(message, -1);
  Refresh();
}

}  // namespace tessivane::panels
