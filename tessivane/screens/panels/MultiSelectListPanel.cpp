/*
 * Turns the player's held categories into slots, collects the toggled ones in selection and posts
 * them after a confirmation. Show wires the buttons and calls Fill, which reads the player store
 * and rebuilds the slots; from then on the entries report through OnEntryToggled, the one place
 * that adds to selection. The confirm button is visible only while selection is not empty, so
 * UpdateConfirmButton has to follow a change of it. A successful submit refreshes the stores and
 * ends in Fill again, with nothing selected.
 */
#include "tessivane/screens/panels/MultiSelectListPanel.h"

#include <algorithm>
#include <utility>

#include "engine/platform/TextCase.h"
#include "engine/platform/TextTools.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/screens/panels/CategoryReleaseProtocol.h"
#include "tessivane/screens/panels/CategoryReleaseTexts.h"
#include "tessivane/screens/panels/MultiSelectRecords.h"

namespace tessivane::panels {

using namespace engine;

namespace {

constexpr std::string_view kReleaseDisplaySeparator = ", ";

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) joined += separator;
    joined += parts[i];
  }
  return joined;
}

}  // namespace

// Strips the brackets at the ends, then cuts at the commas: ["Ab", cd,] gives ab and cd, since the
// part after the last comma is empty and dropped. An empty text gives an empty list.
std::vector<std::string> ParseHeldCategories(std::string_view text) {
  std::vector<std::string> held;
  if (text.empty()) return held;
  text = Trim(text, "[]");
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    const std::string_view part = text.substr(start, comma == std::string_view::npos ? std::string_view::npos
                                                                                     : comma - start);
    const std::string category = TextCase::ToLower(Trim(Trim(part), "\""));
    if (!category.empty()) held.push_back(category);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return held;
}

void MultiSelectListPanel::Show() {
  PanelBase::Show();
  WireButtons();
  if (confirmDialog) confirmDialog->SetActive(false);
  if (confirmButton) confirmButton->gameObject()->SetActive(false);
  Fill();
}

void MultiSelectListPanel::RemoveListeners() {
  for (const Ref<Button>* button : {&confirmButton, &closeButton, &confirmYesButton, &confirmNoButton})
    if (*button) (*button)->onClick.RemoveAllListeners();
}

void MultiSelectListPanel::WireButtons() {
  RemoveListeners();
  if (confirmButton) confirmButton->onClick.AddListener(this, &MultiSelectListPanel::OnConfirmClicked);
  if (closeButton) closeButton->onClick.AddListener(this, [this] { Close(); });
  if (confirmYesButton)
    confirmYesButton->onClick.AddListener(this, [this] { StartCoroutine(SubmitSelectionRequest()); });
  if (confirmNoButton)
    confirmNoButton->onClick.AddListener(this, [this] {
      if (confirmDialog) confirmDialog->SetActive(false);
    });
}

void MultiSelectListPanel::Close() {
  RemoveListeners();
  PanelBase::Close();
}

void MultiSelectListPanel::Fill() {
  heldCategories.clear();
  // Setting up the entries unselects them without a callback, so selection is cleared here to
  // match them and the confirm button is updated at the end.
  selection.clear();
  const auto& store = core::PlayerDataStore::Instance;
  if (store) heldCategories = ParseHeldCategories(store->listText);
  specialFlag = store ? store->flagA : 0;
  itemCount = store ? store->GetCategoryValue(protocol::kReleaseItemCategory, protocol::kReleaseItemKey) : 0;
  BuildSlots();
  UpdateItemCountLabel();
  UpdateConfirmButton();
}

// Slots are filled in list order: with two held categories slots 1 and 2 show them and slot 3 is
// set up empty. A fourth category would stay in heldCategories but get no slot.
void MultiSelectListPanel::BuildSlots() {
  const Ref<MultiSelectEntry>* slots[] = {&slot1, &slot2, &slot3};
  for (std::size_t k = 0; k < 3; ++k) {
    const Ref<MultiSelectEntry>& slot = *slots[k];
    if (!slot) continue;
    auto callback = [this](const std::string& category, bool selected) { OnEntryToggled(category, selected); };
    if (k < heldCategories.size()) {
      slot->Setup(heldCategories[k], IconFor(heldCategories[k]), FrameFor(heldCategories[k]), callback);
    } else {
      slot->SetupEmpty(defaultSprite, callback);
    }
  }
}

void MultiSelectListPanel::OnEntryToggled(const std::string& category, bool selected) {
  // An empty category means a click on an empty slot. The message appears only with exactly two
  // held categories and the flag at 0, when the third slot is the empty one; with none or one held
  // the click does nothing.
  if (category.empty()) {
    if (heldCategories.size() == 2 && specialFlag == 0)
      core::AppOverlay::ShowMessage(std::string(kReleaseSlotLockedText), -1.0f);
    return;
  }
  // Adding and removing both look first, so a repeated report changes nothing; the names stay in
  // the order they were selected.
  const auto found = std::find(selection.begin(), selection.end(), category);
  if (!selected) {
    if (found != selection.end()) selection.erase(found);
  } else if (found == selection.end()) {
    selection.push_back(category);
  }
  UpdateConfirmButton();
}

void MultiSelectListPanel::OnConfirmClicked() {
  if (selection.empty()) return;
  if (confirmLabel) confirmLabel->SetText(Join(selection, kReleaseDisplaySeparator));
  if (confirmDialog) confirmDialog->SetActive(true);
}

// The sprite number is the text's index plus one, so texts[2] gives categoryIcon3. The comparison
// is exact, and a name that matches none gets the default sprite. FrameFor must keep the same
// pairing, or a slot would mix two categories.
Ref<Sprite> MultiSelectListPanel::IconFor(const std::string& category) const {
  const auto& texts = core::protocol::kSkillCategoryTexts;
  if (category == texts[0]) return categoryIcon1;
  if (category == texts[1]) return categoryIcon2;
  if (category == texts[3]) return categoryIcon4;
  if (category == texts[2]) return categoryIcon3;
  if (category == texts[4]) return categoryIcon5;
  return defaultSprite;
}

Ref<Sprite> MultiSelectListPanel::FrameFor(const std::string& category) const {
  const auto& texts = core::protocol::kSkillCategoryTexts;
  if (category == texts[0]) return categoryFrame1;
  if (category == texts[1]) return categoryFrame2;
  if (category == texts[3]) return categoryFrame4;
  if (category == texts[2]) return categoryFrame3;
  if (category == texts[4]) return categoryFrame5;
  return defaultSprite;
}

void MultiSelectListPanel::UpdateItemCountLabel() {
  if (itemCountLabel) itemCountLabel->SetText(std::to_string(itemCount));
}

void MultiSelectListPanel::UpdateConfirmButton() {
  if (confirmButton) confirmButton->gameObject()->SetActive(!selection.empty());
}

Task MultiSelectListPanel::SubmitSelectionRequest() {
  // Stops a second yes from posting the same selection while this request is under way;
  // onCompleted makes the button usable again.
  if (confirmYesButton) confirmYesButton->SetInteractable(false);
  core::RequestPolicy policy = core::QuietPolicy("Category release");
  core::ServerRequest<SelectionReply> request(protocol::kReleasePath, policy);
  request.AddField(protocol::kReleaseCategoriesField, Join(selection, protocol::kReleaseSeparator));
  Ref<Button> yes = confirmYesButton;
  request.onCompleted = [yes](const core::ServerRequestBase&, std::string_view) {
    if (yes) yes->SetInteractable(true);
  };
  Task send = request.Send();
  co_await std::move(send);

  switch (request.outcome()) {
    case core::RequestOutcome::TransportFailed:
      core::AppOverlay::ShowMessage(std::string(kReleaseRequestFailedText), -1.0f);
      co_return;
    case core::RequestOutcome::Succeeded:
      break;
    default:  // not sent (logged) or the reply check is changing scene
      co_return;
  }
  if (!request.reply) co_return;
  // A refusal leaves the dialog and the selection as they are. The no-item marker is replaced by a
  // text of the panel's own; other messages are shown as received.
  if (!request.reply->success) {
    const std::string& message = request.reply->message;
    core::AppOverlay::ShowMessage(message == protocol::kReleaseNoItemMarker ? std::string(kReleaseNoItemText)
                                                                            : message,
                                  -1.0f);
    co_return;
  }
  core::AppOverlay::ShowMessage(std::string(kReleaseSucceededText), -1.0f);
  // Fill reads the player store, so the refresh must finish first; otherwise the released
  // categories and the old item count would be shown again.
  if (core::PlayerDataStore::Instance) {
    Task refresh = core::PlayerDataStore::Instance->RefreshRoutine();
    co_await std::move(refresh);
  }
  if (core::DataStore2::Instance) {
    Task refresh = core::DataStore2::Instance->RefreshRoutine();
    co_await std::move(refresh);
  }
  selection.clear();
  Fill();
  if (confirmDialog) confirmDialog->SetActive(false);
}

}  // namespace tessivane::panels
