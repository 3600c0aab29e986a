#pragma once
// The battle data loader's log and player texts and the scene it returns to, which its tests compare.

#include <string_view>

namespace tessivane::battle {

inline constexpr std::string_view kLoaderStageLoadedPrefix = "BattleDataLoader: stage asset loaded: ";
inline constexpr std::string_view kLoaderStageMissingPrefix = "BattleDataLoader: no stage asset at ";
inline constexpr std::string_view kLoaderNoStageOpening = "BattleDataLoader: stage '";
inline constexpr std::string_view kLoaderNoStageClosing = "' has no asset; the battle uses its default background.";
inline constexpr std::string_view kLoaderStartFailedPrefix = "BattleDataLoader: the battle did not start: ";
inline constexpr std::string_view kLoaderNoClientText = "BattleDataLoader: no battle web client in this scene.";
inline constexpr std::string_view kLoaderNoClientMessage = "The battle cannot start here.";
// The two modes the loader refuses without asking the server, and what it says.
inline constexpr std::string_view kRefusedModeA = "arena";
inline constexpr std::string_view kRefusedModeB = "raid";
inline constexpr std::string_view kRefusedMessageA = "The arena is closed.";
inline constexpr std::string_view kRefusedMessageB = "Raids are not open yet.";

// Where the result panel's confirmation returns to.
inline constexpr std::string_view kBattleReturnScene = "Menu";

}  // namespace tessivane::battle
