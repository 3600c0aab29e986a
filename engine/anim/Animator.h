#pragma once
// Animator: plays the states of its controller on its game object. The player advances every enabled
// animator on an active object once a frame by Time.deltaTime × speed, after coroutines and before
// LateUpdate; clip events are sent by method name to the object's scripts as their clip time passes.
//
// Where a full engine differs or is silent, this one does the following:
// - Play and CrossFade switch at once (a cross fade records its duration, without a blend), so
//   GetCurrentAnimatorStateInfo sees the new state straight away. Without a normalised time, playing
//   the state that already plays keeps its time; any other state starts at 0. State hash 0 means the
//   current state (of layer 0 when the layer is -1).
// - Clip time is unwrapped: normalizedTime counts passes of a looping clip and runs on past 1 for
//   other clips, whose last frame then holds.
// - An update from clip time a to b fires the events at times in (a, b]; the first update after a
//   state starts (Play, Rebind, a new controller) also fires those at its start time itself. So
//   Update(0) right after Play fires the events at 0, and every event fires once per pass. At most
//   1000 passes of a looping clip fire their events in one update (a warning says when more passed).
// - A handler that switches the state drops the old state's remaining events of that update; a chain
//   of handlers that keeps re-entering Update (8 deep) is cut off with an error.
// - Negative speeds (animator or state) hold the state still, with one warning per animator.
// - Update(dt) by hand works on a disabled animator, but does nothing on an inactive object. When an
//   animator is enabled again (or its object activated again) it starts over at its default states,
//   unless keepAnimatorStateOnDisable is set.
// - A clip with a sprite track sets the sprite of the SpriteRenderer on the animator's own object each
//   time its layer is advanced (Update, Update(0) too) and when Rebind starts the default states, to
//   the key at the layer's clip time (AnimationClip::SpriteKeyAt; ping-pong wraps like a loop, as for
//   events). Layers are sampled in order, so a later layer's track wins. Play alone samples nothing:
//   the sprite follows at the next update. A clip without a track leaves the sprite alone.
// - StringToHash is CRC-32 (the zlib / ISO-HDLC polynomial) of the UTF-8 bytes, as a signed int.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

namespace detail {
struct AnimatorAccess;
}

struct AnimatorStateInfo {
  int shortNameHash = 0;
  int fullPathHash = 0;
  float normalizedTime = 0.0f;  // clip time / clip length (0 for a clip of no length)
  float length = 0.0f;          // seconds one pass takes at the state's speed
  float speed = 1.0f;           // the state's speed
  bool loop = false;
  // Whether `name` is the state's name or its "LayerName.StateName".
  bool IsName(std::string_view name) const;
};

struct AnimatorClipInfo {
  AnimationClip* clip = nullptr;
  float weight = 1.0f;
};

class Animator : public Behaviour {
 public:
  static constexpr float kDefaultTime = -std::numeric_limits<float>::infinity();

  Animator();
  ~Animator() override;

  float speed = 1.0f;  // multiplies the frame time of every layer
  bool keepAnimatorStateOnDisable = false;

  // Null when unset or destroyed.
  RuntimeAnimatorController* runtimeAnimatorController() const { return controller_.get(); }
  // Sets the controller and starts over at its default states (setting the same one does nothing).
  void SetRuntimeAnimatorController(RuntimeAnimatorController* controller);

  int layerCount() const;
  bool HasState(int layerIndex, int stateID) const;

  // Plays a state (layer -1: the first layer that has it) from a normalised time. A missing state,
  // layer or controller logs a warning and changes nothing.
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = kDefaultTime);
  void Play(int stateNameHash, int layer = -1, float normalizedTime = kDefaultTime);
  void CrossFade(const std::string& stateName, float normalizedTransitionDuration, int layer = -1,
                 float normalizedTimeOffset = kDefaultTime, float normalizedTransitionTime = 0.0f);
  void CrossFade(int stateHashName, float normalizedTransitionDuration, int layer = -1,
                 float normalizedTimeOffset = kDefaultTime, float normalizedTransitionTime = 0.0f);
  // The duration given to the last CrossFade (0 before any).
  float lastCrossFadeDuration() const noexcept { return lastCrossFadeDuration_; }

  // Advances every layer by deltaTime × speed and fires the events passed (negative or non-finite
  // times are refused with a warning).
  // NOTE: this hides the component's per-frame Update() on purpose: the player drives animators from
  // its own frame phase, and a using-declaration would make the frame loop's override test ambiguous.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
  void Update(float deltaTime);
#pragma GCC diagnostic pop
  // Back to the default states at time 0.
  void Rebind();

  // An empty state (hashes 0) with a warning for a layer that does not exist.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
  // The current state's clip with weight 1, or nothing when it has no clip.
  std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layerIndex) const;
  int GetCurrentAnimatorClipInfoCount(int layerIndex) const;

  static int StringToHash(std::string_view name);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct detail::AnimatorAccess;
  struct LayerPlayback {
    int state = -1;     // index into the root controller's layer, -1 for none
    double time = 0.0;  // seconds of clip time, unwrapped
    bool fresh = true;  // not updated since the state started: events at `time` itself still fire
    uint32_t generation = 0;
  };

  const AnimatorController* Root() const;
  void SyncLayers(const AnimatorController& root);
  void StartState(std::size_t layer, int state, double time);
  bool GoToState(int hash, int layer, float normalizedTime, const char* caller, const std::string* stateName);
  AnimationClip* ClipOf(const AnimatorController& root, std::size_t layer, int state) const;
  float EffectiveSpeed(float value);
  void ShowSprite(const AnimationClip& clip, double time);
  void Advance(double deltaTime);
  // False when the animator died or left the hierarchy while the event ran.
  bool Fire(const AnimationEvent& event, const std::string& clipName);

  Ref<RuntimeAnimatorController> controller_;
  std::vector<LayerPlayback> layers_;
  uint32_t generation_ = 0;
  float lastCrossFadeDuration_ = 0.0f;
  int depth_ = 0;
  bool resetOnEnable_ = false;
  bool warnedNegativeSpeed_ = false;
  int32_t activeSlot_ = -1;
};

}  // namespace engine
