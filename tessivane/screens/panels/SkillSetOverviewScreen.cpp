/*
 * Shows the player's first three skill sets side by side and lets one be made current or renamed.
 * Enabling wires the buttons and runs Refresh, which borrows the set array and the current name
 * from the SkillSetScreen and fills labels and icon rows. Choosing a set is handed on to that
 * screen, while a rename goes from OpenRename through ConfirmRename to RenameSetRequest, with
 * editIndex carrying the chosen set between them. Each icon's TooltipEntry holds the skill row it
 * formats when pointed at. Disabling takes the listeners and the spawned icons away again.
 */
#include "tessivane/screens/panels/SkillSetOverviewScreen.h"

#include <cstddef>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/core/FindObjects.h"
#include "engine/json/JsonRecord.h"
#include "engine/platform/Debug.h"
#include "engine/platform/TextTools.h"
#include "tessivane/battle/Constants.h"
#include "tessivane/battle/ScreenConstants.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/TextFormat.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/interface/TooltipManager.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/screens/panels/SkillSetProtocol.h"
#include "tessivane/screens/panels/SkillSetRules.h"
#include "tessivane/screens/panels/SkillSetScreen.h"
#include "tessivane/screens/panels/SkillSetTexts.h"

namespace tessivane::panels {

using namespace engine;

namespace {

// The button, label and row arrays below have three elements each and are indexed up to this
// count, so a higher value needs longer arrays too.
constexpr int kSkillSetOverviewSets = 3;
// The tooltip's first value line; the others and its framing are the battle skill tooltip's texts.
constexpr std::string_view kSkillSetTooltipLevelLabel = "Level";

}  // namespace
using core::AppOverlay;

namespace {

struct RenameSetReply {
  bool success = false;
  std::string message;
};
ENGINE_JSON_RECORD(RenameSetReply, ENGINE_JSON_FIELD(success, core::protocol::kSuccessMember),
                   ENGINE_JSON_FIELD(message, core::protocol::kMessageMember))

template <class C>
void ShowObjectOf(const Ref<C>& component, bool shown) {
  if (component) component->gameObject()->SetActive(shown);
}

// The length of UTF-8 text in UTF-16 code units: characters beyond the basic plane count twice.
std::size_t Utf16Length(std::string_view text) {
  // Each character is counted at its lead byte: "é" (C3 A9) adds 1, and a four-byte character
  // (lead byte F0 or above) adds 2, as it needs a surrogate pair.
  std::size_t units = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte
    units += c >= 0xF0 ? 2 : 1;
  }
  return units;
}

std::string LinePair(std::string_view label, int value) {
  const std::string number = std::to_string(value);
  return core::FillPlaceholders(battle::kSkillFormatA, {label, number});
}

}  // namespace

// --- TooltipEntry ---

void TooltipEntry::SetIcon(Sprite* sprite) {
  if (iconRenderer) iconRenderer->sprite = Ref<Sprite>(sprite);
}

// Keeps hasAsset in step with the row. The pointer handlers and OnDisable rely on the flag, so a
// row assigned directly would leave it stale.
void TooltipEntry::SetRow(SkillRowPtr value) {
  row = std::move(value);
  // Tests the member, because the parameter has been moved from.
  hasAsset = row && row->asset;
}

void TooltipEntry::Clear() {
  if (iconRenderer) iconRenderer->sprite = Ref<Sprite>();
  row.reset();
  hasAsset = false;
}

// Puts name and category first, then the level and the three values, then the description, with a
// separator between the blocks. Without a row or its asset the text is empty.
std::string TooltipEntry::BuildText() const {
  if (!row || !row->asset) return {};
  const core::InfoAsset& asset = *row->asset;
  std::string text;
  text += battle::kSkillNameOpening;
  text += asset.displayName;
  text += battle::kSkillNameClosing;
  text += battle::kSkillTextOpening;
  text += row->category;
  text += battle::kSkillTextClosing;
  text += battle::kSkillLineSeparator;
  text += LinePair(kSkillSetTooltipLevelLabel, row->requiredLevel);
  text += LinePair(battle::kSkillLabelA, row->value1);
  text += LinePair(battle::kSkillLabelB, row->value2);
  text += core::FillPlaceholder(battle::kSkillFormatC, row->value3);
  text += battle::kSkillLineSeparator;
  text += asset.description;
  return text;
}

// The text is built on each hover, so it follows the row the entry holds at that moment. A cleared
// entry shows nothing.
void TooltipEntry::OnPointerEnter(PointerEventData&) {
  if (!hasAsset || !row) return;
  const std::string text = BuildText();
  if (core::TooltipManager::Instance) core::TooltipManager::Instance->Show(text);
}

void TooltipEntry::OnPointerExit(PointerEventData&) { HideTooltip(); }

void TooltipEntry::HideTooltip() {
  if (core::TooltipManager::Instance) core::TooltipManager::Instance->Hide();
}

// The tooltip is shared by all entries, so one without an asset leaves it alone.
void TooltipEntry::OnDisable() {
  if (hasAsset) HideTooltip();
}

// --- SkillSetOverviewScreen ---

void SkillSetOverviewScreen::OnEnable() {
  // Pairs with the removal in OnDisable: wiring twice without it would make one click act twice.
  WireButtons();
  Refresh();
}

// Lists the buttons that OnDisable strips of listeners. A button newly wired in WireButtons
// belongs here as well, or its listeners pile up with every enabling.
std::vector<Ref<Button>*> SkillSetOverviewScreen::Buttons() {
  return {&set1SelectButton, &set2SelectButton, &set3SelectButton, &set1RenameButton, &set2RenameButton,
          &set3RenameButton, &closeButton,      &confirmButton,    &cancelButton};
}

void SkillSetOverviewScreen::OnDisable() {
  for (Ref<Button>* button : Buttons())
    if (*button) (*button)->onClick.RemoveAllListeners();
  ClearIcons();
}

void SkillSetOverviewScreen::WireButtons() {
  const Ref<Button>* selects[] = {&set1SelectButton, &set2SelectButton, &set3SelectButton};
  const Ref<Button>* renames[] = {&set1RenameButton, &set2RenameButton, &set3RenameButton};
  for (int i = 0; i < kSkillSetOverviewSets; ++i) {
    // The index is captured by value, so each button keeps its own set number after the loop has
    // moved on.
    if (*selects[i]) (*selects[i])->onClick.AddListener([this, i] { SelectSet(i); });
    if (*renames[i]) (*renames[i])->onClick.AddListener([this, i] { OpenRename(i); });
  }
  if (closeButton) closeButton->onClick.AddListener([this] { gameObject()->SetActive(false); });
  if (confirmButton) confirmButton->onClick.AddListener(this, &SkillSetOverviewScreen::ConfirmRename);
  if (cancelButton) cancelButton->onClick.AddListener(this, &SkillSetOverviewScreen::CancelRename);
}

// Takes the array pointer and the current name afresh, as either may have changed while the
// overview was hidden. With fewer than three sets it stops before touching labels, rows or the
// rename panel.
void SkillSetOverviewScreen::Refresh() {
  if (!skillSetScreen) skillSetScreen = FindObjectOfType<SkillSetScreen>(true);
  skillSets = skillSetScreen ? skillSetScreen->skillSets() : nullptr;
  currentSetName = skillSetScreen ? skillSetScreen->currentSetName : std::string();
  if (skillSets == nullptr || skillSets->size() < static_cast<std::size_t>(kSkillSetOverviewSets)) return;
  for (int i = 0; i < kSkillSetOverviewSets; ++i) SetSetLabel(i, (*skillSets)[static_cast<std::size_t>(i)].name);
  UpdateSelectButtons();
  ClearIcons();
  const Ref<Transform>* parents[] = {&set1Row, &set2Row, &set3Row};
  for (int i = 0; i < kSkillSetOverviewSets; ++i)
    BuildRow((*skillSets)[static_cast<std::size_t>(i)], parents[i]->get());
  if (renamePanel) renamePanel->SetActive(false);
}

// Hides the select button of the current set. Sets are matched by name: with the second one
// current, the first and third buttons show.
void SkillSetOverviewScreen::UpdateSelectButtons() {
  if (skillSets == nullptr) return;
  const Ref<Button>* selects[] = {&set1SelectButton, &set2SelectButton, &set3SelectButton};
  for (int i = 0; i < kSkillSetOverviewSets && static_cast<std::size_t>(i) < skillSets->size(); ++i)
    ShowObjectOf(*selects[i], (*skillSets)[static_cast<std::size_t>(i)].name != currentSetName);
}

void SkillSetOverviewScreen::ClearIcons() {
  for (const Ref<GameObject>& icon : spawnedIcons)
    if (icon) Object::Destroy(icon.get());
  spawnedIcons.clear();
}

// Fills a row with one icon per slot, trying three sources in turn: the screen's own row for the
// key, the asset in the skill folder, and lastly a cleared icon.
void SkillSetOverviewScreen::BuildRow(const core::KeyGroup& set, Transform* parent) {
  if (parent == nullptr) return;
  // Removes whatever stands under the parent, including children that spawnedIcons does not list.
  // Counting down keeps the remaining indices right even if a child leaves at once.
  for (int i = parent->childCount() - 1; i >= 0; --i) Object::Destroy(parent->GetChild(i)->gameObject());
  const std::vector<std::string>& keys = set.keys;
  // Runs over the capacity and not over the keys: a set of three skills gives three filled icons
  // and five cleared ones.
  for (int slot = 0; slot < kSkillSetCapacity; ++slot) {
    GameObject* clone = Instantiate(iconPrefab, parent);
    if (clone == nullptr) continue;
    spawnedIcons.emplace_back(clone);
    auto* entry = clone->GetComponent<TooltipEntry>();
    if (entry == nullptr) entry = clone->GetComponentInChildren<TooltipEntry>(true);
    if (entry == nullptr) continue;
    const std::size_t index = static_cast<std::size_t>(slot);
    if (index < keys.size() && !keys[index].empty()) {
      SkillRowPtr row = skillSetScreen ? skillSetScreen->FindRow(keys[index]) : SkillRowPtr();
      // A listed row is taken only if its asset has an icon; otherwise the folder lookup below
      // gets its turn.
      if (row && row->asset && row->asset->icon) {
        entry->SetIcon(row->asset->icon.get());
        entry->SetRow(std::move(row));
        continue;
      }
      // A skill the screen does not list (no longer owned) still shows from its asset.
      auto* asset = Resources::LoadKeyed<core::InfoAsset>(battle::kSkillFolder, keys[index]);
      if (asset != nullptr) {
        entry->SetIcon(asset->icon.get());
        // Stands in for the missing row so that the tooltip still works. The fields not set here
        // keep SkillRow's defaults.
        auto standby = std::make_shared<SkillRow>();
        standby->asset = asset;
        standby->category = std::string(kSkillSetStandbyCategory);
        standby->requiredLevel = 1;
        entry->SetRow(std::move(standby));
        continue;
      }
    }
    // Reached for a slot past the last key, an empty key or a key without an asset; it blanks any
    // icon the prefab came with.
    entry->Clear();
  }
}

// The buttons and the message change at once. SkillSetScreen sends the request and does not report
// its outcome, so nothing here waits for it.
void SkillSetOverviewScreen::SelectSet(int index) {
  if (skillSets == nullptr || index < 0 || static_cast<std::size_t>(index) >= skillSets->size()) return;
  const std::string name = (*skillSets)[static_cast<std::size_t>(index)].name;
  if (skillSetScreen) skillSetScreen->SelectSet(name);
  currentSetName = name;
  UpdateSelectButtons();
  AppOverlay::ShowMessage(kSkillSetSelectedMessage, -1.0f);
}

void SkillSetOverviewScreen::OpenRename(int index) {
  if (skillSets == nullptr || index < 0 || static_cast<std::size_t>(index) >= skillSets->size()) return;
  editIndex = index;
  if (renamePanel) renamePanel->SetActive(true);
  if (nameInput) nameInput->SetText((*skillSets)[static_cast<std::size_t>(index)].name);
  // The note's number is 1 when the store's flagA is 1, and 3 otherwise, also when there is no
  // store.
  const bool special = core::PlayerDataStore::Instance && core::PlayerDataStore::Instance->flagA == 1;
  if (renameNote) renameNote->SetText(core::FillPlaceholder(kSkillSetLevelFormat, special ? 1 : 3));
}

void SkillSetOverviewScreen::CancelRename() {
  if (renamePanel) renamePanel->SetActive(false);
  // Minus one means that no set is chosen, which ConfirmRename refuses.
  editIndex = -1;
}

// Checks the trimmed name before anything is sent. With a limit of 10 units, five characters
// beyond the basic plane fit (10), but six do not (12).
void SkillSetOverviewScreen::ConfirmRename() {
  const std::string name(Trim(nameInput ? nameInput->text() : std::string()));
  if (name.empty()) {
    AppOverlay::ShowMessage(kSkillSetNameEmptyMessage, -1.0f);
    return;
  }
  if (Utf16Length(name) > static_cast<std::size_t>(kSkillSetNameMaxLength)) {
    AppOverlay::ShowMessage(kSkillSetNameTooLongMessage, -1.0f);
    return;
  }
  // RenameSetRequest reads the set at editIndex without a check of its own, so this one has to
  // come first.
  if (skillSets == nullptr || editIndex < 0 || static_cast<std::size_t>(editIndex) >= skillSets->size()) return;
  StartCoroutine(RenameSetRequest(name));
}

void SkillSetOverviewScreen::SetSetLabel(int index, const std::string& text) {
  const Ref<RichText>* labels[] = {&set1Label, &set2Label, &set3Label};
  if (index < 0 || index >= kSkillSetOverviewSets) return;
  if (*labels[index]) (*labels[index])->SetText(text);
}

// Locks the confirm button while the request runs, then changes the local names only after the
// server has agreed. The name is taken by value because the caller's string is gone once
// ConfirmRename returns.
Task SkillSetOverviewScreen::RenameSetRequest(std::string name) {
  if (confirmButton) confirmButton->SetInteractable(false);
  // Index and old name are fixed before the wait, since the player may cancel or open another
  // set's rename meanwhile.
  const int index = editIndex;
  const std::string oldName = (*skillSets)[static_cast<std::size_t>(index)].name;

  core::RequestPolicy policy = core::QuietPolicy("SkillSetOverviewScreen rename");
  policy.checkReply = false;
  core::ServerRequest<RenameSetReply> request(protocol::kSkillSetRenamePath, std::move(policy));
  request.AddField(protocol::kSkillSetOldNameField, oldName);
  request.AddField(protocol::kSkillSetNewNameField, name);
  // The callback holds a reference of its own and not this, so it does not reach into the screen's
  // members.
  Ref<Button> confirm = confirmButton;
  request.onCompleted = [confirm](const core::ServerRequestBase&, std::string_view) {
    if (confirm) confirm->SetInteractable(true);
  };
  Task send = request.Send();
  co_await std::move(send);
  // Repeats what the callback does, so the button is usable again on every path below, whether or
  // not the callback ran.
  if (confirmButton) confirmButton->SetInteractable(true);

  // This and the two exits below leave the panel and editIndex as they are, so a failed rename can
  // be tried again with the text still in place.
  if (request.outcome() == core::RequestOutcome::TransportFailed ||
      request.outcome() == core::RequestOutcome::NotSent) {
    AppOverlay::ShowMessage(kSkillSetRenameFailedMessage, -1.0f);
    co_return;
  }
  if (!request.reply) {
    Debug::LogError(std::string(kSkillSetRenameUnreadableLog) + request.replyText(), this);
    co_return;
  }
  const RenameSetReply& reply = *request.reply;
  if (!reply.success) {
    // The marker is a wire word and is replaced by a readable text; other refusals show the
    // server's message.
    AppOverlay::ShowMessage(reply.message == protocol::kSkillSetNameTakenMarker ? kSkillSetNameTakenMessage
                                                                                : std::string_view(reply.message),
                            -1.0f);
    co_return;
  }
  // The sets may have been reloaded meanwhile: rename the one that still has the old name.
  skillSets = skillSetScreen ? skillSetScreen->skillSets() : nullptr;
  if (skillSets != nullptr && static_cast<std::size_t>(index) < skillSets->size() &&
      (*skillSets)[static_cast<std::size_t>(index)].name == oldName)
    (*skillSets)[static_cast<std::size_t>(index)].name = name;
  SetSetLabel(index, name);
  // The current set is known by name, so the skill set screen must learn the new one. Otherwise
  // its next save would look for the old name and copy the edited keys into no set.
  if (oldName == currentSetName) {
    currentSetName = name;
    if (skillSetScreen) skillSetScreen->SelectSet(name);
  }
  AppOverlay::ShowMessage(kSkillSetRenamedMessage, -1.0f);
  if (renamePanel) renamePanel->SetActive(false);
  editIndex = -1;
}

}  // namespace tessivane::panels
