#include "player/SceneCaptures.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "engine/core/FindObjects.h"
#include "engine/input/Input.h"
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
    // The next scene is drawn at its first settled frame, even at the address of the one that left.
    settledScene_ = nullptr;
  });
  player.AddFrameHook(engine::FramePhase::AfterFrame, [this] { Settle(); });
  attached_ = true;
  return true;
}

void SceneCaptures::Finish() { Write(engine::SceneManager::GetActiveScene(), true); }

void SceneCaptures::Settle() {
  if (engine::SceneManager::loadPending()) return;
  const engine::Scene* active = &engine::SceneManager::GetActiveScene();
  // Drawing the whole screen costs more than the frame itself: a scene that stays up (a battle of
  // thousands of frames) is drawn again every kRedrawFrames frames, its first settled frame at once,
  // and at every frame that took input, so what the run typed or clicked last before it left is in
  // the picture even when it left soon after.
  const bool input = engine::Input::anyKeyDown() || engine::Input::GetMouseButtonUp(0) ||
                     !engine::Input::inputString().empty();
  if (active == settledScene_ && !input && ++framesSinceDraw_ < kRedrawFrames) return;
  settledScene_ = active;
  framesSinceDraw_ = 0;
  if (ShowsNothing()) {
    pixels_.clear();
    return;
  }
  pixels_ = engine::detail::DrawScreen(width_, height_);
}

void SceneCaptures::Write(const engine::Scene& scene, bool fresh) {
  if (fresh || settledScene_ != &scene) {
    // No settled frame of this scene (it was left within its first frame): as it stands now.
    settledScene_ = &scene;
    pixels_.clear();
    if (!ShowsNothing()) pixels_ = engine::detail::DrawScreen(width_, height_);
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
  } else {
    ok_ = false;
  }
  pixels_.clear();
  settledScene_ = nullptr;
}

}  // namespace player
