#include "content/start/StartScene.h"

#include <string>

#include "content/core/ServicesScene.h"
#include "content/core/SocialServices.h"
#include "engine/Engine.h"
#include "tessivane/battle/BattleDataLoader.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/startup/UpdaterTexts.h"

namespace content {
namespace {

using namespace engine;

// Opens the updater once the services built with the scene have started.
class UpdaterOpener : public MonoBehaviour {
 public:
  void Start() override { StartCoroutine(Open()); }

 private:
  Task Open() {
    co_await NextFrame();
    tessivane::core::AppOverlay::LoadSceneOrDirect(std::string(tessivane::startup::kUpdaterScene));
  }
};

}  // namespace

void RegisterStartScene() {
  SceneManager::RegisterScene(kStartScene, [] {
    core::BuildServices();
    core::BuildSocialServices();
    GameObject::Create("BattleDataLoader")->AddComponent<tessivane::battle::BattleDataLoader>();
    GameObject::Create("UpdaterOpener")->AddComponent<UpdaterOpener>();
  });
}

}  // namespace content
