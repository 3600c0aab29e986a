/*
 * Builds the demo scene in code and drives it until it ends the run. The registered builder makes
 * a director, a camera and a spinner whose two squares are its children, so turning the parent
 * turns both. Once the director starts, a coroutine and a timed call run side by side, and the
 * coroutine's last step quits the application.
 */
#include "content/demo/DemoScene.h"

#include <string>

#include "engine/Engine.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

namespace content {
namespace {

using namespace engine;

class Spinner : public MonoBehaviour {
 public:
  float degreesPerSecond = 90;
  // Scaling by the frame time keeps the speed independent of the frame rate: at 90 degrees a
  // second a full turn takes four seconds.
  void Update() override { transform()->Rotate(Vector3(0, 0, degreesPerSecond * Time::deltaTime())); }
};

class DemoDirector : public MonoBehaviour {
 public:
  int steps = 3;
  float secondsPerStep = 0.5f;

  void Start() override {
    Debug::Log("Demo: started");
    StartCoroutine(CountSteps());
    // Falls between two steps: 0.5 * 1.5 is 0.75 s, after step 1 at about 0.5 s and before step 2
    // at about 1 s. The string must match the name listed in ENGINE_MESSAGES.
    Invoke("Announce", secondsPerStep * 1.5f);
  }

  void Announce() { Debug::Log("Demo: a timed message by name"); }

  std::string DumpText() const override { return "step " + std::to_string(done); }

  ENGINE_MESSAGES(DemoDirector, MonoBehaviour, ENGINE_MESSAGE(Announce))

 private:
  Task CountSteps() {
    for (done = 1; done <= steps; ++done) {
      co_await WaitForSeconds(secondsPerStep);
      Debug::Log("Demo: step " + std::to_string(done) + " at " + std::to_string(Time::time()) + " s");
    }
    // The loop leaves done one past the end (4 for 3 steps), so it is set back for DumpText.
    done = steps;
    Debug::Log("Demo: finished");
    Application::Quit(0);
  }
  int done = 0;
};

// A plain white square sprite, tinted by its renderer.
Sprite* WhiteSquare() {
  // 16 pixels at 16 pixels per unit make the sprite one unit wide.
  auto* texture = NewObject<Texture2D>(16, 16);
  texture->SetPixels(std::vector<Color>(16 * 16, Color::white()));
  texture->Apply();
  return Sprite::Create(texture, Rect(0, 0, 16, 16), Vector2(0.5f, 0.5f), 16.0f);
}

void AddSquare(const char* name, Transform* parent, Vector3 position, Color color, int order) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(position);
  auto* renderer = go->AddComponent<SpriteRenderer>();
  renderer->sprite = WhiteSquare();
  renderer->color = color;
  renderer->sortingOrder = order;
}

}  // namespace

void RegisterDemoScene() {
  SceneManager::RegisterScene(kDemoScene, [] {
    GameObject* director = GameObject::Create("Director");
    director->AddComponent<DemoDirector>();
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition(Vector3(0, 0, -10));
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 3;
    camera->backgroundColor = Color(0.1f, 0.1f, 0.15f, 1);
    GameObject* spinner = GameObject::Create("Spinner");
    spinner->AddComponent<Spinner>();
    AddSquare("Red square", spinner->transform(), Vector3(-0.5f, 0, 0), Color(0.9f, 0.2f, 0.2f, 1), 0);
    AddSquare("Blue square", spinner->transform(), Vector3(0.3f, 0.3f, 0), Color(0.2f, 0.4f, 0.9f, 0.7f), 1);
  });
}

}  // namespace content
