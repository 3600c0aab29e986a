#pragma once
// The persistent services of audio, display, exit and the tooltip, for the services scene: one
// builder per service object, each a root object of the scene being built.

#include <string_view>

namespace engine {
class GameObject;
}

namespace content::core {

inline constexpr std::string_view kAudioManagerName = "AudioManager";
inline constexpr std::string_view kDisplaySettingsName = "DisplaySettings";
inline constexpr std::string_view kExitHandlerName = "ExitHandler";
inline constexpr std::string_view kTooltipName = "Tooltip";
// The mixer the audio manager routes into (content/resources).
inline constexpr std::string_view kMainMixerPath = "Audio/MainMixer";

// The audio manager with its three sources, routed into the main mixer's three groups.
engine::GameObject* BuildAudioManager();
engine::GameObject* BuildDisplaySettings();
engine::GameObject* BuildExitHandler();
// The tooltip on a canvas of its own, above every screen.
engine::GameObject* BuildTooltip();

// All four.
void BuildClientServices();
// Shaders these services' components make materials from.
void RegisterClientServices();

}  // namespace content::core
