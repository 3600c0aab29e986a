#pragma once
// A scene that shows the rich-text effect samples side by side: labels that jitter, shake, zoom, bend,
// change colour and type themselves out, a floating countdown, and a frame-rate readout in a corner.

namespace content::samples {

inline constexpr const char* kTextEffectsScene = "Text Effects";
void RegisterTextEffectsScene();

}  // namespace content::samples
