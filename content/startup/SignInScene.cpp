#include "content/startup/SignInScene.h"

#include <string>

#include "content/CanvasPieces.h"
#include "content/core/ServicesScene.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Raycasters.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichInputField.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/request/SessionManager.h"
#include "tessivane/startup/AccountDetailsScreen.h"
#include "tessivane/startup/AccountFormScreen.h"
#include "tessivane/startup/HomeScreen.h"

namespace content::startup {

using namespace engine;
namespace game = tessivane::startup;

namespace {

// The size of every field of these forms.
constexpr Vector2 kFieldSize{320, 40};

// A one-line text that shrinks to its box rather than spill out of it.
CanvasRichText* Label(const std::string& name, Transform* parent, Vector2 position, std::string_view text,
                      Vector2 size = Vector2(420, 36), float fontSize = 24) {
  CanvasRichText* label = content::PlainLabel(name, parent, position, size, fontSize, std::string(text));
  content::ShrinkToFit(label, fontSize);
  return label;
}

Button* MakeButton(const std::string& name, Transform* parent, Vector2 position, std::string_view text,
                   Vector2 size = Vector2(200, 44)) {
  return content::CaptionButton(name, parent, position, size, content::palette::kMenuButton, std::string(text), 24,
                                false);
}

// A label the pointer can hover and click: a clear image under it takes the rays.
CanvasRichText* LinkLabel(const std::string& name, Transform* parent, Vector2 position, std::string_view text) {
  CanvasRichText* label = Label(name, parent, position, text);
  label->gameObject()->AddComponent<Image>()->SetColor(Color(0, 0, 0, 0));
  return label;
}

struct SignInParts {
  game::HomeScreen* home = nullptr;
  GameObject* signInPanel = nullptr;
};

SignInParts BuildSignInPanel(Transform* canvas) {
  GameObject* panel = content::ImageRect(std::string(kSignInPanelName), canvas, Vector2::zero(), Vector2(560, 520),
                                         content::palette::kPanel)
                          ->gameObject();
  Transform* at = panel->transform();
  GameObject* host = GameObject::Create("HomeScreen", canvas);
  auto* home = host->AddComponent<game::HomeScreen>();
  Label("Title", at, Vector2(0, 210), "Sign in", Vector2(420, 44), 30);
  home->nameInput = content::InputField("NameInput", at, Vector2(0, 140), kFieldSize, "Account name");
  home->passwordInput = content::InputField("PasswordInput", at, Vector2(0, 84), kFieldSize, "Password", 22,
                                            RichInputField::ContentType::Password);
  home->submitButton = MakeButton("SubmitButton", at, Vector2(0, 20), "Sign in");
  home->sidePanelALink = LinkLabel("RegisterLink", at, Vector2(0, -36), "New here? Register");
  home->sidePanelBLink = LinkLabel("ForgotLink", at, Vector2(0, -76), "Forgot your password?");
  home->linkButton1 = MakeButton("NewsButton", at, Vector2(-170, -150), "News", Vector2(150, 40));
  home->linkButton2 = MakeButton("SupportButton", at, Vector2(0, -150), "Support", Vector2(150, 40));
  home->linkButton3 = MakeButton("CommunityButton", at, Vector2(170, -150), "Forum", Vector2(150, 40));
  home->statusLabel = Label("Status", at, Vector2(0, -210), "", Vector2(520, 36), 20);
  home->signInPanel = panel;
  return {home, panel};
}

GameObject* BuildRegistrationPanel(Transform* canvas, GameObject* signInPanel) {
  GameObject* panel = content::ImageRect(std::string(kRegistrationPanelName), canvas, Vector2::zero(),
                                         Vector2(600, 640), content::palette::kPanel)
                          ->gameObject();
  Transform* at = panel->transform();
  auto* form = panel->AddComponent<game::AccountDetailsScreen>();
  Label("Title", at, Vector2(0, 280), "Create an account", Vector2(420, 44), 30);
  form->nameInput = content::InputField("NameInput", at, Vector2(0, 220), kFieldSize, "Account name");
  form->addressInput = content::InputField("AddressInput", at, Vector2(0, 166), kFieldSize, "Address", 22,
                                           RichInputField::ContentType::EmailAddress);
  form->addressNote = Label("AddressNote", at, Vector2(0, 128), "We send a code to this address.", Vector2(520, 30),
                            18);
  form->sendCodeButton = MakeButton("SendCodeButton", at, Vector2(-110, 86), "Send code");
  form->resendButton = MakeButton("ResendButton", at, Vector2(110, 86), "Send again");
  GameObject* codeStep = content::CentredRect("CodeStep", at, Vector2(0, 36), Vector2(560, 44))->gameObject();
  form->codeStepPanel = codeStep;
  form->codeInput = content::InputField("CodeInput", codeStep->transform(), Vector2::zero(), kFieldSize,
                                        "Six-character code");
  form->passwordInput = content::InputField("PasswordInput", at, Vector2(0, -20), kFieldSize, "Password", 22,
                                            RichInputField::ContentType::Password);
  form->confirmInput = content::InputField("ConfirmInput", at, Vector2(0, -74), kFieldSize, "Password again", 22,
                                           RichInputField::ContentType::Password);
  form->submitButton = MakeButton("SubmitButton", at, Vector2(0, -136), "Create account");
  form->backButton = MakeButton("BackButton", at, Vector2(0, -192), "Back");
  form->statusLabel = Label("Status", at, Vector2(0, -256), "", Vector2(560, 36), 20);
  form->formRoot = panel;
  form->returnPanel = signInPanel;
  return panel;
}

GameObject* BuildPasswordPanel(Transform* canvas, GameObject* signInPanel) {
  GameObject* panel = content::ImageRect(std::string(kPasswordPanelName), canvas, Vector2::zero(),
                                         Vector2(600, 560), content::palette::kPanel)
                          ->gameObject();
  Transform* at = panel->transform();
  auto* form = panel->AddComponent<game::AccountFormScreen>();
  Label("Title", at, Vector2(0, 240), "New password", Vector2(420, 44), 30);
  form->addressInput = content::InputField("AddressInput", at, Vector2(0, 180), kFieldSize,
                                           "Your account's address", 22, RichInputField::ContentType::EmailAddress);
  form->sendCodeButton = MakeButton("SendCodeButton", at, Vector2(0, 124), "Send code");
  GameObject* codeStep = content::CentredRect("CodeStep", at, Vector2(0, 60), Vector2(560, 100))->gameObject();
  form->codeStepPanel = codeStep;
  form->codeInput = content::InputField("CodeInput", codeStep->transform(), Vector2(0, 20), kFieldSize,
                                        "Six-character code");
  form->resendButton = MakeButton("ResendButton", codeStep->transform(), Vector2(0, -30), "Send again");
  GameObject* passwordStep =
      content::CentredRect("PasswordStep", at, Vector2(0, -60), Vector2(560, 100))->gameObject();
  form->passwordStepPanel = passwordStep;
  form->passwordInput = content::InputField("PasswordInput", passwordStep->transform(), Vector2(0, 20), kFieldSize,
                                            "New password", 22, RichInputField::ContentType::Password);
  form->submitButton = MakeButton("SubmitButton", passwordStep->transform(), Vector2(0, -30), "Set password");
  form->startOverButton = MakeButton("StartOverButton", at, Vector2(-110, -160), "Start over");
  Button* back = MakeButton("BackButton", at, Vector2(110, -160), "Back");
  form->statusLabel = Label("Status", at, Vector2(0, -230), "", Vector2(560, 36), 20);
  // How the player leaves this form is the scene's: back shows the sign-in panel again.
  Ref<GameObject> self(panel);
  Ref<GameObject> home(signInPanel);
  back->onClick.AddListener(panel, [self, home] {
    if (self) self->SetActive(false);
    if (home) home->SetActive(true);
  });
  return panel;
}

void BuildSignIn() {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->AddComponent<Camera>()->orthographic = true;
  GameObject* canvasObject = GameObject::Create("SignInCanvas");
  canvasObject->AddComponent<RectTransform>();
  canvasObject->AddComponent<Canvas>();
  canvasObject->AddComponent<GraphicRaycaster>();
  Transform* canvas = canvasObject->transform();

  const SignInParts signIn = BuildSignInPanel(canvas);
  GameObject* registration = BuildRegistrationPanel(canvas, signIn.signInPanel);
  GameObject* password = BuildPasswordPanel(canvas, signIn.signInPanel);
  signIn.home->sidePanelA = registration;
  signIn.home->sidePanelB = password;
  // The forms set themselves up when the player first opens them.
  registration->SetActive(false);
  password->SetActive(false);
}

}  // namespace

void RegisterSignInScene() {
  SceneManager::RegisterScene(std::string(tessivane::core::kHomeScene), [] {
    // The first scene of a run brings the services; later visits (sign-out, an expired session) find
    // them alive.
    if (!tessivane::core::SessionManager::Instance)
      core::BuildServices();
    else if (EventSystem::current() == nullptr)
      core::BuildEventSystem();
    BuildSignIn();
  });
}

}  // namespace content::startup
