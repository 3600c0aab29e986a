#pragma once
// Fixed texts of the updater: file and folder names, status texts shown to the player, log texts.

#include <string>
#include <string_view>

#include "tessivane/core/Constants.h"

namespace tessivane::startup {

inline constexpr std::string_view kUpdaterScene = "Updater";
inline constexpr std::string_view kNextSceneDefault = core::kSignOutScene;
inline constexpr std::string_view kSkipSceneDefault = core::kRedirectSceneDefault;

// --- files and folders ---
// The install folder, from the engine's data folder.
inline constexpr std::string_view kInstallRelativePath = "..";
inline constexpr std::string_view kRestartScriptName = "restart-tessivane.sh";
inline constexpr std::string_view kStoredVersionFileName = "installed-version.txt";
// The highest version whose signed information this client has accepted; an older one is a replay.
inline constexpr std::string_view kAcceptedVersionFileName = "accepted-version.txt";
inline constexpr std::string_view kStagingFolderName = "UpdateStaging";
// Inside the staging folder: the control files, and the files to install under their own folder so
// that no file of a release can collide with them.
inline constexpr std::string_view kMarkerFileName = "install.pending";
inline constexpr std::string_view kStagedVersionFileName = "staged-version.txt";
inline constexpr std::string_view kStagedDeletesFileName = "staged-deletes.txt";
inline constexpr std::string_view kStagedFilesFolderName = "files";
inline constexpr std::string_view kMarkerText = "An update is staged and waits to be installed.\n";
inline constexpr std::string_view kPackageFilePattern = "update-package-{}.zip";
inline constexpr std::string_view kWorkFolderPattern = "update-work-{}";
// In the temporary cache folder while an install completes: the journal and the files it replaces.
inline constexpr std::string_view kJournalFolderName = "update-journal";
inline constexpr std::string_view kJournalFileName = "journal.json";
inline constexpr std::string_view kBackupFolderName = "backup";
// Files replaced while in use are moved aside under their name plus this; the clean-up removes them.
inline constexpr std::string_view kAsideSuffix = ".tessivane-old";
inline constexpr std::string_view kCleanupSkipPrefix = ".";

// --- limits on what a package may hold ---
inline constexpr std::size_t kMaxVersionInfoBytes = 1u << 20;
inline constexpr std::size_t kMaxManifestBytes = 16u << 20;
inline constexpr std::size_t kMaxManifestEntries = 65535;
inline constexpr std::size_t kMaxDeltaBytes = std::size_t{1} << 30;
inline constexpr std::size_t kMaxOldFileBytes = std::size_t{4} << 30;
inline constexpr std::size_t kMaxStoredVersionBytes = 256;

// --- trust ---
// The public half of the fixtures' test key (sandbox/fixtures/update/): its private half is public,
// so it is trusted only against a server on this machine.
inline constexpr std::string_view kFixtureReleaseKey =
    "ce867af1eb63cc378298dac7350fef4fd4a1463d39deebb881a174baf854f194";

// --- time limits, on the player's clock ---
inline constexpr float kVersionInfoTimeLimitSeconds = 30.0f;
// A package may take this long plus its signed size at the minimum rate.
inline constexpr float kPackageBaseTimeLimitSeconds = 30.0f;
inline constexpr double kPackageMinimumBytesPerSecond = 16.0 * 1024.0;

// --- kinds ---
inline constexpr std::string_view kFullKind = "full package";
inline constexpr std::string_view kMinorKind = "minor package";
inline constexpr std::string_view kPatchKind = "patch package";

// --- status texts ---
inline constexpr std::string_view kVersionLabelPrefix = "Installed version ";
inline constexpr std::string_view kAppVersionPrefix = "Version ";
inline constexpr std::string_view kStartingText = "Starting up";
inline constexpr std::string_view kCheckingText = "Checking for updates";
inline constexpr std::string_view kCannotUpdateText = "Cannot check for updates right now.";
inline constexpr std::string_view kUpToDateText = "The game is up to date.";
inline constexpr std::string_view kUpdatesOffText = "Updates are turned off for this game.";
inline constexpr std::string_view kNoFullPackageText =
    "This version cannot be updated. Please install the new version.";
inline constexpr std::string_view kPlanCountFormat = "{} updates to install";
inline constexpr std::string_view kPlanOneSuffix = " to install";
inline constexpr std::string_view kDownloadFormat = "{}Downloading {} of {} MB";
inline constexpr std::string_view kStepFormat = "Update {} of {}: ";
inline constexpr std::string_view kApplyingText = "Installing";
inline constexpr std::string_view kApplyingStepFormat = "Installing update {} of {}";
inline constexpr std::string_view kStagedText = "Update ready. Restarting...";
inline constexpr std::string_view kDownloadFailedText = "The update could not be downloaded.";
inline constexpr std::string_view kApplyFailedText = "The update could not be installed.";
inline constexpr std::string_view kFinishingText = "Finishing the update";
inline constexpr std::string_view kFinishedText = "Update installed. Restarting...";
inline constexpr std::string_view kFinishFailedPrefix = "The update could not be finished: ";
inline constexpr std::string_view kNoExecutableText = "Please start the game again to finish the update.";
inline constexpr std::string_view kRestartFailedText = "Could not restart the game. Please start it again.";

// --- restart ---
inline constexpr std::string_view kDataFolderSuffix = "_Data";
inline constexpr std::string_view kExecutableExtension = "";
inline constexpr std::string_view kExcludedExecutableParts[] = {"crash", "unins", "setup"};
inline constexpr std::string_view kRestartShell = "/bin/sh";
// Takes the executable's file name and the instance's arguments; it embeds no path or name itself.
inline constexpr std::string_view kRestartScript =
    "#!/bin/sh\n"
    "# Restarts the game after an update; the next start deletes this file.\n"
    "cd -- \"$(dirname -- \"$0\")\" || exit 1\n"
    "name=$1\n"
    "shift\n"
    "exec \"./$name\" \"$@\"\n";
inline constexpr std::string_view kCommandProgram = "/usr/bin/env";
inline constexpr float kQuitDelaySeconds = 3.0f;

// --- log texts ---
inline constexpr std::string_view kLogPrefix = "Updater: ";
inline std::string LogLine(std::string_view text) { return std::string(kLogPrefix) + std::string(text); }

}  // namespace tessivane::startup
