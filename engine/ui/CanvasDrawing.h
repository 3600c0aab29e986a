#pragma once
// How canvases are drawn: overlay canvases onto the screen after the cameras, by sorting layer and
// order; camera and world canvases among their camera's sprites by their sorting. Within a canvas,
// graphics draw in hierarchy order (a nested canvas that sorts on its own draws apart). Images show their
// sprite or plain colour, tinted, with their groups' alpha, as their type lays it out (Image.h); labels
// their glyphs and inline sprites. RectMask2D and Mask limit what their subtree draws. Engine-internal.

namespace engine::detail {

// Adds the canvases' camera and overlay draw sources (once).
void RegisterCanvasDrawing();

}  // namespace engine::detail
