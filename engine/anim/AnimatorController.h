#pragma once
// AnimatorController: an asset of layers, each a list of named states that play a clip at a speed,
// one of them the layer's default. States are found by the hash of their name (Animator::StringToHash)
// or of "LayerName.StateName". A new controller has one layer, by default "Base Layer".
//
// Resources JSON type "AnimatorController":
//   {"layers": [{"name": "Base Layer", "defaultState": "idle",
//                "states": [{"name": "idle", "clip": "Anim/Clips/idle", "speed": 1},
//                           {"name": "hair_01", "clip": {"name": "hair_01", "length": 0.5, "loop": true}}]}]}
// or, for one layer, "states" and "defaultState" at the top. A state's "clip" is a resource path or an
// inline clip (the controller owns it). The default state is the first unless named.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/core/Ref.h"

namespace engine {

class AnimationClip;

class AnimatorController final : public RuntimeAnimatorController {
 public:
  struct State {
    std::string name;
    int nameHash = 0;      // of the name
    int fullPathHash = 0;  // of "LayerName.StateName"
    Ref<AnimationClip> motion;
    float speed = 1.0f;
  };
  struct Layer {
    std::string name;
    int nameHash = 0;
    std::vector<State> states;
    int defaultState = 0;  // index into states
  };

  explicit AnimatorController(std::string controllerName = "", const std::string& baseLayerName = "Base Layer");
  ~AnimatorController() override;

  // Adds a layer and returns its index.
  int AddLayer(const std::string& layerName);
  // Adds a state (the layer's first becomes its default) and returns its index in the layer; -1, with
  // a warning, for a missing layer or a name (or hash) the layer already has.
  int AddState(const std::string& stateName, AnimationClip* clip, float speed = 1.0f, int layer = 0);
  // False, with a warning, when the layer has no such state.
  bool SetDefaultState(const std::string& stateName, int layer = 0);

  const std::vector<Layer>& layers() const noexcept { return layers_; }
  // The index of the state of `layer` whose name hash or full path hash is `hash`, or -1.
  int FindState(int layer, int hash) const;
  // The clips the states name, each once, in layer and state order (no overrides).
  std::vector<AnimationClip*> originalClips() const;

  // Keeps a clip that only this controller uses (written inline in its asset file) alive with it.
  AnimationClip* AdoptClip(std::unique_ptr<AnimationClip> clip);

  const AnimatorController* rootController() const override { return this; }

 private:
  std::vector<Layer> layers_;
  std::vector<std::unique_ptr<AnimationClip>> ownedClips_;
};

}  // namespace engine
