/*
 * Answers which character, word, line or link of a laid-out label lies under a screen point. Each
 * query first turns the screen point into a point in the label's plane, giving up if that fails,
 * then scans the text info's records in index order. Intersecting queries return the first record
 * that contains the point, while nearest queries also track the smallest squared distance. Nothing
 * is cached or modified, so results are as current as the text info and matrix passed in.
 */
#include "engine/text/TextHitTest.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

// Reads just two opposite corners, so the box tested is upright in the label's local space.
bool Inside(const CharacterInfo& c, Vector2 p) {
  return p.x >= c.bottomLeft.x && p.x < c.topRight.x && p.y >= c.bottomLeft.y && p.y < c.topRight.y;
}

// On each axis at most one difference is positive, and zero wins when the point is within the
// extent. For a box from x 2 to 5 and a point at 7, dx is max(-5, 0, 2) = 2. Squares order the
// same way as distances, so no root is needed.
float SquaredDistance(const CharacterInfo& c, Vector2 p) {
  float dx = std::max({c.bottomLeft.x - p.x, 0.0f, p.x - c.topRight.x});
  float dy = std::max({c.bottomLeft.y - p.y, 0.0f, p.y - c.topRight.y});
  return dx * dx + dy * dy;
}

const CharacterInfo& At(const TextInfo& info, int i) { return info.characterInfo[static_cast<std::size_t>(i)]; }

// The characters [first, first + count) that exist, whatever the record says.
struct Span {
  int begin, end;
};
// The sum is taken in 64 bits so a large first plus count cannot overflow. A negative first uses
// up part of the count: first -2 with count 5 gives 0 to 3. When nothing is left, end is raised to
// begin and loops over the span do not run.
Span Characters(const TextInfo& info, int first, int count) {
  const int64_t end = std::min<int64_t>(info.characterInfo.size(), int64_t{first} + std::max(count, 0));
  const int begin = std::max(first, 0);
  return {begin, static_cast<int>(std::max<int64_t>(end, begin))};
}

// Tests character by character, so the gaps between a word's or link's quads are not hits.
bool AnyVisibleHit(const TextInfo& info, int first, int count, Vector2 p) {
  const Span span = Characters(info, first, count);
  for (int i = span.begin; i < span.end; ++i)
    if (At(info, i).isVisible && Inside(At(info, i), p)) return true;
  return false;
}

// Takes the smaller of the stored count and the array size, so an index below it is valid for At.
int CharacterCount(const TextInfo& info) {
  return std::min(info.characterCount, static_cast<int>(info.characterInfo.size()));
}

}  // namespace

bool ScreenPointToLocalPoint(Vector3 screenPoint, const Matrix4x4& localToWorld, const ScreenCamera* camera,
                             Vector2& local) {
  // Without a camera the ray starts at the screen position and runs along world z; the z of
  // screenPoint is ignored in both cases.
  Vector3 origin{screenPoint.x, screenPoint.y, 0};
  Vector3 direction{0, 0, 1};
  if (camera != nullptr) {
    const Rect& view = camera->pixelRect;
    if (view.width <= 0 || view.height <= 0) return false;
    // Maps the viewport to -1..1. With view.x 100 and width 400, screen x 300 gives 0, the centre.
    float nx = (screenPoint.x - view.x) / view.width * 2 - 1;
    float ny = (screenPoint.y - view.y) / view.height * 2 - 1;
    Matrix4x4 clipToWorld = camera->worldToClip.inverse();
    // Unprojecting the same x and y at two clip depths gives two world points on the ray. Both
    // need the division by w, which is why a zero w is refused first.
    Vector4 nearClip = clipToWorld * Vector4(nx, ny, -1, 1);
    Vector4 farClip = clipToWorld * Vector4(nx, ny, 1, 1);
    if (nearClip.w == 0 || farClip.w == 0) return false;
    origin = {nearClip.x / nearClip.w, nearClip.y / nearClip.w, nearClip.z / nearClip.w};
    Vector3 farPoint{farClip.x / farClip.w, farClip.y / farClip.w, farClip.z / farClip.w};
    direction = farPoint - origin;
  }
  Matrix4x4 worldToLocal = localToWorld.inverse();
  Vector3 o = worldToLocal.MultiplyPoint(origin);
  // A direction must not pick up the matrix's translation, hence MultiplyVector here and
  // MultiplyPoint for the origin.
  Vector3 d = worldToLocal.MultiplyVector(direction);
  // NOTE: relative, so a label turned edge-on by a float rotation (cos 90 = 4e-8) counts as parallel.
  if (!std::isfinite(o.x) || !std::isfinite(o.y) || !std::isfinite(o.z) ||
      !(std::fabs(d.z) > 1e-6f * d.magnitude()))
    return false;
  // Solves o.z + t * d.z = 0: o.z 6 and d.z -2 give t = 3. The test above is a negated "greater
  // than", so a NaN direction is refused as well as a parallel one.
  float t = -o.z / d.z;
  // Written before the final check, so callers must not use local when the result is false.
  local = {o.x + d.x * t, o.y + d.y * t};
  return std::isfinite(local.x) && std::isfinite(local.y);
}

bool IsIntersectingRectTransform(const Rect& rect, const Matrix4x4& localToWorld, Vector3 screenPoint,
                                 const ScreenCamera* camera) {
  Vector2 p;
  if (!ScreenPointToLocalPoint(screenPoint, localToWorld, camera, p)) return false;
  return p.x >= rect.xMin() && p.x < rect.xMax() && p.y >= rect.yMin() && p.y < rect.yMax();
}

int FindIntersectingCharacter(const TextInfo& info, const Matrix4x4& localToWorld, Vector3 screenPoint,
                              const ScreenCamera* camera, bool visibleOnly) {
  Vector2 p;
  if (!ScreenPointToLocalPoint(screenPoint, localToWorld, camera, p)) return -1;
  for (int i = 0; i < CharacterCount(info); ++i) {
    const CharacterInfo& c = At(info, i);
    if ((!visibleOnly || c.isVisible) && Inside(c, p)) return i;
  }
  return -1;
}

int FindNearestCharacter(const TextInfo& info, const Matrix4x4& localToWorld, Vector3 screenPoint,
                         const ScreenCamera* camera, bool visibleOnly) {
  Vector2 p;
  if (!ScreenPointToLocalPoint(screenPoint, localToWorld, camera, p)) return -1;
  int best = -1;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (int i = 0; i < CharacterCount(info); ++i) {
    const CharacterInfo& c = At(info, i);
    if (visibleOnly && !c.isVisible) continue;
    // Distance alone cannot settle this. A point on the edge shared by two neighbours is at
    // distance 0 from the left one, which does not contain it, so the scan goes on until the right
    // one returns here.
    if (Inside(c, p)) return i;
    float d = SquaredDistance(c, p);
    // Strictly less, so on equal distances the earlier character is kept.
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

int FindIntersectingWord(const TextInfo& info, const Matrix4x4& localToWorld, Vector3 screenPoint,
                         const ScreenCamera* camera) {
  Vector2 p;
  if (!ScreenPointToLocalPoint(screenPoint, localToWorld, camera, p)) return -1;
  for (int w = 0; w < std::min(info.wordCount, static_cast<int>(info.wordInfo.size())); ++w) {
    const WordInfo& word = info.wordInfo[static_cast<std::size_t>(w)];
    if (AnyVisibleHit(info, word.firstCharacterIndex, word.characterCount, p)) return w;
  }
  return -1;
}

// Measures to each visible character instead of one box around the word. A word without visible
// characters can never be chosen, and -1 results when no word has one.
int FindNearestWord(const TextInfo& info, const Matrix4x4& localToWorld, Vector3 screenPoint,
                    const ScreenCamera* camera) {
  Vector2 p;
  if (!ScreenPointToLocalPoint(screenPoint, localToWorld, camera, p)) return -1;
  int best = -1;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (int w = 0; w < std::min(info.wordCount, static_cast<int>(info.wordInfo.size())); ++w) {
    const WordInfo& word = info.wordInfo[static_cast<std::size_t>(w)];
    const Span span = Characters(info, word.firstCharacterIndex, word.characterCount);
    for (int i = span.begin; i < span.end; ++i) {
      const CharacterInfo& c = At(info, i);
      if (!c.isVisible) continue;
      if (Inside(c, p)) return w;
      float d = SquaredDistance(c, p);
      if (d < bestDistance) {
        bestDistance = d;
        best = w;
      }
    }
  }
  return best;
}

int FindIntersectingLine(const TextInfo& info, const Matrix4x4& localToWorld, Vector3 screenPoint,
                         const ScreenCamera* camera) {
  Vector2 p;
  if (!ScreenPointToLocalPoint(screenPoint, localToWorld, camera, p)) return -1;
  for (int l = 0; l < std::min(info.lineCount, static_cast<int>(info.lineInfo.size())); ++l) {
    const LineInfo& line = info.lineInfo[static_cast<std::size_t>(l)];
    // Only y is compared, so a point far left or right of the text still hits the line.
    if (p.y >= line.descender && p.y < line.ascender) return l;
  }
  return -1;
}

int FindIntersectingLink(const TextInfo& info, const Matrix4x4& localToWorld, Vector3 screenPoint,
                         const ScreenCamera* camera) {
  Vector2 p;
  if (!ScreenPointToLocalPoint(screenPoint, localToWorld, camera, p)) return -1;
  for (int k = 0; k < std::min(info.linkCount, static_cast<int>(info.linkInfo.size())); ++k) {
    const LinkInfo& link = info.linkInfo[static_cast<std::size_t>(k)];
    if (AnyVisibleHit(info, link.firstCharacterIndex, link.characterCount, p)) return k;
  }
  return -1;
}

}  // namespace engine
