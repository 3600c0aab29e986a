#pragma once
// A world label at font size 10 (characters 5 wide, lines 10 high) in a 200 x 50 rectangle on a fresh
// player, and the measures the effect tests take of a character's quad.

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/text/RichText.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/support/PlayerFixture.h"

namespace samples_testing {

struct Quad {
  engine::Vector3 corner[4];

  // The middle of the diagonal from bottom-left to top-right.
  engine::Vector3 Centre() const { return (corner[0] + corner[2]) / 2; }
  // Length of the bottom edge.
  float Width() const { return engine::Vector3::Distance(corner[0], corner[3]); }
  // Direction of the bottom edge, in degrees.
  float Angle() const { return std::atan2(corner[3].y - corner[0].y, corner[3].x - corner[0].x) * 57.29578f; }
};

inline Quad QuadAt(const std::vector<engine::Vector3>& positions, int vertexIndex) {
  Quad q;
  for (int k = 0; k < 4; ++k) q.corner[k] = positions.at(static_cast<std::size_t>(vertexIndex + k));
  return q;
}

// Where a character's middle shows on the screen, through `camera` (none for an overlay canvas).
inline engine::Vector2 ScreenPointOf(const engine::RichText* label, int character, const engine::Camera* camera) {
  const engine::CharacterInfo& c = label->textInfo().characterInfo.at(static_cast<std::size_t>(character));
  const engine::Vector3 world = label->transform()->localToWorldMatrix().MultiplyPoint3x4(
      (c.bottomLeft + c.topRight) / 2);
  return engine::RectTransformUtility::WorldToScreenPoint(camera, world);
}

class EffectTest : public testing_support::PlayerTest {
 protected:
  // A label laid out at once, so its first geometry can be kept before any effect runs.
  engine::WorldRichText* MakeLabel(std::string_view text, const char* name = "label") {
    auto* made = engine::GameObject::Create(name)->AddComponent<engine::WorldRichText>();
    made->SetFontSize(10);
    made->SetRectSize({200, 50});
    made->SetText(text);
    made->ForceMeshUpdate();
    return made;
  }
  // What the label draws for its font.
  static const std::vector<engine::Vector3>& Drawn(engine::RichText* label) { return label->mesh().vertices; }
  // The visible characters' first vertex indices.
  static std::vector<int> VisibleQuads(engine::RichText* label) {
    std::vector<int> out;
    const engine::TextInfo& info = label->textInfo();
    for (int i = 0; i < info.characterCount; ++i)
      if (info.characterInfo[static_cast<std::size_t>(i)].isVisible)
        out.push_back(info.characterInfo[static_cast<std::size_t>(i)].vertexIndex);
    return out;
  }
  // Runs frames until the effects draw from the random stream again: one step of them.
  void RunStep() {
    const engine::Random::State before = engine::Random::state();
    ASSERT_TRUE(player->RunUntil([&] { return engine::Random::state() != before; }, 120));
  }
};

}  // namespace samples_testing
