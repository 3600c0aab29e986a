#include "tessivane/screens/lists/SelectionPanel.h"

#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/platform/CharClass.h"
#include "engine/platform/Debug.h"
#include "tessivane/appearance/AppearanceSelector.h"
#include "tessivane/appearance/AppearanceSelectorTexts.h"
#include "tessivane/appearance/CharacterRig.h"
#include "tessivane/appearance/PairPicker.h"
#include "tessivane/appearance/TintSwatchPicker.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/TextFormat.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/core/request/SessionManager.h"
#include "tessivane/screens/lists/CreationProtocol.h"
#include "tessivane/screens/lists/CreationRules.h"
#include "tessivane/screens/lists/CreationTexts.h"
#include "tessivane/screens/lists/NameInput.h"

namespace tessivane::lists {

using engine::Debug;

namespace {

const engine::Vector3 kPreviewPosition{4.5f, -3.0f, 0.0f};
const engine::Vector3 kPreviewScale{1.0f, 1.0f, 0.0f};

std::string Text(std::string_view text) { return std::string(text); }

void Popup(std::string_view text) { core::AppOverlay::ShowMessage(text, -1.0f); }

}  // namespace

SelectionPanel::SelectionPanel() : nextSceneName(kCreationNextScene), selectedColour(kSelectionDefaultColour) {}

void SelectionPanel::SetSelectedName(std::string_view name) {
  selectedColour = name;
  Debug::Log(Text(kSelectionColourLogText) + selectedColour, this);
}

void SelectionPanel::SpawnPreview() {
  if (!characterPrefab.valid()) {
    Debug::LogError(kCreationNoPrefabLog, this);
    return;
  }
  engine::GameObject* clone = engine::Instantiate(characterPrefab, kPreviewPosition,
                                                  engine::Quaternion::identity());
  if (clone == nullptr) return;  // Instantiate logged why
  preview = clone;
  clone->name = Text(kCreationPreviewName);
  clone->transform()->SetLocalScale(kPreviewScale);
  auto* rig = clone->GetComponent<appearance::CharacterRig>();
  if (rig == nullptr) {
    Debug::LogError(kCreationNoRigLog, this);
    return;
  }
  previewRig = rig;
  const int idle = engine::Animator::StringToHash(kCreationIdleState);
  if (auto* animator = clone->GetComponent<engine::Animator>();
      animator != nullptr && animator->runtimeAnimatorController() != nullptr && animator->HasState(0, idle)) {
    animator->Play(idle, 0, 0.0f);
    animator->Update(0.0f);
  }
  // The selector dresses with the same items; level 0 wears the first figure.
  rig->SetPartColour(core::kLookVariantFirst, engine::Color::white());
  rig->ApplyOutfit(appearance::kSelectorKey1, Text(appearance::kSelectorFigureKeyPrefix) + "1",
                   appearance::kSelectorKey3, appearance::kSelectorKey4);
  if (appearanceSelector) appearanceSelector->SetRig(rig);
  if (colourPicker) colourPicker->SetRig(rig);
}

void SelectionPanel::CheckName(std::string_view name) {
  std::string trimmed = engine::CharClass::Trim(name);
  if (trimmed.empty()) return;
  StartCoroutine(NameCheckRoutine(std::move(trimmed)));
}

void SelectionPanel::Create() {
  CreationForm form;
  form.name = nameInput ? engine::CharClass::Trim(nameInput->currentName) : std::string();
  const std::vector<std::string> kinds = kindPicker ? kindPicker->GetSelected() : std::vector<std::string>();

  if (form.name.empty()) {
    Popup(kNameMissingText);
    return;
  }
  if (engine::detail::DecodeUtf8(form.name).size() < kNameMinChars) {
    Popup(core::FillPlaceholder(kNameTooShortFormat, static_cast<int>(kNameMinChars)));
    return;
  }
  if (kinds.size() < 2) {
    Popup(kKindsMissingText);
    return;
  }
  if (!core::SessionManager::HasSession()) {
    Popup(kCreationNotLoggedInText);
    return;
  }
  if (!appearanceSelector) {
    Debug::LogError(kCreationNoSelectorLog, this);
    return;
  }
  form.part = appearanceSelector->SelectedName();
  form.levelKey = appearanceSelector->FigureKey();
  form.firstKind = kinds[0];
  form.secondKind = kinds[1];
  form.colour = selectedColour;
  form.flag = kCreationFlagValue;
  StartCoroutine(CreationRoutine(std::move(form)));
}

engine::Task SelectionPanel::NameCheckRoutine(std::string name) {
  // The reply is read as text; the panel logs and words every outcome itself.
  core::RequestPolicy policy = core::QuietPolicy(kNameCheckLabel);
  policy.checkReply = false;
  policy.logAddress = false;
  policy.logReply = false;
  // The check also works before sign-in; with a session the player's own name counts as free.
  policy.sendSession = core::SessionManager::HasSession();
  policy.sessionFieldPosition = 1;
  core::ServerRequest<core::PlainText> check(protocol::kNameCheckPath, std::move(policy));
  check.AddField(protocol::kCreationNameField, name);
  engine::Task post = check.Send();
  co_await std::move(post);
  if (check.outcome() == core::RequestOutcome::TransportFailed)
    Debug::LogError(Text(kNameCheckErrorPrefix) + check.error(), this);
  if (!check.succeeded()) co_return;  // not sent: the helper logged why
  const std::string& text = check.reply->text;
  Debug::Log(Text(kNameCheckReplyPrefix) + text, this);
  const bool available = text.find(protocol::kNameFreeMarker) != std::string::npos;
  nameAvailable = available;
  checkedName = name;
  Popup(available ? kNameFreeText : kNameTakenText);
}

engine::Task SelectionPanel::CreationRoutine(CreationForm request) {
  core::RequestPolicy policy = core::QuietPolicy(kCreationRequestLabel);
  policy.checkReply = false;
  policy.logAddress = false;
  policy.logReply = false;
  policy.sessionFieldPosition = 6;  // after the flag, before the colour
  core::ServerRequest<core::PlainText> creation(protocol::kCreationPath, std::move(policy));
  creation.AddField(protocol::kCreationNameField, request.name);
  creation.AddField(protocol::kCreationPartField, request.part);
  creation.AddField(protocol::kCreationLevelField, request.levelKey);
  creation.AddField(protocol::kCreationFirstKindField, request.firstKind);
  creation.AddField(protocol::kCreationSecondKindField, request.secondKind);
  creation.AddField(protocol::kCreationFlagField, request.flag);
  creation.AddField(protocol::kCreationColourField, request.colour);
  Debug::Log(kCreationSendLog, this);
  Debug::Log(Text(kCreationNameLabel) + request.name + Text(kCreationPartLabel) + request.part +
                 Text(kCreationLevelLabel) + request.levelKey + Text(kCreationKindsLabel) + request.firstKind +
                 Text(kCreationKindsSeparator) + request.secondKind + Text(kCreationColourLabel) + request.colour,
             this);

  engine::Task post = creation.Send();
  co_await std::move(post);
  if (!creation.succeeded()) {
    // Not sent (the helper logged why) or the transport failed.
    if (creation.outcome() == core::RequestOutcome::TransportFailed)
      Debug::LogError(Text(kCreationErrorPrefix) + creation.error(), this);
    Popup(kCreationNetworkFailureText);
    co_return;
  }
  const std::string& text = creation.reply->text;
  Debug::Log(Text(kCreationReplyPrefix) + text, this);
  if (text.find(protocol::kCreatedMarker) != std::string::npos) {
    Popup(kCreatedText);
    StartCoroutine(FinishRoutine(kCreationFinishDelay));
  } else {
    Popup(Text(kCreationFailurePrefix) + text);
  }
}

engine::Task SelectionPanel::FinishRoutine(float delay) {
  co_await engine::WaitForSeconds(delay);
  if (core::PlayerDataStore::Instance) {
    engine::Task playerData = core::PlayerDataStore::Instance->RefreshRoutine();
    co_await std::move(playerData);
  }
  if (core::DataStore2::Instance) {
    engine::Task details = core::DataStore2::Instance->RefreshRoutine();
    co_await std::move(details);
  }
  core::AppOverlay::LoadSceneOrDirect(nextSceneName);
}

}  // namespace tessivane::lists
