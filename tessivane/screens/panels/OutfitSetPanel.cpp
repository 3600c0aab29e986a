/*
 * Shows an outfit set on two preview characters and as four part cards, and lets the player
 * acquire it. Start builds the previews at once, while LoadRoutine waits for the status reply,
 * which fills looks and setItem, before it spawns the cards and the description. Acquiring goes
 * from the button through the confirmation to AcquireOutfitRequest, which on success refreshes the
 * stores and switches to the owned state. Spawned objects are kept in two lists, which OnDestroy
 * empties.
 */
#include "tessivane/screens/panels/OutfitSetPanel.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/math/ColorUtility.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Debug.h"
#include "engine/ui/RectTransform.h"
#include "tessivane/appearance/CharacterRig.h"
#include "tessivane/appearance/LayeredDisplayC.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/InfoAsset.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/interface/PopupHost.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/core/widgets/ItemDescriptionText.h"
#include "tessivane/screens/panels/OutfitSetTexts.h"

namespace tessivane::panels {

using namespace engine;

namespace {

// A key of the look cards' colour table.
constexpr std::string_view kOutfitDefaultColourName = "white";
constexpr std::string_view kOutfitPreviewState = "idle";
constexpr std::string_view kOutfitStatusLabel = "Outfit status";
constexpr std::string_view kOutfitAcquireLabel = "Outfit acquire";

constexpr float kDefaultPopupSeconds = -1.0f;

}  // namespace

void OutfitSetPanel::Start() {
  if (confirmDialog) confirmDialog->SetActive(false);
  // Hidden until the status reply arrives, because ownership is not known before that.
  if (ownedObject) ownedObject->SetActive(false);
  BuildPreviews();
  StartCoroutine(LoadRoutine());
  if (acquireButton) acquireButton->onClick.AddListener(this, &OutfitSetPanel::OpenConfirm);
  if (confirmYesButton) confirmYesButton->onClick.AddListener(this, &OutfitSetPanel::ConfirmYes);
  if (confirmNoButton) confirmNoButton->onClick.AddListener(this, &OutfitSetPanel::ConfirmNo);
  if (closeButton) closeButton->onClick.AddListener(this, &OutfitSetPanel::CloseThroughHost);
  listening_ = true;
}

void OutfitSetPanel::OnDestroy() {
  // The previews are created without a parent, so destroying the panel would not take them along;
  // the objects of both lists are destroyed here by hand. One that is already gone is skipped.
  for (const Ref<GameObject>& entry : spawnedEntries)
    if (entry) Object::Destroy(entry.get());
  spawnedEntries.clear();
  for (const Ref<GameObject>& preview : spawnedCharacters)
    if (preview) Object::Destroy(preview.get());
  spawnedCharacters.clear();
  // The flag is set at the end of Start, so a panel destroyed before Start ran has no listeners to
  // remove.
  if (!listening_) return;
  if (acquireButton) acquireButton->onClick.RemoveListener(this, &OutfitSetPanel::OpenConfirm);
  if (confirmYesButton) confirmYesButton->onClick.RemoveListener(this, &OutfitSetPanel::ConfirmYes);
  if (confirmNoButton) confirmNoButton->onClick.RemoveListener(this, &OutfitSetPanel::ConfirmNo);
  if (closeButton) closeButton->onClick.RemoveListener(this, &OutfitSetPanel::CloseThroughHost);
  listening_ = false;
}

void OutfitSetPanel::OpenConfirm() {
  if (confirmDialog) confirmDialog->SetActive(true);
}

void OutfitSetPanel::ConfirmYes() {
  if (confirmDialog) confirmDialog->SetActive(false);
  StartCoroutine(AcquireOutfitRequest());
}

void OutfitSetPanel::ConfirmNo() {
  if (confirmDialog) confirmDialog->SetActive(false);
}

void OutfitSetPanel::CloseThroughHost() {
  if (core::PopupHost* host = core::PopupHost::FindFirst()) host->Close();
}

// Clones the character, places it and applies the colour and the four parts; lookKey names the
// part that takes the colour. A null eulerAngles keeps the prefab's rotation, and a clone without
// a rig or animator is still placed and kept. Returns null if there is no clone.
GameObject* OutfitSetPanel::SpawnPreview(Vector3 position, const Vector3* eulerAngles, std::string_view lookKey,
                                         Color colour) {
  GameObject* preview = Instantiate(characterPrefab);
  if (preview == nullptr) return nullptr;
  preview->transform()->SetLocalPosition(position);
  preview->transform()->SetLocalScale({0.9f, 0.9f, 0.9f});
  if (eulerAngles != nullptr) preview->transform()->SetLocalEulerAngles(*eulerAngles);
  if (auto* rig = preview->GetComponent<appearance::CharacterRig>()) {
    rig->SetPartColour(lookKey, colour);
    rig->ApplyOutfit(slot1Part, slot2Part, slot3Part, slot4Part);
  }
  if (auto* animator = preview->GetComponent<Animator>())
    animator->Play(Animator::StringToHash(kOutfitPreviewState), -1, Animator::kDefaultTime);
  spawnedCharacters.emplace_back(preview);
  return preview;
}

void OutfitSetPanel::BuildPreviews() {
  Color colour = Color::white();
  const core::PlayerDataStore* store = core::PlayerDataStore::Instance.get();
  if (store != nullptr && !store->colourText.empty()) {
    // An unreadable text dresses the previews in white.
    if (!ColorUtility::TryParseHtmlString(store->colourText, colour)) colour = Color::white();
  }
  const Vector3 turned{0.0f, 180.0f, 0.0f};
  // Two views of the same set side by side: the first turned by 180 degrees about the vertical
  // axis, the second with the prefab's own rotation.
  SpawnPreview({-4.0f, -1.8f, 0.0f}, &turned, kOutfitLookKey1, colour);
  SpawnPreview({-1.5f, -1.8f, 0.0f}, nullptr, kOutfitLookKey2, colour);
}

// The flag statusRead_ carries the request's result, since the task returns none. Without a usable
// reply neither the cards nor the description appear, while the previews stay.
Task OutfitSetPanel::LoadRoutine() {
  statusRead_ = false;
  Task status = OutfitStatusRequest();
  co_await std::move(status);
  if (!statusRead_) co_return;
  SpawnAllEntries();
  ShowDescription();
}

// The index picks the position, not the slot: position 0 holds slot 2 and position 1 holds slot 1.
// Kind and part have to stay paired if the order changes.
void OutfitSetPanel::SpawnAllEntries() {
  SpawnEntry(0, kOutfitKind2, slot2Part, std::string(kOutfitDefaultColourName));
  SpawnEntry(1, kOutfitKind1, slot1Part, std::string(kOutfitDefaultColourName));
  SpawnEntry(2, kOutfitKind3, slot3Part, std::string(kOutfitDefaultColourName));
  SpawnEntry(3, kOutfitKind4, slot4Part, std::string(kOutfitDefaultColourName));
}

// Puts one card at entryPositions[index]; an index outside that list makes no card.
void OutfitSetPanel::SpawnEntry(int index, std::string_view kind, std::string_view key, std::string colourName) {
  if (index < 0 || index >= static_cast<int>(entryPositions.size())) return;
  GameObject* entry = Instantiate(entryPrefab, entryParent.get());
  if (entry == nullptr) return;
  const Vector3 position = entryPositions[static_cast<size_t>(index)];
  if (auto* rect = entry->GetComponent<RectTransform>()) {
    rect->SetAnchoredPosition({position.x, position.y});
  } else {
    entry->transform()->SetLocalPosition(position);
  }
  spawnedEntries.emplace_back(entry);

  int a = 0;
  int b = 0;
  if (looks) {
    // The first look with the key supplies the two numbers; with no match both stay 0. Its colour
    // name counts only when the caller passed an empty one, so the default from SpawnAllEntries is
    // kept.
    for (const OutfitLook& look : *looks) {
      if (look.key != key) continue;
      a = look.firstValue;
      b = look.secondValue;
      if (colourName.empty()) colourName = look.partName;
      break;
    }
  }
  if (auto* display = entry->GetComponent<appearance::LayeredDisplayC>())
    display->Show(kind, key, colourName, a, b);
}

// Adds the description component if the object lacks it. If the asset cannot be loaded, the item
// is not set.
void OutfitSetPanel::ShowDescription() {
  if (!descriptionObject) return;
  auto* text = descriptionObject->GetComponent<core::ItemDescriptionText>();
  if (text == nullptr) text = descriptionObject->AddComponent<core::ItemDescriptionText>();
  auto* asset = Resources::Load<core::InfoAsset>(kOutfitDescriptionPath);
  if (asset == nullptr) return;
  // The pointer passed below refers to this local copy and is valid only until the method returns;
  // without a record it is null.
  const std::optional<OutfitItem> copy = setItem;
  text->SetItem(Ref<core::InfoAsset>(asset), copy ? &*copy : nullptr);
}

void OutfitSetPanel::ShowOwned(bool owned) {
  if (acquireButton) acquireButton->gameObject()->SetActive(!owned);
  if (ownedObject) ownedObject->SetActive(owned);
}

Task OutfitSetPanel::OutfitStatusRequest() {
  core::RequestPolicy policy = core::ScreenPolicy(kOutfitStatusLabel);
  policy.overlay = core::OverlayUse::None;
  policy.requireSuccess = false;
  // A failed exchange is not told apart: the reply check decides on whatever text arrived.
  policy.checkTransport = false;
  core::ServerRequest<OutfitStatusReply> request(protocol::kOutfitStatusPath, std::move(policy));
  Task send = request.Send();
  co_await std::move(send);
  if (request.outcome() != core::RequestOutcome::Succeeded || !request.reply) co_return;
  const OutfitStatusReply& reply = *request.reply;
  // Copied because the reply belongs to the request, which ends with this routine, while
  // SpawnEntry and ShowDescription read the data afterwards.
  looks = reply.looks;
  setItem = reply.item;
  // A reply with success false counts as not owned but still as a status that was read, so the
  // cards and the description follow.
  ShowOwned(reply.success && reply.owned);
  statusRead_ = true;
}

Task OutfitSetPanel::AcquireOutfitRequest() {
  core::RequestPolicy policy = core::ScreenPolicy(kOutfitAcquireLabel);
  policy.overlay = core::OverlayUse::None;
  policy.requireSuccess = false;
  // A failed exchange is not told apart: the reply check decides on whatever text arrived.
  policy.checkTransport = false;
  core::ServerRequest<AcquireOutfitReply> request(protocol::kOutfitAcquirePath, std::move(policy));
  Task send = request.Send();
  co_await std::move(send);
  if (request.outcome() != core::RequestOutcome::Succeeded || !request.reply) co_return;
  if (!request.reply->success) {
    core::AppOverlay::ShowMessage(request.reply->message, kDefaultPopupSeconds);
    co_return;
  }
  // The owned state and the message wait until both stores have been refreshed; a missing store is
  // skipped.
  if (core::PlayerDataStore::Instance) {
    Task playerData = core::PlayerDataStore::Instance->RefreshRoutine();
    co_await std::move(playerData);
  }
  if (core::DataStore2::Instance) {
    Task details = core::DataStore2::Instance->RefreshRoutine();
    co_await std::move(details);
  }
  ShowOwned(true);
  core::AppOverlay::ShowMessage(kOutfitAcquiredText, kDefaultPopupSeconds);
}

}  // namespace tessivane::panels
