/*
 * Builds clip entries from the JSON fields of their resources and answers where an entry's object
 * stands for a given owner kind. A static initialiser registers the builder with the resource
 * loader, which then calls it with an asset's field text. The JSON is first read into plain
 * records, then copied into the entry, with the clip path resolved to a loaded clip.
 */
#include "tessivane/appearance/ClipEntry.h"

#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/json/JsonConvert.h"
#include "engine/platform/Debug.h"
#include "tessivane/appearance/Constants.h"

namespace tessivane::appearance {

ClipEntry::~ClipEntry() = default;

engine::Vector2 ClipEntry::PositionFor(int kind) const {
  if (kind == 2) return position2;
  if (kind == 3) return position3;
  return position1;
}

namespace {

struct PointFields {
  float x = 0.0f;
  float y = 0.0f;
};
ENGINE_JSON_RECORD(PointFields, x, y)

struct ClipEntryFields {
  std::string clip;
  int target = 0;
  bool relative = false;
  PointFields position1;
  PointFields position2;
  PointFields position3;
};
ENGINE_JSON_RECORD(ClipEntryFields, clip, target, relative, position1, position2, position3)

// Content is ours, so the strict reader: a wrong kind of value is an error in the file, not a default.
std::unique_ptr<engine::Object> ClipEntryFromFields(const std::string& fieldsJson) {
  const ClipEntryFields fields = engine::JsonConvert::DeserializeObject<ClipEntryFields>(fieldsJson).value_or(ClipEntryFields{});
  auto entry = std::make_unique<ClipEntry>();
  // An empty path silently gives an entry without a clip. A path that fails to load logs a
  // warning, but the entry is still returned; PlayTimed ignores both.
  if (!fields.clip.empty()) {
    entry->clip = engine::Resources::Load<engine::AnimationClip>(fields.clip);
    if (!entry->clip) engine::Debug::LogWarning("ClipEntry: no animation clip at '" + fields.clip + "'.");
  }
  entry->target = fields.target;
  entry->relative = fields.relative;
  entry->position1 = {fields.position1.x, fields.position1.y};
  entry->position2 = {fields.position2.x, fields.position2.y};
  entry->position3 = {fields.position3.x, fields.position3.y};
  return entry;
}

const bool kRegistered = [] {
  engine::Resources::RegisterType(std::string(kClipEntryType), ClipEntryFromFields);
  return true;
}();

}  // namespace
}  // namespace tessivane::appearance
