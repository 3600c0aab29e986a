#include "content/startup/UpdaterScene.h"

#include <algorithm>
#include <string>

#include "content/CanvasPieces.h"
#include "engine/Engine.h"
#include "engine/text/RichText.h"
#include "engine/ui/UI.h"
#include "tessivane/startup/ClientUpdater.h"
#include "tessivane/startup/VersionLabel.h"

namespace content::startup {

using engine::GameObject;
namespace game = tessivane::startup;

namespace {

// How far the updater lifts its progress marker at full progress.
constexpr float kMarkerTravel = 4.45f;

const engine::Vector2 kBarSize{600, 24};

// The updater only moves its marker; this turns the marker's height into the bar's filled share.
class ProgressFill : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Transform> marker;
  engine::Ref<engine::Image> fill;

  void LateUpdate() override {
    if (!marker || !fill) return;
    fill->SetFillAmount(std::clamp(marker->localPosition().y / kMarkerTravel, 0.0f, 1.0f));
  }
};

void BuildUpdaterScene() {
  GameObject* canvas = GameObject::Create("UpdaterCanvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  engine::Transform* root = canvas->transform();
  engine::CanvasRichText* status = WrappedLabel("Status", root, {0, 60}, {900, 80}, 28);
  engine::CanvasRichText* installed = PlainLabel("InstalledVersion", root, {0, -60}, {900, 36}, 20);
  engine::CanvasRichText* application = PlainLabel("ApplicationVersion", root, {0, -100}, {900, 36}, 20);
  ShrinkToFit(status, 28);

  engine::Image* track = ImageRect("ProgressBar", root, {0, 0}, kBarSize, {0.2f, 0.2f, 0.25f, 1});
  engine::Image* fill = ImageRect("Fill", track->transform(), {0, 0}, kBarSize, {0.3f, 0.7f, 0.35f, 1});
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::Image::FillMethod::Horizontal;
  fill->SetFillAmount(0);
  GameObject* marker = GameObject::Create("ProgressMarker", track->transform());
  auto* progress = track->gameObject()->AddComponent<ProgressFill>();
  progress->marker = marker->transform();
  progress->fill = fill;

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
