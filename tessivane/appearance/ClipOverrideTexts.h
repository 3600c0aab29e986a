#pragma once
// The names the clip override animator and the unit prefabs' controllers and clips must share.

#include <string_view>

namespace tessivane::appearance {

// The clip that both unit controllers play in their step state; every entry's clip is put in its
// place. The unit prefabs' controllers must name exactly these.
inline constexpr std::string_view kPlaceholderClipName = "step_placeholder";
// The state that plays the placeholder clip (addressed by its name hash).
inline constexpr std::string_view kStepStateName = "Step";
// Animation-event method names the component answers on its object: a step event carries a ClipEntry
// as its object parameter; the finished event marks the end of a clip. Each has a second name, the
// one the battle's event relay on the visual answers, so one set of clips serves both objects.
inline constexpr std::string_view kStepEventName = "OnClipEvent";
inline constexpr std::string_view kStepEventSecondName = "OnStepEvent";
inline constexpr std::string_view kFinishedEventName = "OnClipFinished";
inline constexpr std::string_view kFinishedEventSecondName = "OnFinishedEvent";

}  // namespace tessivane::appearance
