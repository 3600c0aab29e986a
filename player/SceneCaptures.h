#pragma once
// The player's --capture-dir: a picture of the whole screen of every scene the run visits, as the run
// left it (and of the last one when the run ends), named by the order and the scene's name:
// "01-Menu.png". "As the run left it" is the end of the frame in which the scene change was asked
// for: what the run typed or opened there is in the picture, and the next scene is not yet loaded.
// Drawing the whole screen costs more than a frame, so each scene is drawn once. A scene that shows
// nothing (one colour all over) gets no picture.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/check/ScreenCheck.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"

namespace engine {
class Player;
class Scene;
}  // namespace engine

namespace player {

class SceneCaptures {
 public:
  // `visitsSoFar` numbers the pictures on from an earlier run's.
  explicit SceneCaptures(std::filesystem::path folder, int visitsSoFar = 0);
  ~SceneCaptures();
  SceneCaptures(const SceneCaptures&) = delete;
  SceneCaptures& operator=(const SceneCaptures&) = delete;

  // Starts following the frames and scene changes of `player`; false, with a logged error, when the
  // folder cannot be made.
  bool Attach(engine::Player& player);
  // The picture of the scene the run ends on.
  void Finish();
  // Checks each scene as it is drawn (the scenes still as they drew it) and is told its findings with
  // the picture's file when it is written.
  using Check = std::function<std::vector<engine::ScreenFinding>(const std::vector<engine::Color32>& pixels,
                                                                 int width, int height)>;
  using Checked = std::function<void(const std::string& file, const std::vector<engine::ScreenFinding>& findings)>;
  void CheckPictures(Check check, Checked checked) {
    check_ = std::move(check);
    checked_ = std::move(checked);
  }
  // Pictures written so far.
  int count() const { return count_; }
  int visits() const { return visits_; }
  // False once a picture could not be written.
  bool ok() const { return ok_; }

 private:
  void Settle();
  // The screen into pixels_, checked when asked to.
  void Draw();
  void Write(const engine::Scene& scene, bool fresh);

  std::filesystem::path folder_;
  engine::Event<engine::Scene*>::Token token_ = 0;
  bool attached_ = false;
  // The scene drawn as the run began to leave it: its pixels, size and scene.
  std::vector<engine::Color32> pixels_;
  int width_ = 0, height_ = 0;
  std::vector<engine::ScreenFinding> findings_;  // the check's, on those pixels
  Check check_;
  Checked checked_;
  const engine::Scene* settledScene_ = nullptr;
  bool leaving_ = false;  // a scene load is pending and the scene was drawn for it
  int visits_ = 0;
  int count_ = 0;
  bool ok_ = true;
};

}  // namespace player
