#include "content/startup/UpdaterScene.h"

#include <string>

#include "engine/Engine.h"
#include "engine/text/RichText.h"
#include "engine/ui/UI.h"
#include "tessivane/startup/ClientUpdater.h"
#include "tessivane/startup/VersionLabel.h"

namespace content::startup {

using engine::GameObject;
namespace game = tessivane::startup;

namespace {

engine::CanvasRichText* Label(const char* name, engine::Transform* parent) {
  GameObject* object = GameObject::Create(name, parent);
  object->AddComponent<engine::RectTransform>();
  return object->AddComponent<engine::CanvasRichText>();
}

void BuildUpdaterScene() {
  GameObject* canvas = GameObject::Create("UpdaterCanvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  engine::Transform* root = canvas->transform();
  engine::CanvasRichText* status = Label("Status", root);
  engine::CanvasRichText* installed = Label("InstalledVersion", root);
  engine::CanvasRichText* application = Label("ApplicationVersion", root);
  GameObject* bar = GameObject::Create("ProgressBar", root);
  GameObject* marker = GameObject::Create("ProgressMarker", bar->transform());

  GameObject* object = GameObject::Create(std::string(kUpdaterObjectName));
  auto* updater = object->AddComponent<game::ClientUpdater>();
  updater->statusLabel = status;
  updater->versionLabel = installed;
  updater->progressMarker = marker->transform();
  object->AddComponent<game::VersionLabel>()->label = application;
}

}  // namespace

void RegisterUpdaterScene() {
  engine::SceneManager::RegisterScene(std::string(game::kUpdaterScene), BuildUpdaterScene);
}

}  // namespace content::startup
