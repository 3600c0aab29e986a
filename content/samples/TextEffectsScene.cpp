#include "content/samples/TextEffectsScene.h"

#include <string>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/text/RichText.h"
#include "tessivane/samples/text/CharacterJitter.h"
#include "tessivane/samples/text/CharacterZoom.h"
#include "tessivane/samples/text/CornerReadouts.h"
#include "tessivane/samples/text/CurveBender.h"
#include "tessivane/samples/text/FloatingCountdown.h"
#include "tessivane/samples/text/LineShake.h"
#include "tessivane/samples/text/RandomCharacterTint.h"
#include "tessivane/samples/text/TextReveal.h"

namespace content::samples {
namespace {

using namespace engine;
using namespace tessivane::samples;

// A world label of the scene, one row of the showcase.
GameObject* AddLabel(const char* name, const char* text, float y) {
  GameObject* go = GameObject::Create(name);
  auto* label = go->AddComponent<WorldRichText>();
  go->transform()->SetPosition(Vector3(0, y, 0));
  label->SetRectSize({160, 12});
  label->SetFontSize(8);
  label->SetAlignment(TextAlignment::Center);
  label->SetText(text);
  return go;
}

}  // namespace

void RegisterTextEffectsScene() {
  SceneManager::RegisterScene(kTextEffectsScene, [] {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition(Vector3(0, 0, -100));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 60;
    camera->backgroundColor = Color(0.08f, 0.08f, 0.12f, 1);

    AddLabel("Jitter", "Every character jitters on its own", 45)->AddComponent<CharacterJitter>();
    AddLabel("Line shake", "The whole line shakes as one", 30)->AddComponent<LineShake>();
    AddLabel("Pulse", "Each character pulses and the line tilts", 15)->AddComponent<PulseLineShake>();
    AddLabel("Zoom", "The largest characters come to the front", 0)->AddComponent<CharacterZoom>();
    AddLabel("Curve", "This line follows a curve", -20)->AddComponent<CurveShearBender>();
    AddLabel("Tint", "One character after another changes colour", -35)->AddComponent<RandomCharacterTint>();
    GameObject* typewriter = AddLabel("Typewriter", "", -50);
    typewriter->SetActive(false);
    auto* reveal = typewriter->AddComponent<TypewriterReveal>();
    reveal->firstText = "These words appear one character at a time.";
    reveal->secondText = "Then another text takes the line for a moment.";
    typewriter->SetActive(true);

    GameObject* countdown = GameObject::Create("Countdown");
    countdown->transform()->SetPosition(Vector3(60, -40, 0));
    countdown->AddComponent<FloatingCountdown>();
    GameObject::Create("Frame rate")->AddComponent<FrameRateReadout>();
  });
}

}  // namespace content::samples
