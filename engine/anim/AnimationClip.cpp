#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/detail/AnimJson.h"
#include "engine/assets/Resources.h"
#include "engine/json/JsonFields.h"
#include "engine/platform/Debug.h"

namespace engine {

MessageArg AnimationEvent::Argument() const {
  // A reference that was set stays the argument after its object died: the receiver gets none.
  if (objectReferenceParameter.Identity() != nullptr) return objectReferenceParameter.get();
  if (!objectReferencePath.empty()) {
    if (Object* object = Resources::Load<Object>(objectReferencePath)) return object;
    Debug::LogWarning("The animation event '" + functionName + "' refers to the missing asset '" +
                      objectReferencePath + "'.");
    return static_cast<Object*>(nullptr);
  }
  if (!stringParameter.empty()) return stringParameter;
  if (floatParameter != 0.0f) return floatParameter;
  if (intParameter != 0) return intParameter;
  return std::monostate{};
}

AnimationClip::AnimationClip() = default;

AnimationClip::AnimationClip(std::string clipName, float clipLength, WrapMode mode)
    : Object(std::move(clipName)), length(clipLength), wrapMode(mode) {}

AnimationClip::~AnimationClip() = default;

void AnimationClip::AddEvent(AnimationEvent event) {
  auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                             [](float time, const AnimationEvent& e) { return time < e.time; });
  events_.insert(at, std::move(event));
}

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
  std::stable_sort(events.begin(), events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  events_ = std::move(events);
}

void AnimationClip::AddSpriteKeyframe(float time, Sprite* sprite) {
  auto at = std::upper_bound(spriteKeys_.begin(), spriteKeys_.end(), time,
                             [](float t, const SpriteKeyframe& k) { return t < k.time; });
  spriteKeys_.insert(at, SpriteKeyframe{time, Ref<Sprite>(sprite)});
}

void AnimationClip::SetSpriteKeyframes(std::vector<SpriteKeyframe> keys) {
  std::stable_sort(keys.begin(), keys.end(),
                   [](const SpriteKeyframe& a, const SpriteKeyframe& b) { return a.time < b.time; });
  spriteKeys_ = std::move(keys);
}

const SpriteKeyframe* AnimationClip::SpriteKeyAt(double time) const {
  if (spriteKeys_.empty()) return nullptr;
  const double span = std::max(0.0, static_cast<double>(length));
  double at = std::max(0.0, time);
  if (isLooping() && span > 0) {
    at = std::fmod(at, span);
  } else {
    at = std::min(at, span);
  }
  // Keys past the length show at the length, as events fire there.
  auto after = std::upper_bound(spriteKeys_.begin(), spriteKeys_.end(), at,
                                [span](double t, const SpriteKeyframe& k) {
                                  return t < std::min<double>(k.time, span);
                                });
  return after == spriteKeys_.begin() ? &spriteKeys_.front() : &*(after - 1);
}

namespace detail {

namespace {

WrapMode WrapModeFromText(const std::string& text) {
  if (text == "Default") return WrapMode::Default;
  if (text == "Once") return WrapMode::Once;
  if (text == "Loop") return WrapMode::Loop;
  if (text == "PingPong") return WrapMode::PingPong;
  if (text == "ClampForever") return WrapMode::ClampForever;
  throw JsonFieldError("field 'wrapMode' must be Default, Once, Loop, PingPong or ClampForever");
}

}  // namespace

std::unique_ptr<AnimationClip> AnimationClipFromJson(const nlohmann::json& fields) {
  auto clip = std::make_unique<AnimationClip>();
  clip->name = StringField(fields, "name");
  const double length = NumberField(fields, "length", 1.0);
  if (length < 0 || length > std::numeric_limits<float>::max())
    throw JsonFieldError("field 'length' must be zero or more seconds");
  clip->length = static_cast<float>(length);
  const double frameRate = NumberField(fields, "frameRate", 60.0);
  if (frameRate <= 0 || frameRate > 10000)
    throw JsonFieldError("field 'frameRate' must be above 0 (at most 10000)");
  clip->frameRate = static_cast<float>(frameRate);
  if (const nlohmann::json* mode = FindField(fields, "wrapMode")) {
    if (!mode->is_string()) throw JsonFieldError("field 'wrapMode' must be a text");
    clip->wrapMode = WrapModeFromText(mode->get<std::string>());
  } else if (BoolField(fields, "loop", false)) {
    clip->wrapMode = WrapMode::Loop;
  }
  std::vector<AnimationEvent> events;
  if (const nlohmann::json* list = FindField(fields, "events")) {
    if (!list->is_array()) throw JsonFieldError("field 'events' must be a list");
    for (const nlohmann::json& entry : *list) {
      if (!entry.is_object()) throw JsonFieldError("each of 'events' must be an object");
      AnimationEvent event;
      const double time = NumberField(entry, "time", 0.0);
      if (std::abs(time) > std::numeric_limits<float>::max()) throw JsonFieldError("field 'time' is out of range");
      event.time = static_cast<float>(time);
      event.functionName = StringField(entry, "functionName");
      const double floatParameter = NumberField(entry, "floatParameter", 0.0);
      if (std::abs(floatParameter) > std::numeric_limits<float>::max())
        throw JsonFieldError("field 'floatParameter' is out of range");
      event.floatParameter = static_cast<float>(floatParameter);
      event.intParameter = static_cast<int>(
          IntegerField(entry, "intParameter", 0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
      event.stringParameter = StringField(entry, "stringParameter");
      event.objectReferencePath = StringField(entry, "objectReference");
      events.push_back(std::move(event));
    }
  }
  clip->SetEvents(std::move(events));
  std::vector<SpriteKeyframe> keys;
  if (const nlohmann::json* list = FindField(fields, "sprites")) {
    if (!list->is_array()) throw JsonFieldError("field 'sprites' must be a list");
    const std::string clipName = clip->name.empty() ? std::string("a clip") : "clip '" + clip->name + "'";
    for (std::size_t i = 0; i < list->size(); ++i) {
      const nlohmann::json& entry = (*list)[i];
      const std::string which = "sprite key " + std::to_string(i) + " of " + clipName;
      std::string path;
      double time = 0;
      try {
        if (!entry.is_object()) throw JsonFieldError("it must be an object");
        time = NumberField(entry, "time", 0.0);
        if (time < 0 || time > std::numeric_limits<float>::max())
          throw JsonFieldError("field 'time' must be zero or more seconds");
        path = StringField(entry, "sprite");
        if (path.empty()) throw JsonFieldError("field 'sprite' must name a sprite");
      } catch (const JsonFieldError& error) {
        Debug::LogError("Dropped " + which + ": " + error.what() + ".");
        continue;
      }
      Sprite* sprite = Resources::Load<Sprite>(path);
      if (sprite == nullptr) {
        Debug::LogWarning("Dropped " + which + ": no sprite at '" + path + "'.");
        continue;
      }
      keys.push_back(SpriteKeyframe{static_cast<float>(time), Ref<Sprite>(sprite)});
    }
  }
  clip->SetSpriteKeyframes(std::move(keys));
  return clip;
}

}  // namespace detail

namespace {
// NOTE: registered here, beside the class's key function: the engine is a static library, and any
// use of AnimationClip (even a cast in Resources::Load) links this file and so the asset type.
const bool kRegistered = [] {
  Resources::RegisterParsedType("AnimationClip", [](const nlohmann::json& fields) -> std::unique_ptr<Object> {
    return detail::AnimationClipFromJson(detail::FieldsObject(fields));
  });
  return true;
}();
}  // namespace

}  // namespace engine
