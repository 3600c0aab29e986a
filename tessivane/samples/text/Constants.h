#pragma once
// Fixed texts and timings of the rich-text effect samples.

#include <string_view>

namespace tessivane::samples {

// --- vertex effects ---
// Seconds between two steps of an effect, and between two looks at an empty label.
inline constexpr float kVertexEffectStepSeconds = 0.1f;
inline constexpr float kVertexEffectIdleSeconds = 0.25f;
inline constexpr float kTintStepSeconds = 0.05f;
// The lowest red, green and blue of the samples' random colours (the highest is 254): the darkest,
// a mid grey, still reads at 4.6:1 on a near-black background, where a fully random one vanishes.
inline constexpr int kRandomColourLowestChannel = 128;
inline constexpr std::string_view kNoLabelText =
    "Text effect: no rich-text label on this object; nothing to animate";

}  // namespace tessivane::samples

namespace tessivane::samples {

// --- curve benders ---
inline constexpr float kCurveBenderPauseSeconds = 0.025f;
// The factor the routine applies to the height setting when it starts.
inline constexpr float kBendHeightScale = 10.0f;

}  // namespace tessivane::samples

namespace tessivane::samples {

// --- reveals and the floating countdown ---
inline constexpr std::string_view kTypewriterFirstText =
    "Every character of this line appears in turn, like keys struck on a typewriter.";
inline constexpr std::string_view kTypewriterSecondText =
    "Then a second text takes the line for a moment, cut to the length of the first.";
inline constexpr float kTypewriterStepSeconds = 0.05f;
inline constexpr float kRevealHoldSeconds = 1.0f;
inline constexpr float kWordRevealStepSeconds = 0.1f;
inline constexpr std::string_view kFloatingObjectSuffix = " (countdown)";
// The legacy font of the plain text meshes, shared with the text benchmarks.
inline constexpr std::string_view kLegacyFontPath = "Fonts/Legacy";
inline constexpr std::string_view kNoLegacyFontText =
    "FloatingCountdown: no legacy font at Fonts/Legacy; the text mesh draws without one";
inline constexpr std::string_view kNoMainCameraText =
    "FloatingCountdown: no main camera; the countdown will not turn with one";

}  // namespace tessivane::samples

namespace tessivane::samples {

// --- hover effects ---
inline constexpr std::string_view kHoverEnterText = "HoverRecolourer: the pointer entered the label";
inline constexpr std::string_view kHoverExitText = "HoverRecolourer: the pointer left the label";
inline constexpr std::string_view kLinkIdA = "id_01";
inline constexpr std::string_view kLinkIdB = "id_02";
inline constexpr std::string_view kPopupTextA = "You are over the first link.";
inline constexpr std::string_view kPopupTextB = "You are over the second link.";
inline constexpr std::string_view kMagnifierNoPopupText = "HoverMagnifier: no popup prefab; links open nothing";
inline constexpr std::string_view kMagnifierNoCanvasText =
    "HoverMagnifier: no canvas above the label; links open nothing";

}  // namespace tessivane::samples

namespace tessivane::samples {

// --- selection log ---
inline constexpr std::string_view kSelectedCharacterHeading = "Character [";
inline constexpr std::string_view kSelectedSpriteHeading = "Sprite [";
inline constexpr std::string_view kSelectedWordHeading = "Word [";
inline constexpr std::string_view kSelectedLineHeading = "Line [";
inline constexpr std::string_view kSelectedLinkHeading = "Link index: ";
inline constexpr std::string_view kSelectedIndexSeparator = "] at index: ";
inline constexpr std::string_view kSelectedFirstIndexSeparator = "] with first character index: ";
inline constexpr std::string_view kSelectedLengthSeparator = " and length: ";
inline constexpr std::string_view kSelectedEnding = " has been selected.";
inline constexpr std::string_view kSelectedIdSeparator = " with id: [";
inline constexpr std::string_view kSelectedTextSeparator = "] and text: \"";
inline constexpr std::string_view kSelectedLinkEnding = "\" has been selected.";

}  // namespace tessivane::samples

namespace tessivane::samples {

// --- chat log, dropdown reader, entry filters ---
inline constexpr std::string_view kChatTimeOpen = "[";
inline constexpr std::string_view kChatTimeSeparator = ":";
inline constexpr std::string_view kChatTimeClose = "] ";
// Hour, minute and second: two digits each.
inline constexpr int kChatTimeDigits = 2;
inline constexpr std::string_view kChatLineBreak = "\n";
inline constexpr std::string_view kDropdownPrompt = "Please choose an option in the second list.";
inline constexpr std::string_view kDropdownPrefix = "Chosen: ";
inline constexpr std::string_view kDropdownSeparator = " and ";
inline constexpr std::string_view kPhoneTraceText = "PhoneEntryFormatter: a character was typed";
// The marks of a phone number: "(" three digits ") " three digits "-" four digits. Mark 3 stands in
// for the second half of mark 2 when the text holds exactly five characters.
inline constexpr char32_t kPhoneMark1 = U'(';
inline constexpr std::u32string_view kPhoneMark2 = U") ";
inline constexpr char32_t kPhoneMark3 = U' ';
inline constexpr char32_t kPhoneMark4 = U'-';

}  // namespace tessivane::samples

namespace tessivane::samples {

// --- update benchmarks and counters ---
inline constexpr std::string_view kBenchmarkFormat = "The count is: {0}";
inline constexpr std::string_view kBenchmarkCountPrefix = "The count is: ";
inline constexpr std::string_view kBenchmarkCanvasCountPrefix = "The count is: ";
inline constexpr std::string_view kBenchmarkMaterialPathA = "Fonts/Benchmark Outline";
inline constexpr std::string_view kBenchmarkMaterialPathB = "Fonts/Benchmark Shadow";
inline constexpr std::string_view kNoBenchmarkMaterialText =
    "Text benchmark: no second material at its resource path; the label keeps its own";
inline constexpr int kBenchmarkPasses = 1000000;
inline constexpr std::string_view kElapsedFormat = "{0:2}";
inline constexpr std::string_view kFrameFontAssetPath = "Fonts/Frame Number";
inline constexpr std::string_view kFrameMaterialPath = "Fonts/Frame Number Material";
inline constexpr std::string_view kFrameStartText = "000";
inline constexpr std::string_view kFrameFormat = "{0}";

}  // namespace tessivane::samples

namespace tessivane::samples {

// --- camera, object and material animators ---
inline constexpr std::string_view kOrbitSpareTargetName = "Camera Target";
inline constexpr std::string_view kOrbitWheelAxis = "Mouse ScrollWheel";
inline constexpr std::string_view kOrbitDragXAxis = "Mouse X";
inline constexpr std::string_view kOrbitDragYAxis = "Mouse Y";
inline constexpr std::string_view kMatrixPropertyName = "_EnvMatrix";

}  // namespace tessivane::samples

namespace tessivane::samples {

// --- label spawners ---
inline constexpr std::string_view kSpawnedLabelText = "Countdown";
inline constexpr std::string_view kStackText = "Stacked text";
inline constexpr std::string_view kStackShaderName1 = "Text/Mobile/Distance Field";
inline constexpr std::string_view kStackShaderName2 = "Text/Bitmap";
inline constexpr std::string_view kNoStackFontText =
    "FontAssetStack: no font asset could be made from the source font; the stack is not built";
inline constexpr std::string_view kNoSpawnerFontText =
    "Label spawner: no legacy font assigned; the text meshes draw without one";
inline constexpr std::string_view kLadderNamePrefix = "Font Size ";
inline constexpr std::string_view kLadderNameSuffix = " label";
inline constexpr std::string_view kLadderSizeSuffix = " pt";

}  // namespace tessivane::samples

namespace tessivane::samples {

// --- corner instructions and frame-rate readouts ---
inline constexpr std::string_view kOverlayObjectName = "Corner Overlay";
inline constexpr std::string_view kOverlayFontAssetPath = "Fonts/Overlay";
inline constexpr std::string_view kOverlayMaterialPath = "Fonts/Overlay Material";
inline constexpr std::string_view kInstructionsText =
    "Camera control: hold Shift and drag with the right button to orbit, the middle button to pan; the "
    "wheel zooms; I and F change the framing, S the smoothing.";
inline constexpr std::string_view kReadoutFormat = "{0:2} FPS\n{1:2} ms";
inline constexpr std::string_view kReadoutLowTag = "<color=#FF0000>";
inline constexpr std::string_view kReadoutMiddleTag = "<color=#FFFF00>";
inline constexpr std::string_view kReadoutHighTag = "<color=#00FF00>";
inline constexpr std::string_view kNoOverlayCameraText = "Corner overlay: no main camera; nothing is placed";

}  // namespace tessivane::samples
