#pragma once
// The screen check: what a player would see is wrong on a drawn frame, found from the picture and the
// canvases that drew it. Texts are the canvases' labels (rich and plain) and the world's labels (combat
// texts), controls the canvases' interactable selectables, occluders their images; sprites in the world
// are not looked at.
//
//   text-overflow  a text's glyph quads reach outside its rectangle (no overflow mode cuts text)
//   text-overlap   glyphs of two texts cover the same pixels, neither hidden by an image drawn over it
//   low-contrast   a text's colour, as blended, against the picture behind its glyphs: the pixels of the
//                  glyphs' own quads that their coverage leaves untouched, so the text itself is never
//                  sampled and whatever was drawn under it (a button, a panel, the scene) is
//   unreachable    a click on a control's centre goes elsewhere: the event system's raycast, as the
//                  input driver's click sees it, reaches another object (or nothing)
//   off-screen     a control's rectangle, or a text's glyphs, reach outside the screen
//   stale-scene    something drawn that was made, or last shown, in a scene that is no longer loaded (a
//                  tooltip left on a persistent canvas): objects carry the scene being built or active
//                  then; what DontDestroyOnLoad kept, and what is made under it at run time (a
//                  service's popup), belongs to no scene
//
// Hidden things are not checked: inactive objects, alpha-0 groups, glyphs under an opaque image drawn
// after them.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {
class GameObject;

enum class ScreenFindingKind { TextOverflow, TextOverlap, LowContrast, Unreachable, OffScreen, StaleScene };
inline constexpr int kScreenFindingKinds = 6;

// "text-overflow", "text-overlap", "low-contrast", "unreachable", "off-screen", "stale-scene".
std::string_view ScreenFindingKindName(ScreenFindingKind kind);
// False for a name that is none of them.
bool ParseScreenFindingKind(std::string_view name, ScreenFindingKind& kind);

struct ScreenFinding {
  ScreenFindingKind kind = ScreenFindingKind::TextOverflow;
  std::string path;    // the object, as a scenario names it ("MenuCanvas/Shortcuts/Mail")
  std::string other;   // the second text, the object that takes the click, or the scene that is gone
  Rect area;           // where on the screen, in pixels from the bottom-left corner
  float amount = 0;    // pixels outside, pixels overlapping, the contrast ratio
  std::string detail;  // the numbers in words

  // "kind path: detail".
  std::string ToString() const;
};

// A drawn frame, bottom row first, as the compositor draws the screen.
struct ScreenPicture {
  const Color32* pixels = nullptr;
  int width = 0;
  int height = 0;
};

struct ScreenCheckOptions {
  float minimumContrast = 3.0f;
  // Pixels a glyph or a rectangle may stray before it counts.
  float tolerance = 1.0f;
  // Overlapping pixels two texts may share before they count.
  float overlapArea = 4.0f;
};

// Checks the live player's screen as `picture` shows it; the scenes must be as they were drawn. Findings
// come kind by kind, each in drawing order.
std::vector<ScreenFinding> CheckScreen(const ScreenPicture& picture, const ScreenCheckOptions& options = {});

namespace detail {
// The object a click at each screen point reaches first (null: none), as EventSystem::RaycastAll ranks
// its hits: what the unreachable rule asks.
std::vector<GameObject*> FirstRaycastHits(const std::vector<Vector2>& points);
}  // namespace detail

// The WCAG contrast ratio of two colours (1 to 21), from their relative luminance; alpha is ignored.
float ContrastRatio(Color32 a, Color32 b);

}  // namespace engine
