#pragma once
// Small pieces the content's canvas builders share.

#include <string>

#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace content {

// A rectangle of `size` centred in its parent, offset by `at`.
engine::RectTransform* CentredRect(const std::string& name, engine::Transform* parent, engine::Vector2 at,
                                   engine::Vector2 size);

}  // namespace content
