#pragma once
// Engine-internal: the animation assets read from the fields of their JSON files.

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"

namespace engine::detail {

// Throws JsonFieldError (with the field's name) for fields of the wrong kind or out of range.
std::unique_ptr<AnimationClip> AnimationClipFromJson(const nlohmann::json& fields);

}  // namespace engine::detail
