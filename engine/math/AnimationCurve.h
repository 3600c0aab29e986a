#pragma once
// A float curve over time: keys joined by cubic Hermite segments using each key's tangents (slopes in
// value per unit of time). Outside the keys the wrap modes decide: hold the end value, loop, or
// ping-pong over the keyed span. Keys stay sorted by time and no two share a time.

#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  constexpr Keyframe() = default;
  constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
  constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
      : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

// Clamp and Once are the same; Default behaves as Clamp.
enum class WrapMode { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Sorted by time; of keys sharing a time the first is kept; keys with a non-finite time are dropped
  // with a warning.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  const std::vector<Keyframe>& keys() const { return keys_; }
  void SetKeys(std::vector<Keyframe> keys);
  int length() const { return static_cast<int>(keys_.size()); }
  const Keyframe& operator[](int index) const { return keys_.at(static_cast<std::size_t>(index)); }

  // Inserts in time order and returns the new index, or -1 when a key already has that time (or the
  // time is not finite).
  int AddKey(Keyframe key);
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  // Replaces key `index` and returns its new index. When another key already has the new time, the
  // old key's time is kept (so too for a non-finite time). An index out of range logs an error and returns -1.
  int MoveKey(int index, Keyframe key);
  // An index out of range logs an error and changes nothing.
  void RemoveKey(int index);

  // 0 with no keys; the key's value with one.
  float Evaluate(float time) const;

  WrapMode preWrapMode = WrapMode::Clamp;
  WrapMode postWrapMode = WrapMode::Clamp;

  // A straight line; a single key when the times are equal.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat at both ends, eased in between; a single key when the times are equal.
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

 private:
  float EvaluateInside(float time) const;

  std::vector<Keyframe> keys_;
};

}  // namespace engine
