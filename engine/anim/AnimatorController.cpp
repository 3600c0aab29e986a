/*
 * Builds and searches a table of layers, each with its own states. The constructor makes layer 0,
 * and AddLayer and AddState append to the table. AddState and SetDefaultState look names up
 * through FindState, which compares hashes and not strings. Clips passed to AdoptClip are owned
 * here and live as long as the controller.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/platform/Debug.h"

namespace engine {

AnimatorController::AnimatorController(std::string controllerName, const std::string& baseLayerName)
    : RuntimeAnimatorController(std::move(controllerName)) {
  AddLayer(baseLayerName);
}

// Defaulted here because destroying ownedClips_ needs the complete AnimationClip, which the header
// only declares.
AnimatorController::~AnimatorController() = default;

int AnimatorController::AddLayer(const std::string& layerName) {
  Layer layer;
  layer.name = layerName;
  layer.nameHash = Animator::StringToHash(layerName);
  layers_.push_back(std::move(layer));
  return static_cast<int>(layers_.size()) - 1;
}

int AnimatorController::AddState(const std::string& stateName, AnimationClip* clip, float speed, int layer) {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
    Debug::LogWarning("Animator controller '" + name + "' has no layer " + std::to_string(layer) + ".", this);
    return -1;
  }
  Layer& target = layers_[static_cast<std::size_t>(layer)];
  State state;
  state.name = stateName;
  state.nameHash = Animator::StringToHash(stateName);
  state.fullPathHash = Animator::StringToHash(target.name + "." + stateName);
  state.motion = clip;
  state.speed = speed;
  // FindState stops at the first match, so a second state with an equal hash could never be found.
  // In "Base Layer", "idle" is stored under the hashes of "idle" and "Base Layer.idle".
  if (FindState(layer, state.nameHash) >= 0 || FindState(layer, state.fullPathHash) >= 0) {
    Debug::LogWarning("Animator controller '" + name + "' already has a state '" + stateName + "' in layer '" +
                          target.name + "'.",
                      this);
    return -1;
  }
  // defaultState starts at 0, so the first state added is the default; in an empty layer 0 names
  // no state.
  target.states.push_back(std::move(state));
  return static_cast<int>(target.states.size()) - 1;
}

bool AnimatorController::SetDefaultState(const std::string& stateName, int layer) {
  // A full path such as "Base Layer.idle" matches too. A bad layer gives -1, so layers_ is indexed
  // below only with a valid one.
  const int index = FindState(layer, Animator::StringToHash(stateName));
  if (index < 0) {
    Debug::LogWarning("Animator controller '" + name + "' has no state '" + stateName + "' to make the default.",
                      this);
    return false;
  }
  layers_[static_cast<std::size_t>(layer)].defaultState = index;
  return true;
}

int AnimatorController::FindState(int layer, int hash) const {
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
  const std::vector<State>& states = layers_[static_cast<std::size_t>(layer)].states;
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
  return -1;
}

std::vector<AnimationClip*> AnimatorController::originalClips() const {
  std::vector<AnimationClip*> clips;
  for (const Layer& layer : layers_)
    for (const State& state : layer.states)
      if (AnimationClip* clip = state.motion.get();
          clip && std::find(clips.begin(), clips.end(), clip) == clips.end())
        clips.push_back(clip);
  return clips;
}

AnimationClip* AnimatorController::AdoptClip(std::unique_ptr<AnimationClip> clip) {
  ownedClips_.push_back(std::move(clip));
  return ownedClips_.back().get();
}

}  // namespace engine
