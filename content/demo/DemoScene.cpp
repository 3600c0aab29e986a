#include "content/demo/DemoScene.h"

#include <string>

#include "engine/Engine.h"
#include "engine/platform/Application.h"

namespace content {
namespace {

using namespace engine;

class Spinner : public MonoBehaviour {
 public:
  float degreesPerSecond = 90;
  void Update() override { transform()->Rotate(Vector3(0, 0, degreesPerSecond * Time::deltaTime())); }
};

class DemoDirector : public MonoBehaviour {
 public:
  int steps = 3;
  float secondsPerStep = 0.5f;

  void Start() override {
    Debug::Log("Demo: started");
    StartCoroutine(CountSteps());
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
    done = steps;
    Debug::Log("Demo: finished");
    Application::Quit(0);
  }
  int done = 0;
};

}  // namespace

void RegisterDemoScene() {
  SceneManager::RegisterScene(kDemoScene, [] {
    GameObject* director = GameObject::Create("Director");
    director->AddComponent<DemoDirector>();
    GameObject* spinner = GameObject::Create("Spinner");
    spinner->AddComponent<Spinner>();
    GameObject::Create("Child", spinner->transform())->transform()->SetLocalPosition(Vector3(1, 0, 0));
  });
}

}  // namespace content
