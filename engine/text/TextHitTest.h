#pragma once
// Hit tests of a screen point against a label: pure functions of the point, the label's text info and
// rectangle, its local-to-world matrix and the camera (none for a screen-space overlay canvas, where
// screen coordinates are world coordinates).
//
// The point is carried into the label's plane (z = 0 in its local space) along the camera's ray, and
// tested there against quads and rectangles that include their min edges and exclude their max edges,
// so a point on the edge between two neighbours belongs to the one on its right, or the one above. Words and
// links are hit on their visible characters only; lines on the band between descender and ascender.
// Every index test gives -1 for nothing, and for a ray parallel to the label's plane.

#include "engine/text/TextInfo.h"
#include "engine/text/TextMath.h"

namespace engine {

// What a hit test needs of a camera (ToScreenCamera in RichText.h makes one from the engine's).
struct ScreenCamera {
  // Projection times view.
  Matrix4x4 worldToClip;
  // The camera's viewport on the screen, in pixels.
  Rect pixelRect;
};

// The point where the screen point's ray meets the label's plane, in the label's local space.
bool ScreenPointToLocalPoint(Vector3 screenPoint, const Matrix4x4& localToWorld, const ScreenCamera* camera,
                             Vector2& local);

bool IsIntersectingRectTransform(const Rect& rect, const Matrix4x4& localToWorld, Vector3 screenPoint,
                                 const ScreenCamera* camera);
int FindIntersectingCharacter(const TextInfo& info, const Matrix4x4& localToWorld, Vector3 screenPoint,
                              const ScreenCamera* camera, bool visibleOnly);
// The character whose quad is nearest to the point in the label's plane (ties: the first).
int FindNearestCharacter(const TextInfo& info, const Matrix4x4& localToWorld, Vector3 screenPoint,
                         const ScreenCamera* camera, bool visibleOnly);
int FindIntersectingWord(const TextInfo& info, const Matrix4x4& localToWorld, Vector3 screenPoint,
                         const ScreenCamera* camera);
int FindNearestWord(const TextInfo& info, const Matrix4x4& localToWorld, Vector3 screenPoint,
                    const ScreenCamera* camera);
int FindIntersectingLine(const TextInfo& info, const Matrix4x4& localToWorld, Vector3 screenPoint,
                         const ScreenCamera* camera);
int FindIntersectingLink(const TextInfo& info, const Matrix4x4& localToWorld, Vector3 screenPoint,
                         const ScreenCamera* camera);

}  // namespace engine
