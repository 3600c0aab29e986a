#pragma once
// Texts of the two data stores, their refreshers and the data assets that other files and the tests
// compare.

#include <string_view>

namespace tessivane::core {

inline constexpr std::string_view kPlayerDataNoSessionError =
    "PlayerData: no session; the player data is not fetched.";
// The second data store.
inline constexpr std::string_view kDataStore2NoSessionError =
    "DataStore2: no session; the details are not fetched.";
inline constexpr std::string_view kDataStore2WaitWarning = "DataStore2: waiting for the player data.";
inline constexpr std::string_view kDataStore2NoPlayerDataError = "DataStore2: no player-data store; not refreshed.";
inline constexpr std::string_view kDataStore2PlayerDataFailed =
    "DataStore2: the player data did not load; not refreshed.";
// Item icon assets: the colour when none is authored.
inline constexpr std::string_view kItemIconDefaultColour = "#FFFFFF";
// Keyed data assets: the scene an entry opens unless authored otherwise.
inline constexpr std::string_view kKeyedDataDefaultScene = "Battle";
// Part set assets: their text when none is authored.
inline constexpr std::string_view kPartSetDefaultText = "default";
// Store refresher and scene data refresher.
inline constexpr std::string_view kStoreRefresherNoPlayerStoreText =
    "StoreRefresher: no player data store to refresh.";
inline constexpr std::string_view kStoreRefresherNoSecondStoreText =
    "StoreRefresher: no second data store to refresh.";
inline constexpr std::string_view kSceneRefresherNoSceneText = "SceneDataRefresher: no scene name is set.";
inline constexpr std::string_view kSceneRefresherNoOverlayText =
    "SceneDataRefresher: no overlay; loading the scene directly.";

}  // namespace tessivane::core
