#include "tessivane/startup/HomeScreen.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/interface/RequestGuards.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/core/request/SessionManager.h"
#include "tessivane/startup/AccountProtocol.h"
#include "tessivane/startup/AccountRules.h"

namespace tessivane::startup {

using namespace engine;
using core::AppOverlay;

namespace {

constexpr const char* kClearStatusMethod = "ClearStatus";

bool Shown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

}  // namespace

void HomeScreen::Start() {
  if (statusLabel) {
    statusLabel->SetColor(kStatusCyan);
    statusLabel->SetText("");
  }
  if (submitButton) submitButton->onClick.AddListener(this, &HomeScreen::Submit);
  if (linkButton1) linkButton1->onClick.AddListener(this, &HomeScreen::OpenLink1);
  if (linkButton2) linkButton2->onClick.AddListener(this, &HomeScreen::OpenLink2);
  if (linkButton3) linkButton3->onClick.AddListener(this, &HomeScreen::OpenLink3);
  AddLabelHandlers(sidePanelALink.get(), &HomeScreen::OpenSidePanelA);
  AddLabelHandlers(sidePanelBLink.get(), &HomeScreen::OpenSidePanelB);
  auto labelSelectable = [](const Ref<RichText>& label) -> Selectable* {
    return label ? EnsureSelectable(label->gameObject()) : nullptr;
  };
  tabOrder = {nameInput.get(),
              passwordInput.get(),
              labelSelectable(sidePanelALink),
              submitButton.get(),
              labelSelectable(sidePanelBLink),
              linkButton1.get(),
              linkButton2.get(),
              linkButton3.get()};
  if (IsSignInPanelShown()) FocusNameInput();
}

void HomeScreen::Update() {
  if (!IsSignInPanelShown()) return;
  FocusNameInput();
  EventSystem* events = EventSystem::current();
  if (events == nullptr) return;
  if (Input::GetKeyDown(KeyCode::Tab)) {
    GameObject* selected = events->currentSelectedGameObject();
    int next = 0;
    if (selected != nullptr) {
      int position = 0;
      for (int i = 0; i < static_cast<int>(tabOrder.size()); ++i) {
        if (tabOrder[i] && tabOrder[i]->gameObject() == selected) {
          position = i;
          break;
        }
      }
      next = (position + 1) % static_cast<int>(tabOrder.size());
    }
    tabIndex = next;
    const Ref<Selectable>& entry = tabOrder[next];
    if (entry && entry->gameObject()->activeInHierarchy() && entry->IsInteractable())
      events->SetSelectedGameObject(entry->gameObject());
    return;
  }
  if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
    GameObject* selected = events->currentSelectedGameObject();
    if (selected == nullptr) return;
    const bool onForm = (nameInput && selected == nameInput->gameObject()) ||
                        (passwordInput && selected == passwordInput->gameObject()) ||
                        (submitButton && selected == submitButton->gameObject());
    if (onForm) Submit();
  }
}

void HomeScreen::Submit() {
  const std::string name = Trimmed(nameInput ? nameInput->text() : std::string());
  const std::string password = Trimmed(passwordInput ? passwordInput->text() : std::string());
  if (name.empty()) {
    ShowError(kNameMissingText);
    return;
  }
  if (password.empty()) {
    ShowError(kPasswordMissingText);
    return;
  }
  if (signingIn_) {
    ShowInfo(kSignInBusyText);
    return;
  }
  ShowStatus(kSigningInText, kStatusCyan, kHomeInfoSeconds);
  StartCoroutine(SignInRoutine(name, password));
}

Task HomeScreen::SignInRoutine(std::string name, std::string password) {
  // Cleared however the routine ends, also when it is stopped with its host.
  const core::InFlightFlag inFlight(signingIn_);

  // The reply holds the session value, so it is never logged.
  core::RequestPolicy policy = core::AccountPolicy("Sign-in", static_cast<int>(kAccountRequestTimeout));
  policy.logAddress = false;  // logged below in the sign-in's own words
  core::ServerRequest<SignInReply> request(std::string(protocol::kAccountPath) +
                                               std::string(protocol::kSignInSuffix),
                                           policy);
  request.AddField(std::string(protocol::kNameField), std::move(name));
  request.AddField(std::string(protocol::kPasswordField), std::move(password));
  Debug::LogDebug(std::string(kSignInAddressLog) + EndpointUrl() + std::string(protocol::kSignInSuffix), this);
  Task send = request.Send();
  co_await std::move(send);
  if (request.outcome() != core::RequestOutcome::NotSent)
    Debug::LogDebug(std::string(kSignInCodeLog) + std::to_string(request.responseCode()), this);

  switch (request.outcome()) {
    case core::RequestOutcome::Succeeded:
      break;
    case core::RequestOutcome::NotSent:
    case core::RequestOutcome::TransportFailed:
      Debug::LogError(std::string(kSignInTransportLog) + request.error(), this);
      ShowError(kSignInConnectionText);
      HideLoading();
      co_return;
    default:
      if (request.responseCode() != 200) break;  // reported below, before the record
      Debug::LogError(std::string(kSignInUnreadableLog) + "no record", this);
      ShowError(kSignInUnreadableText);
      HideLoading();
      co_return;
  }
  if (request.responseCode() != 200) {
    Debug::LogError(std::string(kSignInStatusLog) + std::to_string(request.responseCode()), this);
    ShowError(kSignInServerErrorText);
    HideLoading();
    co_return;
  }
  if (!request.reply) {
    Debug::LogError(std::string(kSignInUnreadableLog) + "the reply is empty", this);
    ShowError(kSignInUnreadableText);
    HideLoading();
    co_return;
  }
  const SignInReply reply = *request.reply;
  if (!reply.success) {
    ShowError(reply.message);
    HideLoading();
    co_return;
  }
  ShowStatus(kSignedInText, kStatusGreen, kHomeSuccessSeconds);
  if (!reply.sessionValue.empty() && core::SessionManager::Instance)
    core::SessionManager::Instance->SetSession(reply.sessionValue);
  HideLoading();
  co_await WaitForSeconds(kSignInSceneDelay);
  LoadNextScene(reply);
}

void HomeScreen::LoadNextScene(const SignInReply& reply) {
  const std::string& scene = reply.routeCode == 1 ? codeScene : reply.routeFlag != 0 ? flagScene : defaultScene;
  AppOverlay::LoadSceneOrDirect(scene);
}

void HomeScreen::HideLoading() {
  if (AppOverlay::Instance) AppOverlay::Instance->HideLoading();
}

void HomeScreen::ShowStatus(std::string_view text, Color colour, float seconds) {
  if (statusLabel) {
    statusLabel->SetText(text);
    statusLabel->SetColor(colour);
  }
  CancelInvoke(kClearStatusMethod);
  Invoke(kClearStatusMethod, seconds);
}

void HomeScreen::ClearStatus() {
  if (statusLabel) statusLabel->SetText("");
}

void HomeScreen::OpenSidePanel(Ref<GameObject>& panel) {
  if (panel) panel->SetActive(true);
  if (signInPanel) signInPanel->SetActive(false);
  focusDone = false;
}

void HomeScreen::OpenLink1() { Application::OpenURL(kHomeLink1); }
void HomeScreen::OpenLink2() { Application::OpenURL(kHomeLink2); }
void HomeScreen::OpenLink3() { Application::OpenURL(kHomeLink3); }

bool HomeScreen::IsSignInPanelShown() const {
  return Shown(signInPanel) && !Shown(sidePanelB) && !Shown(sidePanelA);
}

void HomeScreen::FocusNameInput() {
  if (focusDone) return;
  focusDone = true;
  if (nameInput && EventSystem::current() != nullptr)
    EventSystem::current()->SetSelectedGameObject(nameInput->gameObject());
}

void HomeScreen::AddLabelHandlers(RichText* label, void (HomeScreen::*action)()) {
  if (label == nullptr) return;
  auto* trigger = label->gameObject()->GetComponent<EventTrigger>();
  if (trigger == nullptr) trigger = label->gameObject()->AddComponent<EventTrigger>();
  Ref<RichText> target(label);
  trigger->Add(EventTriggerType::PointerEnter).AddListener(this, [this, target](BaseEventData&) {
    if (!target) return;
    target->SetColor(kStatusCyan);
    target->transform()->SetLocalScale(Vector3(kLabelHoverScale, kLabelHoverScale, kLabelHoverScale));
    if (hoverClip) {
      Camera* camera = Camera::main();
      AudioSource::PlayClipAtPoint(hoverClip.get(), camera ? camera->transform()->position() : Vector3::zero(),
                                   1.0f);
    }
  });
  trigger->Add(EventTriggerType::PointerExit).AddListener(this, [target](BaseEventData&) {
    if (!target) return;
    target->SetColor(kStatusWhite);
    target->transform()->SetLocalScale(Vector3(1, 1, 1));
  });
  trigger->Add(EventTriggerType::PointerClick).AddListener(this, [this, action](BaseEventData&) {
    (this->*action)();
  });
}

Selectable* HomeScreen::EnsureSelectable(GameObject* object) {
  if (object == nullptr) return nullptr;
  if (auto* selectable = object->GetComponent<Selectable>()) return selectable;
  auto* added = object->AddComponent<Selectable>();
  added->transition = Selectable::Transition::None;
  return added;
}

std::string HomeScreen::EndpointUrl() {
  core::ApiConfig* config = core::ApiConfig::Instance();
  return (config ? config->baseUrl : std::string()) + std::string(protocol::kAccountPath);
}

}  // namespace tessivane::startup
