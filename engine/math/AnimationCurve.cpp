/*
 * Stores keys sorted by time and turns a time into a value by blending the two keys around it.
 * SetKeys, AddKey and MoveKey each keep the times finite and distinct; the binary searches and the
 * divisions by a segment's span rest on that. Evaluate handles the empty and one-key cases, folds
 * an outside time into the keyed range, then hands it to EvaluateInside. Inserting, moving or
 * removing a key can shift the indices of others.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/platform/Debug.h"

namespace engine {

namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Maps a time outside [start, end] back inside it by the wrap mode.
float Wrap(float time, float start, float end, WrapMode mode) {
  // Above zero, since Evaluate gets here only with two or more keys of distinct times; Repeat and
  // PingPong divide by it.
  const float span = end - start;
  switch (mode) {
    case WrapMode::Loop:
      return start + Mathf::Repeat(time - start, span);
    case WrapMode::PingPong:
      // With keys from 1 to 3, time 4 is 3 past the start and reflects to 1, giving 2; Loop would
      // give 1 + 1 = 2 as well, but at 3.5 they give 2.5 and 1.5.
      return start + Mathf::PingPong(time - start, span);
    default:
      return Mathf::Clamp(time, start, end);
  }
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  // A NaN time would break the ordering every lookup relies on.
  const auto badTime = [](const Keyframe& k) { return !std::isfinite(k.time); };
  const auto bad = std::count_if(keys.begin(), keys.end(), badTime);
  if (bad > 0) {
    Debug::LogWarning("AnimationCurve: dropped " + std::to_string(bad) + " key(s) with a non-finite time");
    keys.erase(std::remove_if(keys.begin(), keys.end(), badTime), keys.end());
  }
  // Stability matters: unique keeps the first of each equal run, which must be the caller's first.
  std::stable_sort(keys.begin(), keys.end(), ByTime);
  keys.erase(std::unique(keys.begin(), keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
             keys.end());
  keys_ = std::move(keys);
}

int AnimationCurve::AddKey(Keyframe key) {
  if (!std::isfinite(key.time)) return -1;
  // The first key not earlier than the new one is the only place a duplicate can be, and also the
  // insertion point.
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, ByTime);
  if (at != keys_.end() && at->time == key.time) return -1;
  return static_cast<int>(keys_.insert(at, key) - keys_.begin());
}

int AnimationCurve::MoveKey(int index, Keyframe key) {
  if (index < 0 || index >= length()) {
    Debug::LogError("AnimationCurve::MoveKey: index " + std::to_string(index) + " is out of range (" +
                    std::to_string(length()) + " keys)");
    return -1;
  }
  const float oldTime = keys_[static_cast<std::size_t>(index)].time;
  // Removed before the clash search, so the key cannot clash with itself and may keep its own
  // time.
  keys_.erase(keys_.begin() + index);
  const auto clash = std::find_if(keys_.begin(), keys_.end(),
                                  [&key](const Keyframe& k) { return k.time == key.time; });
  // The old time is free again after the erase, so falling back to it cannot create a duplicate;
  // the new value and tangents still apply.
  if (clash != keys_.end() || !std::isfinite(key.time)) key.time = oldTime;
  const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, ByTime);
  return static_cast<int>(keys_.insert(at, key) - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) {
    Debug::LogError("AnimationCurve::RemoveKey: index " + std::to_string(index) + " is out of range (" +
                    std::to_string(length()) + " keys)");
    return;
  }
  keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (keys_.size() == 1) return keys_.front().value;
  const float start = keys_.front().time, end = keys_.back().time;
  if (std::isnan(time)) time = start;
  // A time exactly on an end key is not wrapped, so a loop evaluated at its last key gives that
  // key's value, not the first's.
  if (time < start)
    time = Wrap(time, start, end, preWrapMode);
  else if (time > end)
    time = Wrap(time, start, end, postWrapMode);
  return EvaluateInside(time);
}

float AnimationCurve::EvaluateInside(float time) const {
  // The segment whose right key is the first one after `time`.
  auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                [](float t, const Keyframe& key) { return t < key.time; });
  if (right == keys_.begin()) return keys_.front().value;
  // The last key's own time lands here, as no key lies after it.
  if (right == keys_.end()) return keys_.back().value;
  const Keyframe& k0 = *(right - 1);
  const Keyframe& k1 = *right;
  const float span = k1.time - k0.time;
  // Tangents are slopes per unit of time while s runs 0 to 1, hence the scaling: slope 2 over a
  // span of 0.5 gives 1.
  const float m0 = k0.outTangent * span;
  const float m1 = k1.inTangent * span;
  // An infinite tangent marks a step: hold the left value until the next key.
  if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;
  const float s = (time - k0.time) / span;
  const float s2 = s * s, s3 = s2 * s;
  // At s = 0.5 the four weights are 0.5, 0.125, 0.5 and -0.125, so flat tangents give the mean of
  // the two values.
  return (2.0f * s3 - 3.0f * s2 + 1.0f) * k0.value + (s3 - 2.0f * s2 + s) * m0 +
         (-2.0f * s3 + 3.0f * s2) * k1.value + (s3 - s2) * m1;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
  // Tangents equal to the slope reduce the cubic to a straight line.
  return AnimationCurve({Keyframe(timeStart, valueStart, slope, slope), Keyframe(timeEnd, valueEnd, slope, slope)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
  if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
  // The tangents default to 0, so a quarter of the way through the value has moved by only about
  // 0.156 of the change.
  return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
  return Linear(timeStart, value, timeEnd, value);
}

}  // namespace engine
