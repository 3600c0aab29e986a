/*
 * Moves a simulated pointer over text labels and checks which characters, words and links react.
 * PointAt sets the mouse position and runs one frame, after which the tests read the effect's
 * fields and compare the label's mesh with its earlier state. One group recolours a world label
 * seen through an orthographic camera, the other magnifies characters, darkens words and opens
 * link popups on a canvas label. Shift switches between behaviours, so the moment a test presses
 * it decides what the next move does.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/input/InputDriver.h"
#include "engine/render/Camera.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "tessivane/samples/text/HoverEffects.h"
#include "tessivane/samples/text/HoverEffectsTexts.h"
#include "tests/game/samples/EffectFixture.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using namespace tessivane::samples;
using samples_testing::Quad;
using samples_testing::QuadAt;
using samples_testing::ScreenPointOf;

namespace {

const Color32 kWhite(255, 255, 255, 255);

class Hovers : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    pointer = std::make_unique<PointerEventData>(nullptr);
  }
  void PointAt(Vector2 screen) {
    InputDriver::SetMousePosition(screen);
    player->Frame();
  }
  // Takes the first vertex's colour to stand for its quad. The bound v + 3 skips an incomplete
  // quad at the end and copes with an empty mesh.
  static std::vector<Color32> QuadColours(RichText* label) {
    std::vector<Color32> out;
    const std::vector<Color32>& colours = label->mesh().colors32;
    for (std::size_t v = 0; v + 3 < colours.size(); v += 4) out.push_back(colours[v]);
    return out;
  }
  std::unique_ptr<PointerEventData> pointer;
};

class Recolourer : public Hovers {
 protected:
  void SetUp() override {
    Hovers::SetUp();
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition({0, 0, -10});
    camera = go->AddComponent<Camera>();
    camera->orthographic = true;
    // The size is half the view's height, so the view is 720 units high.
    camera->orthographicSize = 360;
    GameObject* labelObject = GameObject::Create("label");
    label = labelObject->AddComponent<WorldRichText>();
    label->SetFontSize(10);
    label->SetRectSize({200, 50});
    label->SetText("hello world");
    recolourer = labelObject->AddComponent<HoverRecolourer>();
    player->Frame();
  }
  Camera* camera = nullptr;
  WorldRichText* label = nullptr;
  HoverRecolourer* recolourer = nullptr;
};

// The space has an index but no quad here: "world" is characters 6 to 10 yet quads 5 to 9.
TEST_F(Recolourer, RecoloursWholeWordsAndWithShiftTheCharacterToo) {
  ASSERT_EQ(QuadColours(label).size(), 10u);
  PointAt(ScreenPointOf(label, 1, camera));
  std::vector<Color32> colours = QuadColours(label);
  const Color32 wordColour = colours[0];
  EXPECT_NE(wordColour, kWhite);
  EXPECT_EQ(wordColour.a, 255);
  for (int q = 0; q < 5; ++q) EXPECT_EQ(colours[q], wordColour) << q;
  for (int q = 5; q < 10; ++q) EXPECT_EQ(colours[q], kWhite) << q;

  // Another character of the same word changes nothing without Shift.
  PointAt(ScreenPointOf(label, 3, camera));
  EXPECT_EQ(QuadColours(label), colours);

  InputDriver::PressKey(KeyCode::RightShift);
  PointAt(ScreenPointOf(label, 2, camera));
  std::vector<Color32> withShift = QuadColours(label);
  EXPECT_NE(withShift[2], wordColour);
  // With the one recoloured character put back, the lists must match, which proves that Shift
  // touched no other quad and left the word's colour alone.
  withShift[2] = wordColour;
  EXPECT_EQ(withShift, colours);
  EXPECT_EQ(recolourer->lastCharacterIndex, 2);
  EXPECT_EQ(recolourer->lastWordIndex, 0);

  // The next word takes one colour over all its characters.
  PointAt(ScreenPointOf(label, 8, camera));
  // Character 8 is the "r" of "world". Shift is still held, yet the word ends in one colour, so on
  // entering a new word its colour covers the character's as well.
  colours = QuadColours(label);
  EXPECT_NE(colours[5], kWhite);
  for (int q = 5; q < 10; ++q) EXPECT_EQ(colours[q], colours[5]) << q;
  EXPECT_EQ(recolourer->lastWordIndex, 1);
}

TEST_F(Recolourer, NothingChangesWithThePointerOutsideTheLabel) {
  // The handler is called directly for its log message. The flag is still false after the next
  // frame, since the mouse position lies outside the label.
  recolourer->OnPointerEnter(*pointer);
  EXPECT_TRUE(log.Contains(kHoverEnterText));
  InputDriver::PressKey(KeyCode::LeftShift);
  PointAt({10, 10});
  EXPECT_FALSE(recolourer->pointerInside);
  for (const Color32& c : QuadColours(label)) EXPECT_EQ(c, kWhite);
  recolourer->OnPointerExit(*pointer);
  EXPECT_TRUE(log.Contains(kHoverExitText));
}

class Magnifier : public Hovers {
 protected:
  void SetUp() override {
    Hovers::SetUp();
    // The registry can outlast a test, while SetUp runs for each one, so the prefab is registered
    // only if it is not there yet.
    if (!Prefab::Has("Samples/TestPopup"))
      Prefab::Register("Samples/TestPopup", [](Transform* parent) {
        GameObject* root = GameObject::Create("Popup", parent);
        root->AddComponent<RectTransform>();
        // Above and to the right of its point, clear of the pointer, which would leave the label for it.
        GameObject* text = GameObject::Create("Text", root->transform());
        auto* rt = text->AddComponent<RectTransform>();
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({100, 20});
        rt->SetAnchoredPosition({10, 10});
        text->AddComponent<CanvasRichText>();
        return root;
      });
    RectTransform* rect = MakeRect("label", canvas->transform(), 100, 300, 400, 50);
    // The object stays inactive until the popup prefab is assigned, because the magnifier needs it
    // on waking.
    rect->gameObject()->SetActive(false);
    label = rect->gameObject()->AddComponent<CanvasRichText>();
    label->SetFontSize(10);
    // The tags take no character index: "alpha" is 0 to 4, "beta" 6 to 9 and "gamma" 11 to 15,
    // with spaces at 5 and 10. "gamma" belongs to no link.
    label->SetText("<link=id_01>alpha</link> <link=id_02>beta</link> gamma");
    magnifier = rect->gameObject()->AddComponent<HoverMagnifier>();
    magnifier->popupPrefab = Prefab("Samples/TestPopup");
    rect->gameObject()->SetActive(true);
    player->Frame();
    // The label takes rays: the event system tells the magnifier when the pointer enters and leaves.
    laidOut = label->textInfo().meshInfo[0];
  }
  Vector2 At(int character) const { return ScreenPointOf(label, character, nullptr); }
  const CharacterInfo& Char(int i) const { return label->textInfo().characterInfo.at(static_cast<std::size_t>(i)); }
  // Which drawn quads differ from the layout.
  std::set<int> ChangedQuads() const {
    // Texture coordinates are compared too, because a zoom swaps whole quads. Dividing by 4 turns
    // a vertex index into its quad's, and the set merges the four corners.
    std::set<int> out;
    const Mesh& drawn = label->mesh();
    for (std::size_t v = 0; v < drawn.vertices.size(); ++v)
      if (drawn.vertices[v] != laidOut.vertices[v] || drawn.colors32[v] != laidOut.colors32[v] ||
          drawn.uv[v] != laidOut.uv0[v])
        out.insert(static_cast<int>(v / 4));
    return out;
  }
  CanvasRichText* label = nullptr;
  HoverMagnifier* magnifier = nullptr;
  MeshVertexData laidOut;
};

TEST_F(Magnifier, ShiftEnlargesTheCharacterAndDrawsItLast) {
  InputDriver::PressKey(KeyCode::LeftShift);
  PointAt(At(1));
  // Quads draw in mesh order, so the enlarged character must sit in the last four vertices to
  // cover its neighbours.
  const int last = static_cast<int>(laidOut.vertices.size()) - 4;
  const Quad before = QuadAt(laidOut.vertices, Char(1).vertexIndex), zoomed = QuadAt(label->mesh().vertices, last);
  EXPECT_NEAR(zoomed.Width(), before.Width() * 1.5f, 1e-4f);
  EXPECT_LT(Vector3::Distance(zoomed.Centre(), before.Centre()), 1e-4f);
  EXPECT_EQ(label->mesh().colors32[static_cast<std::size_t>(last)], Color32(255, 255, 192, 255));
  EXPECT_EQ(label->mesh().uv[static_cast<std::size_t>(last)],
            laidOut.uv0[static_cast<std::size_t>(Char(1).vertexIndex)]);
  // The quad that was last takes the character's slot.
  EXPECT_EQ(QuadAt(label->mesh().vertices, Char(1).vertexIndex).Centre(), QuadAt(laidOut.vertices, last).Centre());
  EXPECT_EQ(magnifier->zoomedCharacter, 1);

  // The next character: the first goes back before the second grows.
  PointAt(At(2));
  // Just two slots differ from the layout: the second character's and the last. Character 1 is
  // fully back, position, colour and texture included. Were the second swap made before the first
  // was undone, undoing it would pull the wrong quad out of the last slot.
  EXPECT_EQ(ChangedQuads(), (std::set<int>{Char(2).vertexIndex / 4, last / 4}));
  EXPECT_EQ(magnifier->zoomedCharacter, 2);

  // Without Shift the character stays enlarged until the pointer leaves it.
  InputDriver::ReleaseKey(KeyCode::LeftShift);
  PointAt(At(2));
  EXPECT_EQ(magnifier->zoomedCharacter, 2);
  // Shift is up now, so leaving character 2 shrinks it and character 3 does not grow in its place.
  PointAt(At(3));
  EXPECT_EQ(magnifier->zoomedCharacter, -1);
}

TEST_F(Magnifier, DarkensTheWordUnderThePointerWithoutShift) {
  // Three quarters of 255 is 191.25, stored as 191, in alpha as well as in the colours.
  PointAt(At(1));
  EXPECT_EQ(magnifier->selectedWord, 0);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(label->mesh().colors32[static_cast<std::size_t>(Char(i).vertexIndex)], Color32(191, 191, 191, 191))
        << i;

  // Back to full is not quite full: the factors are not inverses.
  PointAt(At(7));
  EXPECT_EQ(magnifier->selectedWord, 1);
  // A result of 254 shows that the colour is worked back from the darkened 191 (191 * 4 / 3 =
  // 254.67, cut to 254) and not taken from a kept copy of the layout.
  EXPECT_EQ(label->mesh().colors32[static_cast<std::size_t>(Char(0).vertexIndex)], Color32(254, 254, 254, 254));
  EXPECT_EQ(label->mesh().colors32[static_cast<std::size_t>(Char(7).vertexIndex)], Color32(191, 191, 191, 191));

  // With Shift no word darkens, but the darkened one comes back when the pointer leaves it.
  InputDriver::PressKey(KeyCode::LeftShift);
  PointAt(At(12));
  EXPECT_EQ(magnifier->selectedWord, -1);
  EXPECT_EQ(label->mesh().colors32[static_cast<std::size_t>(Char(7).vertexIndex)], Color32(254, 254, 254, 254));
  // Character 13 stands for the word because character 12, under the pointer, is zoomed and its
  // slot now holds the quad that was last.
  EXPECT_NE(label->mesh().colors32[static_cast<std::size_t>(Char(13).vertexIndex)], Color32(191, 191, 191, 191));
}

TEST_F(Magnifier, LinksOpenTheirPopupAndLeavingTheLabelOnlyUndoesTheZoom) {
  // The popup is made when the magnifier wakes but stays hidden until a link is pointed at.
  ASSERT_TRUE(magnifier->popup);
  EXPECT_FALSE(magnifier->popup->gameObject()->activeSelf());
  PointAt(At(1));
  ASSERT_TRUE(magnifier->popup->gameObject()->activeSelf());
  EXPECT_EQ(magnifier->popupLabel->text(), kPopupTextA);
  EXPECT_NEAR(magnifier->popup->position().x, At(1).x, 1e-3f);
  EXPECT_NEAR(magnifier->popup->position().y, At(1).y, 1e-3f);

  // Straight from one link to the other: hidden and shown again at the new point.
  PointAt(At(7));
  EXPECT_TRUE(magnifier->popup->gameObject()->activeSelf());
  EXPECT_EQ(magnifier->popupLabel->text(), kPopupTextB);
  EXPECT_NEAR(magnifier->popup->position().x, At(7).x, 1e-3f);

  // "gamma" is plain text, so moving there closes the popup and clears the selected link.
  PointAt(At(13));
  EXPECT_FALSE(magnifier->popup->gameObject()->activeSelf());
  EXPECT_EQ(magnifier->selectedLink, -1);

  // Leaving the label: the zoom goes, the darkened word and the popup stay.
  PointAt(At(1));
  // Shift is pressed only after the first move, since with it held the word would not have
  // darkened. Moving on to character 2 then adds the zoom while the word stays selected.
  InputDriver::PressKey(KeyCode::LeftShift);
  PointAt(At(2));
  ASSERT_EQ(magnifier->zoomedCharacter, 2);
  PointAt({5, 5});
  EXPECT_FALSE(magnifier->pointerInside);
  EXPECT_EQ(magnifier->zoomedCharacter, -1);
  EXPECT_EQ(magnifier->selectedWord, 0);
  EXPECT_TRUE(magnifier->popup->gameObject()->activeSelf());
  // The darkened word still differs from the layout, so the check is limited to the last slot,
  // which must hold its own quad again.
  EXPECT_EQ(ChangedQuads().count(static_cast<int>(laidOut.vertices.size()) / 4 - 1), 0u);
}

// The prefab is left unset before activation, so waking logs the error. Zoom and link selection
// must not depend on the popup: the link is still recorded as 0 with nothing to show for it.
TEST_F(Magnifier, WithoutAPopupPrefabItLogsAndStillMagnifies) {
  RectTransform* rect = MakeRect("bare", canvas->transform(), 100, 100, 400, 50);
  rect->gameObject()->SetActive(false);
  auto* bare = rect->gameObject()->AddComponent<CanvasRichText>();
  bare->SetFontSize(10);
  bare->SetText("<link=id_01>alpha</link>");
  auto* effect = rect->gameObject()->AddComponent<HoverMagnifier>();
  rect->gameObject()->SetActive(true);
  player->Frame();
  EXPECT_TRUE(log.Contains(LogType::Error, "no popup prefab"));
  effect->OnPointerEnter(*pointer);
  InputDriver::PressKey(KeyCode::LeftShift);
  PointAt(ScreenPointOf(bare, 1, nullptr));
  EXPECT_EQ(effect->zoomedCharacter, 1);
  EXPECT_EQ(effect->selectedLink, 0);
}

}  // namespace
