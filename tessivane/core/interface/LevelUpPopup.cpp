/*
 * Schedules the object's destruction once, at Start, with the delay set by then.
 */
#include "tessivane/core/interface/LevelUpPopup.h"

namespace tessivane::core {

void LevelUpPopup::Start() { engine::Object::Destroy(gameObject(), closeAfterSeconds); }

}  // namespace tessivane::core
