#pragma once
// AnimationClip: an asset an animator state plays: a length, a frame rate, a wrap mode and events that
// call a method by name on the animated object at given clip times. Clips carry no curves: nothing
// the game shows depends on sampled properties, only on time and events.
//
// Resources JSON type "AnimationClip":
//   {"length": 1.0, "frameRate": 30, "wrapMode": "Loop" (or "loop": true),
//    "events": [{"time": 0.5, "functionName": "OnHitEvent", "floatParameter": 0, "intParameter": 0,
//                "stringParameter": "", "objectReference": "Battle/Steps/slash"}]}

#include <string>
#include <vector>

#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"  // WrapMode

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

 private:
  std::vector<AnimationEvent> events_;
};

}  // namespace engine
