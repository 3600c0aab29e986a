#pragma once
// Names of the audio and display settings and the music library's path, which the settings panel,
// the audio manager's header and the tests share.

#include <string_view>

namespace tessivane::core {

inline constexpr std::string_view kMusicLibraryPath = "Audio/MusicLibrary";
// Audio: each name is both the preferences key and the mixer's exposed parameter.
inline constexpr std::string_view kVolume1Name = "MusicVolume";
inline constexpr std::string_view kVolume2Name = "EffectsVolume";
inline constexpr std::string_view kVolume3Name = "InterfaceVolume";
// Display settings: the preferences key of the chosen resolution.
inline constexpr std::string_view kResolutionIndexKey = "ResolutionIndex";

}  // namespace tessivane::core
