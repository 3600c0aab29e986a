#include "player/SceneCaptures.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "engine/core/FindObjects.h"
#include "engine/platform/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/Capture.h"
#include "engine/runtime/Player.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"

namespace player {
namespace {

bool ShowsNothing() {
  return engine::Camera::allCameras().empty() && engine::FindObjectsOfType<engine::Canvas>().empty();
}

// One colour all over: nothing to see.
bool Blank(const std::vector<engine::Color32>& pixels) {
  return std::all_of(pixels.begin(), pixels.end(),
                     [first = pixels.front()](engine::Color32 p) { return p == first; });
}

}  // namespace

SceneCaptures::SceneCaptures(std::filesystem::path folder, int visitsSoFar)
    : folder_(std::move(folder)), visits_(visitsSoFar) {}

SceneCaptures::~SceneCaptures() {
  if (attached_ && engine::Player::Current() != nullptr) engine::SceneManager::sceneLeaving().Remove(token_);
}

bool SceneCaptures::Attach(engine::Player& player) {
  std::error_code error;
  std::filesystem::create_directories(folder_, error);
  if (error) {
    engine::Debug::LogError("The capture folder '" + folder_.string() + "' cannot be made: " + error.message());
    return false;
  }
  token_ = engine::SceneManager::sceneLeaving().Add([this](engine::Scene* scene) {
    if (scene != nullptr) Write(*scene, false);
    // The next scene is drawn when it is left in turn, even at the address of the one that left.
    settledScene_ = nullptr;
  });
  player.AddFrameHook(engine::FramePhase::AfterFrame, [this] { Settle(); });
  attached_ = true;
  return true;
}

void SceneCaptures::Finish() { Write(engine::SceneManager::GetActiveScene(), true); }

void SceneCaptures::Settle() {
  if (!engine::SceneManager::loadPending()) {
    leaving_ = false;
    return;
  }
  // The end of the frame in which the run began to leave the scene: drawn once, as the run left it
  // (the fields it typed into, the panel it opened), before the next scene replaces it.
  if (leaving_) return;
  leaving_ = true;
  settledScene_ = &engine::SceneManager::GetActiveScene();
  Draw();
}

void SceneCaptures::Draw() {
  pixels_.clear();
  findings_.clear();
  if (ShowsNothing()) return;
  pixels_ = engine::detail::DrawScreen(width_, height_);
  if (check_) findings_ = check_(pixels_, width_, height_);
}

void SceneCaptures::Write(const engine::Scene& scene, bool fresh) {
  if (fresh || settledScene_ != &scene) {
    // Not drawn as it began to leave (the run's end, or a scene replaced without a load): as it
    // stands now.
    settledScene_ = &scene;
    Draw();
  }
  if (pixels_.empty() || Blank(pixels_)) {
    engine::Debug::LogDebug("Capture: the scene '" + scene.name + "' shows nothing; no picture.");
    return;
  }
  char order[16];
  std::snprintf(order, sizeof order, "%02d-", ++visits_);
  // Scene names are the content's own, but keep the file name a plain one.
  std::string name;
  for (char c : scene.name) name.push_back((c == '/' || c == '\\' || c == '\0') ? '_' : c);
  const std::filesystem::path file = folder_ / (order + name + ".png");
  if (engine::detail::WritePicture(file.string(), pixels_, width_, height_)) {
    ++count_;
    if (checked_) checked_(file.string(), findings_);
  } else {
    ok_ = false;
  }
  pixels_.clear();
  settledScene_ = nullptr;
}

}  // namespace player
