#pragma once
// AnimationClip: an asset an animator state plays: a length, a frame rate, a wrap mode, events that
// call a method by name on the animated object at given clip times, and optionally a sprite track.
// The sprite track is the one curve clips carry: the animator shows its keys on the SpriteRenderer of
// its own object (see Animator.h). Nothing else the game shows depends on sampled properties.
//
// Resources JSON type "AnimationClip":
//   {"length": 1.0, "frameRate": 30, "wrapMode": "Loop" (or "loop": true),
//    "events": [{"time": 0.5, "functionName": "OnHitEvent", "floatParameter": 0, "intParameter": 0,
//                "stringParameter": "", "objectReference": "Battle/Steps/slash"}],
//    "sprites": [{"time": 0, "sprite": "Art/Sprites/Looks/aura_ember"}, {"time": 0.6, "sprite": "..."}]}
// A sprite key's sprite is looked up when the clip loads: a path that finds no sprite drops the key
// with a warning, a malformed key (not an object, no finite time of zero or more, no sprite path) drops
// it with an error. Either way the rest of the clip loads. "sprites" that is not a list fails the clip.

#include <string>
#include <vector>

#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"  // WrapMode
#include "engine/render/Sprite.h"

namespace engine {

struct AnimationEvent {
  float time = 0.0f;  // seconds into the clip; clamped to the clip's length when it fires
  std::string functionName;
  float floatParameter = 0.0f;
  int intParameter = 0;
  std::string stringParameter;
  Ref<Object> objectReferenceParameter;
  // From content files: a resource path, looked up each time the event fires (so clips and the data
  // they refer to may refer back to each other).
  std::string objectReferencePath;

  // The one argument the receiving method gets: the object reference when one is set (none once its
  // object is destroyed), else the
  // text when it is not empty, else the float when it is not zero, else the int. Receivers convert
  // between int and float, so an event that sets one parameter suits a method of any argument kind.
  MessageArg Argument() const;
};

// One key of a clip's sprite track: from `time` on, until the next key, the clip shows `sprite`.
struct SpriteKeyframe {
  float time = 0.0f;   // seconds into the clip
  Ref<Sprite> sprite;  // a null or destroyed sprite shows none
};

class AnimationClip : public Object {
 public:
  AnimationClip();
  explicit AnimationClip(std::string clipName, float length = 1.0f, WrapMode wrapMode = WrapMode::Once);
  ~AnimationClip() override;

  float length = 1.0f;      // seconds
  float frameRate = 60.0f;  // frames per second, for content that counts in frames
  WrapMode wrapMode = WrapMode::Once;

  // Loop and PingPong repeat; the animator plays ping-pong like a loop, as no curve shows the
  // direction.
  bool isLooping() const noexcept { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }

  // Events in time order (equal times keep the order they were added in).
  const std::vector<AnimationEvent>& events() const noexcept { return events_; }
  void AddEvent(AnimationEvent event);
  void SetEvents(std::vector<AnimationEvent> events);

  // The sprite track, keys in time order (equal times keep the order they were added in). A clip with
  // no keys leaves the animated object's sprite alone.
  const std::vector<SpriteKeyframe>& spriteKeyframes() const noexcept { return spriteKeys_; }
  bool hasSpriteTrack() const noexcept { return !spriteKeys_.empty(); }
  void AddSpriteKeyframe(float time, Sprite* sprite);
  void SetSpriteKeyframes(std::vector<SpriteKeyframe> keys);
  // The key that shows at unwrapped clip time `time`: the last key at or before it once the time is
  // wrapped (looping clips) or held at the length (others); the first key before any key's time.
  // Null when the clip has no track.
  const SpriteKeyframe* SpriteKeyAt(double time) const;

 private:
  std::vector<AnimationEvent> events_;
  std::vector<SpriteKeyframe> spriteKeys_;
};

}  // namespace engine
