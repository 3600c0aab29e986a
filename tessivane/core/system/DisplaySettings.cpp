#include "tessivane/core/system/DisplaySettings.h"

#include "engine/platform/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "tessivane/core/Singleton.h"
#include "tessivane/core/TextFormat.h"
#include "tessivane/core/system/SystemTexts.h"

namespace tessivane::core {

using namespace engine;

namespace {

constexpr std::string_view kResolutionIndexOutOfRangeText =
    "Display: the saved resolution index is out of range; using the first resolution. Index: ";
constexpr std::string_view kResolutionLabelFormat = "{} x {}";

}  // namespace

int DisplaySettings::ValidIndex(bool report) const {
  if (currentIndex >= 0 && currentIndex < count()) return currentIndex;
  if (report) Debug::LogWarning(std::string(kResolutionIndexOutOfRangeText) + std::to_string(currentIndex), this);
  return 0;
}

void DisplaySettings::Next() {
  currentIndex = (ValidIndex(true) + 1) % count();
  Apply();
}

void DisplaySettings::Previous() {
  currentIndex = ValidIndex(true) - 1;
  if (currentIndex < 0) currentIndex = count() - 1;
  Apply();
}

void DisplaySettings::Apply() {
  currentIndex = ValidIndex(true);
  const ResolutionEntry& chosen = resolutions[static_cast<std::size_t>(currentIndex)];
  Screen::SetResolution(chosen.width, chosen.height, false);
  // NOTE: a refused store or save is logged by the preferences, never raised: the window has its size
  // already and only the saving is lost, and a raised error would end the settings panel's button
  // handler before it redraws its label and buttons.
  PlayerPrefs::SetInt(kResolutionIndexKey, currentIndex);
  PlayerPrefs::Save();
}

std::string DisplaySettings::GetLabel() const {
  const ResolutionEntry& shown = resolutions[static_cast<std::size_t>(ValidIndex(false))];
  return FillPlaceholders(kResolutionLabelFormat, {std::to_string(shown.width), std::to_string(shown.height)});
}

void DisplaySettings::Awake() {
  if (!ClaimSingleton(this, Instance)) return;
  currentIndex = PlayerPrefs::GetInt(kResolutionIndexKey, 0);
  Apply();
}

}  // namespace tessivane::core
