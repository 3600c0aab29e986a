/*
 * Advances the clip time of every layer of an animator, shows the sprite that belongs to the new
 * time and sends the clip events passed on the way. A hook on the player's frame and the public
 * Update both end in Advance, which works layer by layer on the playback records in layers_. Play,
 * CrossFade and Rebind only rewrite those records, through StartState, and the next Advance fires
 * the events. Event handlers are game code that may re-enter the animator, switch its state or
 * destroy it, so Advance checks its footing after each event. SyncLayers has to run before layers_
 * is indexed by the controller's layers, as the controller's contents may have changed since.
 */
#include "engine/anim/Animator.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/platform/Debug.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Player.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/World.h"

namespace engine {

namespace {

constexpr int kMaxEventDepth = 8;
constexpr double kMaxPassesPerUpdate = 1000;

// The animators the player advances: enabled, on active objects.
struct AnimatorWorld : detail::WorldModule {
  detail::ComponentList active;
};

// Null when there is no current world; callers then skip the list altogether.
AnimatorWorld* AnimatorsOfPlayer() {
  detail::World* world = detail::CurrentWorldOrNull();
  return world ? &world->Module<AnimatorWorld>() : nullptr;
}

double Clamp(double value, double low, double high) { return std::min(std::max(value, low), high); }

// The events of `clip` due when its time moves from t0 to t1 (see the header for the rule).
bool CollectEvents(const AnimationClip& clip, double t0, double t1, bool fresh, std::vector<AnimationEvent>& out) {
  const std::vector<AnimationEvent>& events = clip.events();
  if (events.empty()) return false;
  const double length = std::max(0.0, static_cast<double>(clip.length));
  // The start is left out unless the state is fresh, because the previous update already covered
  // its own end time. Two updates that meet at 0.5 thus fire an event at 0.5 once.
  auto due = [&](double at) { return (fresh ? at >= t0 : at > t0) && at <= t1; };
  // Event times are clamped to the length, so an event placed past the end fires when the clip
  // reaches its end. Once the time has moved beyond the length, nothing is due any more.
  if (!clip.isLooping() || length <= 0) {
    for (const AnimationEvent& e : events)
      if (due(Clamp(e.time, 0, length))) out.push_back(e);
    return false;
  }
  // Tries each event in every pass the interval touches. With length 1, t0 = 0.8 and t1 = 2.3, the
  // passes are 0 to 2; an event at 0.5 lands on 0.5, 1.5 and 2.5, and only 1.5 is due.
  const double first = std::floor(t0 / length);
  double last = std::floor(t1 / length);
  bool capped = false;
  if (last - first + 1 > kMaxPassesPerUpdate) {
    last = first + kMaxPassesPerUpdate - 1;
    capped = true;
  }
  for (double pass = first; pass <= last; ++pass)
    for (const AnimationEvent& e : events)
      if (double at = pass * length + Clamp(e.time, 0, length); due(at)) out.push_back(e);
  return capped;
}

}  // namespace

namespace detail {
// Lets the frame hook call the private Advance; the header names this struct as a friend.
struct AnimatorAccess {
  static void Advance(Animator& animator, double deltaTime) { animator.Advance(deltaTime); }
};
}  // namespace detail

namespace {
// Initialising this constant registers the hook during static initialisation, so no other code has
// to call it.
const bool kRegistered = [] {
  Player::AddInitHook([](Player& player, const PlayerOptions&) {
    player.AddFrameHook(FramePhase::BeforeLateUpdate, [] {
      AnimatorWorld* animators = AnimatorsOfPlayer();
      if (animators == nullptr) return;
      const double deltaTime = Time::deltaTime();
      animators->active.ForEach([deltaTime](Component* component) {
        // Held by Ref because an event handler may destroy the animator before the catch block
        // names it in the log. Catching here, per animator, lets the others still advance in this
        // frame.
        Ref<Animator> animator(static_cast<Animator*>(component));
        try {
          detail::AnimatorAccess::Advance(*animator, deltaTime);
        } catch (...) {
          Debug::LogException(std::current_exception(), animator.get());
        }
      });
    });
  });
  return true;
}();
}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
  const int hash = Animator::StringToHash(name);
  return hash == shortNameHash || hash == fullPathHash;
}

Animator::Animator() = default;

Animator::~Animator() {
  // The slot is -1 until the animator is listed, so one that was never enabled doesn't look for
  // the world.
  if (activeSlot_ >= 0)
    if (AnimatorWorld* animators = AnimatorsOfPlayer()) animators->active.Remove(activeSlot_);
}

int Animator::StringToHash(std::string_view name) {
  const uLong crc = crc32_z(0L, reinterpret_cast<const Bytef*>(name.data()), name.size());
  // Checksums with the top bit set come out negative: "123456789" gives 0xCBF43926, which is
  // -873187034 as an int.
  return static_cast<int>(static_cast<uint32_t>(crc));
}

const AnimatorController* Animator::Root() const {
  RuntimeAnimatorController* controller = controller_.get();
  return controller ? controller->rootController() : nullptr;
}

void Animator::SetRuntimeAnimatorController(RuntimeAnimatorController* controller) {
  // A null controller is never taken as "the same one", since get() is also null for a destroyed
  // controller; Rebind then clears the layers left over from it.
  if (controller != nullptr && controller_.get() == controller) return;
  controller_ = controller;
  Rebind();
}

int Animator::layerCount() const {
  const AnimatorController* root = Root();
  return root ? static_cast<int>(root->layers().size()) : 0;
}

bool Animator::HasState(int layerIndex, int stateID) const {
  const AnimatorController* root = Root();
  return root != nullptr && root->FindState(layerIndex, stateID) >= 0;
}

void Animator::StartState(std::size_t layer, int state, double time) {
  LayerPlayback& playback = layers_[layer];
  playback.state = state;
  playback.time = time;
  playback.fresh = true;
  // The counter belongs to the animator, not the layer, so it survives Rebind clearing layers_. A
  // restarted layer therefore never shows the number Advance remembered, even when it plays the
  // same state again.
  playback.generation = ++generation_;
}

// Fits layers_ to the controller while leaving valid playback untouched. Only a layer whose state
// index no longer exists, or which has none although states are there, starts at its default
// state. An out-of-range default is clamped: 5 among 3 states gives 2. A layer without states
// keeps -1.
void Animator::SyncLayers(const AnimatorController& root) {
  const std::vector<AnimatorController::Layer>& layers = root.layers();
  layers_.resize(layers.size());
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const int states = static_cast<int>(layers[i].states.size());
    if (layers_[i].state >= states || (layers_[i].state < 0 && states > 0))
      StartState(i, states > 0 ? std::clamp(layers[i].defaultState, 0, states - 1) : -1, 0.0);
  }
}

void Animator::Rebind() {
  // Emptying the list first makes SyncLayers see every layer as not started, so all of them
  // restart, not just the invalid ones.
  layers_.clear();
  const AnimatorController* root = Root();
  if (root == nullptr) return;
  SyncLayers(*root);
  // On an inactive object the states are reset but the sprite is left as it was. The layers stay
  // fresh either way, so events at time 0 still fire at the next Advance.
  if (gameObject() == nullptr || !gameObject()->activeInHierarchy()) return;
  for (std::size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].state >= 0)
      if (AnimationClip* clip = ClipOf(*root, i, layers_[i].state)) ShowSprite(*clip, layers_[i].time);
}

// Needs a game object; both callers run only when there is one. A missing track changes nothing,
// whereas a key with a null sprite clears the renderer's sprite.
void Animator::ShowSprite(const AnimationClip& clip, double time) {
  const SpriteKeyframe* key = clip.SpriteKeyAt(time);
  if (key == nullptr) return;
  if (auto* renderer = gameObject()->GetComponent<SpriteRenderer>()) renderer->sprite = key->sprite;
}

// The root controller supplies the state's motion, but the assigned controller gets to replace it,
// so lengths, events and sprites come from the resolved clip. `layer` and `state` must be valid
// indices. Null when the state has no motion.
AnimationClip* Animator::ClipOf(const AnimatorController& root, std::size_t layer, int state) const {
  AnimationClip* original = root.layers()[layer].states[static_cast<std::size_t>(state)].motion.get();
  RuntimeAnimatorController* controller = controller_.get();
  return controller && original ? controller->ResolveClip(original) : original;
}

bool Animator::GoToState(int hash, int layer, float normalizedTime, const char* caller,
                         const std::string* stateName) {
  const AnimatorController* root = Root();
  const std::string who = gameObject() ? "'" + gameObject()->name + "'" : "an object";
  if (root == nullptr) {
    Debug::LogWarning(std::string(caller) + ": the animator of " + who + " has no controller.", this);
    return false;
  }
  // Syncing first gives a Play made before the first Advance real layers to switch, and checks
  // `layer` against the controller as it is now.
  SyncLayers(*root);
  const int count = static_cast<int>(layers_.size());
  if (layer < -1 || layer >= count) {
    Debug::LogWarning(std::string(caller) + ": the animator of " + who + " has no layer " + std::to_string(layer) +
                          ".",
                      this);
    return false;
  }
  int targetLayer = -1;
  int targetState = -1;
  if (hash == 0) {
    targetLayer = std::max(layer, 0);
    targetState = layers_[static_cast<std::size_t>(targetLayer)].state;
  } else if (layer >= 0) {
    targetLayer = layer;
    targetState = root->FindState(layer, hash);
  } else {
    // Stops at the first layer that knows the hash; if none does, targetState stays negative and
    // the warning below follows.
    for (int i = 0; i < count && targetState < 0; ++i)
      if ((targetState = root->FindState(i, hash)) >= 0) targetLayer = i;
  }
  if (targetState < 0) {
    Debug::LogWarning(std::string(caller) + ": the animator of " + who + " has no state " +
                          (stateName ? "'" + *stateName + "'" : "with hash " + std::to_string(hash)) + ".",
                      this);
    return false;
  }
  const auto index = static_cast<std::size_t>(targetLayer);
  // kDefaultTime is minus infinity, so a non-finite time means none was given. When the state
  // already plays, its time, fresh flag and generation stay as they are and no event fires again.
  if (!std::isfinite(normalizedTime)) {
    if (layers_[index].state != targetState) StartState(index, targetState, 0.0);
    return true;
  }
  AnimationClip* clip = ClipOf(*root, index, targetState);
  const double length = clip ? std::max(0.0f, clip->length) : 0.0;
  // An explicit time restarts the state even if it is the current one. 2.5 on a clip of 2 seconds
  // starts at 5 seconds, unwrapped; negative values start at 0, and so does a state without a
  // clip.
  StartState(index, targetState, std::max(0.0, static_cast<double>(normalizedTime)) * length);
  return true;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  GoToState(StringToHash(stateName), layer, normalizedTime, "Play", &stateName);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
  GoToState(stateNameHash, layer, normalizedTime, "Play", nullptr);
}

void Animator::CrossFade(const std::string& stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset, float normalizedTransitionTime) {
  // The duration is recorded only when the switch succeeded, so a failed call leaves the previous
  // value.
  if (GoToState(StringToHash(stateName), layer, normalizedTimeOffset, "CrossFade", &stateName))
    lastCrossFadeDuration_ = normalizedTransitionDuration;
}

void Animator::CrossFade(int stateHashName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset, float normalizedTransitionTime) {
  if (GoToState(stateHashName, layer, normalizedTimeOffset, "CrossFade", nullptr))
    lastCrossFadeDuration_ = normalizedTransitionDuration;
}

float Animator::EffectiveSpeed(float value) {
  // NaN fails the comparison and infinity the finite test, so both count as speed 0. Time then
  // stands still, though a fresh state still fires the events at its start time.
  if (value >= 0 && std::isfinite(value)) return value;
  if (!warnedNegativeSpeed_) {
    warnedNegativeSpeed_ = true;
    Debug::LogWarning("The animator of '" + (gameObject() ? gameObject()->name : std::string()) +
                          "' has a negative or undefined speed; it holds its states still.",
                      this);
  }
  return 0.0f;
}

void Animator::Update(float deltaTime) {
  // Written as a negated comparison so that NaN is refused too.
  if (!(deltaTime >= 0) || !std::isfinite(deltaTime)) {
    Debug::LogWarning("Animator.Update needs a time of zero or more seconds.", this);
    return;
  }
  if (gameObject() == nullptr || !gameObject()->activeInHierarchy()) return;
  Advance(deltaTime);
}

bool Animator::Fire(const AnimationEvent& event, const std::string& clipName) {
  if (event.functionName.empty()) {
    Debug::LogWarning("An animation event of clip '" + clipName + "' on '" + gameObject()->name +
                          "' has no function name.",
                      this);
    // No handler ran, so nothing can have changed and the remaining events may go on.
    return true;
  }
  // The handler may destroy this animator, so the return line asks the Ref before touching any
  // member.
  Ref<Animator> self(this);
  // With no receiver no script ran, so the object is still there to name.
  if (!detail::SendMessageTo(gameObject(), event.functionName, event.Argument(), false))
    Debug::LogWarning("'" + gameObject()->name + "' animation event '" + event.functionName + "' on clip '" +
                          clipName + "' has no receiver.",
                      this);
  return self && self->gameObject()->activeInHierarchy();
}

void Animator::Advance(double deltaTime) {
  const AnimatorController* root = Root();
  if (root == nullptr) return;
  // Counts the Advance calls of this animator that are still running, one inside another through
  // event handlers. With eight under way, a ninth returns before it moves any time.
  if (depth_ >= kMaxEventDepth) {
    Debug::LogError("The animation events of '" + gameObject()->name +
                        "' keep updating their animator; the chain is cut off.",
                    this);
    return;
  }
  SyncLayers(*root);
  const double scale = EffectiveSpeed(speed);
  Ref<Animator> self(this);
  struct DepthGuard {
    Ref<Animator>& owner;
    // Lowers the depth on every way out, including an exception from a handler, and goes through
    // the Ref because the animator may be gone by then.
    ~DepthGuard() {
      if (owner) --owner->depth_;
    }
  } guard{self};
  ++depth_;
  std::vector<AnimationEvent> due;
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    LayerPlayback& playback = layers_[i];
    if (playback.state < 0) continue;
    const AnimatorController::State& state = root->layers()[i].states[static_cast<std::size_t>(playback.state)];
    const double t0 = playback.time;
    // Both speeds multiply: 0.5 seconds at animator speed 2 and state speed 0.5 moves the clip by
    // 0.5 seconds.
    const double t1 = t0 + deltaTime * scale * EffectiveSpeed(state.speed);
    const bool fresh = playback.fresh;
    // Stored before any event fires, so a handler that reads the state sees the new time, and one
    // that calls Update carries on from t1 without firing these events again.
    playback.time = t1;
    playback.fresh = false;
    AnimationClip* clip = ClipOf(*root, i, playback.state);
    if (clip == nullptr) continue;
    // Shown before the events, so a sprite set by a handler stays until the next sample.
    ShowSprite(*clip, t1);
    due.clear();
    if (CollectEvents(*clip, t0, t1, fresh, due))
      Debug::LogWarning("Clip '" + clip->name + "' looped more than " + std::to_string(int(kMaxPassesPerUpdate)) +
                            " times in one update; the events of the passes after those were skipped.",
                        this);
    // Handlers may destroy the clip, switch the state or replace the controller.
    const std::string clipName = clip->name;
    // Copied because a handler may resize or clear layers_, which leaves `playback` dangling;
    // after Fire the layer is looked up again by index.
    const uint32_t generation = playback.generation;
    for (const AnimationEvent& event : due) {
      if (!Fire(event, clipName)) return;
      // A different root or fewer layers makes the rest of this update meaningless, so it ends. A
      // new generation only means that this layer restarted: its leftover events are dropped and
      // the later layers still advance.
      if (Root() != root || i >= layers_.size()) return;
      if (layers_[i].generation != generation) break;
    }
  }
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
  AnimatorStateInfo info;
  const AnimatorController* root = Root();
  if (root == nullptr || layerIndex < 0 || layerIndex >= static_cast<int>(root->layers().size())) {
    Debug::LogWarning("GetCurrentAnimatorStateInfo: no layer " + std::to_string(layerIndex) + " to read.", this);
    return info;
  }
  const auto index = static_cast<std::size_t>(layerIndex);
  const AnimatorController::Layer& layer = root->layers()[index];
  if (layer.states.empty()) return info;
  // This method is const and can't sync the layers, so a layer not started yet, or holding a stale
  // index, is reported as its default state at time 0, which is what SyncLayers would start.
  LayerPlayback playback;
  if (index < layers_.size() && layers_[index].state >= 0 &&
      layers_[index].state < static_cast<int>(layer.states.size())) {
    playback = layers_[index];
  } else {
    playback.state = std::clamp(layer.defaultState, 0, static_cast<int>(layer.states.size()) - 1);
  }
  const AnimatorController::State& state = layer.states[static_cast<std::size_t>(playback.state)];
  info.shortNameHash = state.nameHash;
  info.fullPathHash = state.fullPathHash;
  info.speed = state.speed;
  if (AnimationClip* clip = ClipOf(*root, index, playback.state)) {
    const double length = std::max(0.0f, clip->length);
    // Not wrapped: 5 seconds into a clip of 2 gives 2.5.
    info.normalizedTime = length > 0 ? static_cast<float>(playback.time / length) : 0.0f;
    // A clip of 2 seconds at state speed 0.5 reports 4. The animator's own speed isn't included,
    // and a state speed of zero or less reports the plain clip length.
    info.length = state.speed > 0 ? static_cast<float>(length / state.speed) : static_cast<float>(length);
    info.loop = clip->isLooping();
  }
  return info;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layerIndex) const {
  std::vector<AnimatorClipInfo> clips;
  const AnimatorController* root = Root();
  // Without a controller the list is empty and, unlike in GetCurrentAnimatorStateInfo, nothing is
  // logged.
  if (root == nullptr) return clips;
  if (layerIndex < 0 || layerIndex >= static_cast<int>(root->layers().size())) {
    Debug::LogWarning("GetCurrentAnimatorClipInfo: no layer " + std::to_string(layerIndex) + " to read.", this);
    return clips;
  }
  const auto index = static_cast<std::size_t>(layerIndex);
  const AnimatorController::Layer& layer = root->layers()[index];
  if (layer.states.empty()) return clips;
  int state = std::clamp(layer.defaultState, 0, static_cast<int>(layer.states.size()) - 1);
  if (index < layers_.size() && layers_[index].state >= 0 &&
      layers_[index].state < static_cast<int>(layer.states.size()))
    state = layers_[index].state;
  if (AnimationClip* clip = ClipOf(*root, index, state)) clips.push_back({clip, 1.0f});
  return clips;
}

int Animator::GetCurrentAnimatorClipInfoCount(int layerIndex) const {
  // Builds the whole list to count it, so a bad layer logs the same warning here.
  return static_cast<int>(GetCurrentAnimatorClipInfo(layerIndex).size());
}

void Animator::OnEnable() {
  if (AnimatorWorld* animators = AnimatorsOfPlayer()) animators->active.Add(this, activeSlot_);
  // False on the first enable, so a state chosen by Play before then is kept.
  if (resetOnEnable_) {
    resetOnEnable_ = false;
    Rebind();
  }
}

void Animator::OnDisable() {
  if (AnimatorWorld* animators = AnimatorsOfPlayer()) animators->active.Remove(activeSlot_);
  // The setting is read when the animator is disabled; changing it while disabled has no effect on
  // the next enable.
  resetOnEnable_ = !keepAnimatorStateOnDisable;
}

}  // namespace engine
