#pragma once
// DisplaySettings: the persistent window-size service. Three windowed resolutions; the chosen index
// is saved in the player preferences and applied at every start.
//
// A saved (or assigned) index outside the list is brought back to the first resolution, with a
// warning, before anything reads the list. Preferences that cannot take or write the index are a
// logged error, never raised: the window keeps its new size.

#include <array>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace tessivane::core {

struct ResolutionEntry {
  int width = 0;
  int height = 0;
};

class DisplaySettings : public engine::MonoBehaviour {
 public:
  static inline engine::Ref<DisplaySettings> Instance;

  const std::array<ResolutionEntry, 3> resolutions{{{1920, 1080}, {1600, 900}, {1280, 720}}};
  int currentIndex = 0;

  int count() const { return static_cast<int>(resolutions.size()); }
  void Next();
  void Previous();
  // Sets the window to the current resolution and saves the index.
  void Apply();
  std::string GetLabel() const;
  bool IsFirst() const { return currentIndex == 0; }
  bool IsLast() const { return currentIndex + 1 == count(); }

  void Awake() override;

 private:
  // currentIndex, or 0 when it is outside the list (with a warning when `report`).
  int ValidIndex(bool report) const;
};

}  // namespace tessivane::core
