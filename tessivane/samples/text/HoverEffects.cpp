/*
 * Recolours, enlarges and darkens characters and words by editing the four-vertex quads of a
 * label's mesh data in place. Each Update asks the text what lies under the pointer and compares
 * the answer with an index remembered from earlier frames, so an effect is applied on a change and
 * not every frame. The recolourer leaves its colours behind; the magnifier undoes a zoom by
 * copying quads back from a snapshot taken in Awake and renewed when the label's text changes. The
 * popup is made once, then only moved, shown and hidden.
 */
#include "tessivane/samples/text/HoverEffects.h"

#include <algorithm>
#include <utility>

#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/platform/Debug.h"
#include "engine/ui/RectTransformUtility.h"
#include "tessivane/samples/text/HoverEffectsTexts.h"
#include "tessivane/samples/text/ShiftKeys.h"
#include "tessivane/samples/text/VertexEffect.h"

namespace tessivane::samples {

using namespace engine;

namespace {

constexpr std::string_view kLinkIdA = "id_01";
constexpr std::string_view kLinkIdB = "id_02";
constexpr std::string_view kMagnifierNoPopupText = "HoverMagnifier: no popup prefab; links open nothing";
constexpr std::string_view kMagnifierNoCanvasText = "HoverMagnifier: no canvas above the label; links open nothing";

const Color32 kZoomTint(255, 255, 192, 255);
constexpr float kZoomScale = 1.5f;
constexpr float kDarken = 0.75f;
constexpr float kLighten = 1.33333f;

Color32 RandomOpaqueColour() {
  const auto red = static_cast<uint8_t>(Random::Range(0, 255));
  const auto green = static_cast<uint8_t>(Random::Range(0, 255));
  const auto blue = static_cast<uint8_t>(Random::Range(0, 255));
  return Color32(red, green, blue, 255);
}

// Clamped before the cast: 250 * 1.33333 is about 333 and becomes 255, as a float outside the
// byte's range has no defined conversion. Fractions are cut off, so 255 * 0.75 gives 191.
uint8_t ScaleByte(uint8_t c, float f) { return static_cast<uint8_t>(std::clamp(c * f, 0.0f, 255.0f)); }

Color32 Scale(Color32 c, float f) {
  return Color32(ScaleByte(c.r, f), ScaleByte(c.g, f), ScaleByte(c.b, f), ScaleByte(c.a, f));
}

// Null for an index outside the text, a character that is not drawn or a material index with no
// mesh record. A caller with a non-null result may index meshInfo with it directly, but still has
// to check the vertex index against the array it edits.
const CharacterInfo* VisibleCharacter(const TextInfo& info, int index) {
  if (index < 0 || index >= CharacterCount(info)) return nullptr;
  const CharacterInfo& c = info.characterInfo[static_cast<std::size_t>(index)];
  if (!c.isVisible || c.materialReferenceIndex < 0 ||
      c.materialReferenceIndex >= static_cast<int>(info.meshInfo.size()))
    return nullptr;
  return &c;
}

template <class T>
void CopyQuad(const std::vector<T>& from, std::vector<T>& to, int v) {
  if (QuadFits(from.size(), v) && QuadFits(to.size(), v)) std::copy_n(from.begin() + v, 4, to.begin() + v);
}

template <class T>
void SwapQuads(std::vector<T>& values, int a, int b) {
  if (!QuadFits(values.size(), a) || !QuadFits(values.size(), b)) return;
  std::swap_ranges(values.begin() + a, values.begin() + a + 4, values.begin() + b);
}

Vector3 PointerPosition() { return Input::mousePosition(); }

}  // namespace

void HoverRecolourer::Awake() {
  label = GetComponent<WorldRichText>();
  if (label) label->ForceMeshUpdate(false, false);
}

void HoverRecolourer::OnPointerEnter(PointerEventData&) {
  Debug::Log(kHoverEnterText, this);
  pointerInside = true;
}

void HoverRecolourer::OnPointerExit(PointerEventData&) {
  Debug::Log(kHoverExitText, this);
  pointerInside = false;
}

void HoverRecolourer::Update() {
  if (!label) return;
  Camera* camera = Camera::main();
  const Vector3 pointer = PointerPosition();
  // Measured afresh each frame, which overrides whatever the enter and exit handlers last stored.
  pointerInside = IsIntersectingRectTransform(*label, pointer, camera);
  if (!pointerInside) return;
  TextInfo& info = label->textInfo();

  const int character = FindIntersectingCharacter(*label, pointer, camera, true);
  // The index is remembered only when Shift is down, so resting on a character and pressing Shift
  // afterwards still colours it. It is not coloured again this way until another character has had
  // its turn.
  if (character != -1 && character != lastCharacterIndex && ShiftHeld()) {
    lastCharacterIndex = character;
    const Color32 colour = RandomOpaqueColour();
    if (const CharacterInfo* c = VisibleCharacter(info, character)) {
      MeshInfo& record = info.meshInfo[static_cast<std::size_t>(c->materialReferenceIndex)];
      if (QuadFits(record.colors32.size(), c->vertexIndex)) {
        std::fill_n(record.colors32.begin() + c->vertexIndex, 4, colour);
        record.mesh->colors32 = record.colors32;
      }
    }
  }

  const int word = FindIntersectingWord(*label, pointer, camera);
  // Leaving the label does not clear lastWordIndex: coming back to the same word leaves its colour
  // alone until another word has been hit.
  if (word != -1 && word != lastWordIndex && word < static_cast<int>(info.wordInfo.size())) {
    lastWordIndex = word;
    const Color32 colour = RandomOpaqueColour();
    MeshInfo& record = info.meshInfo[0];
    const WordInfo& w = info.wordInfo[static_cast<std::size_t>(word)];
    for (int i = 0; i < w.characterCount; ++i) {
      const int index = w.firstCharacterIndex + i;
      if (index < 0 || index >= CharacterCount(info)) continue;
      const int v = info.characterInfo[static_cast<std::size_t>(index)].vertexIndex;
      if (QuadFits(record.colors32.size(), v)) std::fill_n(record.colors32.begin() + v, 4, colour);
    }
    label->mesh().colors32 = record.colors32;
  }
}

void HoverMagnifier::Awake() {
  label = GetComponent<CanvasRichText>();
  parentCanvas = GetComponentInParent<Canvas>();
  if (label) meshSnapshot = label->textInfo().CopyMeshInfoVertexData();
  if (!parentCanvas) {
    Debug::LogError(kMagnifierNoCanvasText, this);
    return;
  }
  // With an overlay canvas eventCamera is not set here, and the hit tests and the popup placement
  // use it as it stands.
  if (parentCanvas->renderMode() != RenderMode::ScreenSpaceOverlay) eventCamera = parentCanvas->worldCamera;
  GameObject* made = popupPrefab ? Instantiate(popupPrefab, parentCanvas->transform(), false) : nullptr;
  if (made == nullptr) {
    Debug::LogError(kMagnifierNoPopupText, this);
    return;
  }
  popup = made->GetComponent<RectTransform>();
  popupLabel = made->GetComponentInChildren<CanvasRichText>(true);
  made->SetActive(false);
}

// The event is shared by all texts, hence the test in OnTextChanged for this label. The Add is
// paired with the Remove in OnDisable, so a disabled component is no longer called.
void HoverMagnifier::OnEnable() { RichText::TextChangedEvent().Add(this, &HoverMagnifier::OnTextChanged); }

void HoverMagnifier::OnDisable() { RichText::TextChangedEvent().Remove(this, &HoverMagnifier::OnTextChanged); }

void HoverMagnifier::OnTextChanged(Object* changed) {
  if (label && changed == static_cast<Object*>(label.get()))
    meshSnapshot = label->textInfo().CopyMeshInfoVertexData();
}

void HoverMagnifier::OnPointerEnter(PointerEventData&) { pointerInside = true; }

void HoverMagnifier::OnPointerExit(PointerEventData&) { pointerInside = false; }

void HoverMagnifier::Update() {
  if (!label) return;
  if (!pointerInside) {
    if (zoomedCharacter != -1) {
      RestoreCharacter(zoomedCharacter);
      zoomedCharacter = -1;
    }
    return;
  }
  const Vector3 pointer = PointerPosition();
  const Camera* camera = eventCamera.get();

  const int character = FindIntersectingCharacter(*label, pointer, camera, true);
  // Only one enlarged character is remembered, so it is restored before Zoom takes another. While
  // the pointer stays on the enlarged character neither branch runs, and it stays enlarged even
  // after Shift is released.
  if (character == -1 || character != zoomedCharacter) {
    RestoreCharacter(zoomedCharacter);
    zoomedCharacter = -1;
  }
  if (character != -1 && character != zoomedCharacter && ShiftHeld()) Zoom(character);

  const int word = FindIntersectingWord(*label, pointer, camera);
  if (popup && selectedWord != -1 && (word == -1 || word != selectedWord)) {
    ScaleWordColours(selectedWord, kLighten);
    selectedWord = -1;
  }
  // The comparison with selectedWord keeps the darkening from being repeated each frame, which
  // would take 255 to 191, then 143 and on towards black.
  if (word != -1 && word != selectedWord && !ShiftHeld()) {
    selectedWord = word;
    ScaleWordColours(word, kDarken);
  }

  const int link = FindIntersectingLink(*label, pointer, camera);
  if ((link == -1 && selectedLink != -1) || link != selectedLink) {
    HidePopup();
    selectedLink = -1;
  }
  if (link != -1 && link != selectedLink) ShowPopup(link);
}

void HoverMagnifier::Zoom(int index) {
  TextInfo& info = label->textInfo();
  const CharacterInfo* c = VisibleCharacter(info, index);
  if (c == nullptr) return;
  MeshInfo& record = info.meshInfo[static_cast<std::size_t>(c->materialReferenceIndex)];
  const int v = c->vertexIndex;
  if (!QuadFits(record.vertices.size(), v) || !QuadFits(record.colors32.size(), v)) return;
  zoomedCharacter = index;
  const auto at = [v](int k) { return static_cast<std::size_t>(v + k); };
  // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre. Scaling about it
  // makes the quad grow evenly: x from 10 to 14 has its centre at 12 and becomes 9 to 15.
  const Vector3 centre((record.vertices[at(0)].x + record.vertices[at(2)].x) * 0.5f,
                       (record.vertices[at(0)].y + record.vertices[at(2)].y) * 0.5f, 0);
  zoomMatrix = Matrix4x4::TRS(Vector3(0, 0, 0), Quaternion::identity(),
                              Vector3(kZoomScale, kZoomScale, kZoomScale));
  for (int k = 0; k < 4; ++k) {
    record.vertices[at(k)] = zoomMatrix.MultiplyPoint3x4(record.vertices[at(k)] - centre) + centre;
    record.colors32[at(k)] = kZoomTint;
  }
  // The last quad draws last: the enlarged character covers its neighbours.
  const int last = static_cast<int>(record.vertices.size()) - 4;
  // Positions, colours and both sets of texture coordinates move together, or a glyph would be
  // drawn with another's data. With 40 vertices and v at 8, the character moves to 36 and the
  // former last quad to 8; the character record's vertexIndex stays 8.
  SwapQuads(record.vertices, v, last);
  SwapQuads(record.colors32, v, last);
  SwapQuads(record.uv0, v, last);
  SwapQuads(record.uv2, v, last);
  label->UpdateVertexData(VertexDataUpdateFlags::All);
}

void HoverMagnifier::RestoreCharacter(int index) {
  if (index == -1 || index > label->textInfo().characterCount - 1) return;
  TextInfo& info = label->textInfo();
  if (index >= CharacterCount(info)) return;
  const CharacterInfo& c = info.characterInfo[static_cast<std::size_t>(index)];
  // A negative material index turns into a huge unsigned value here and fails the bounds test
  // below.
  const auto m = static_cast<std::size_t>(c.materialReferenceIndex);
  if (m >= meshSnapshot.size() || m >= info.meshInfo.size()) return;
  const MeshVertexData& from = meshSnapshot[m];
  MeshInfo& to = info.meshInfo[m];
  const int last = static_cast<int>(from.vertices.size() / 4 * 4) - 4;
  // Zoom disturbed two quads, the character's own slot and the last one, so both are copied back.
  for (const int v : {c.vertexIndex, last}) {
    CopyQuad(from.vertices, to.vertices, v);
    CopyQuad(from.colors32, to.colors32, v);
    CopyQuad(from.uv0, to.uv0, v);
    CopyQuad(from.uv2, to.uv2, v);
  }
  label->UpdateVertexData(VertexDataUpdateFlags::All);
}

// Works on the current colours, alpha included, and not on the snapshot, so each call builds on
// the one before.
void HoverMagnifier::ScaleWordColours(int word, float factor) {
  TextInfo& info = label->textInfo();
  if (word < 0 || word >= static_cast<int>(info.wordInfo.size())) return;
  const WordInfo& w = info.wordInfo[static_cast<std::size_t>(word)];
  for (int i = 0; i < w.characterCount; ++i) {
    const CharacterInfo* c = VisibleCharacter(info, w.firstCharacterIndex + i);
    if (c == nullptr) continue;
    std::vector<Color32>& colours = info.meshInfo[static_cast<std::size_t>(c->materialReferenceIndex)].colors32;
    if (!QuadFits(colours.size(), c->vertexIndex)) continue;
    for (int k = 0; k < 4; ++k) {
      Color32& colour = colours[static_cast<std::size_t>(c->vertexIndex + k)];
      colour = Scale(colour, factor);
    }
  }
  label->UpdateVertexData(VertexDataUpdateFlags::All);
}

void HoverMagnifier::ShowPopup(int link) {
  // Recorded before anything can fail, so a link without a popup text is not tried again every
  // frame.
  selectedLink = link;
  const TextInfo& info = label->textInfo();
  if (link >= static_cast<int>(info.linkInfo.size()) || !popup) return;
  const std::string& id = info.linkInfo[static_cast<std::size_t>(link)].id;
  const std::string_view text = id == kLinkIdA ? kPopupTextA : (id == kLinkIdB ? kPopupTextB : std::string_view());
  if (text.empty()) return;
  Vector3 point;
  const Vector3 pointer = PointerPosition();
  // Turns the pointer's screen position into a world point on the label's rectangle, where the
  // popup is put; without such a point the popup stays hidden, as Update hid it before this call.
  if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(label->rectTransform(),
                                                                Vector2(pointer.x, pointer.y), eventCamera.get(),
                                                                point))
    return;
  popup->SetPosition(point);
  popup->gameObject()->SetActive(true);
  if (popupLabel) popupLabel->SetText(text);
}

void HoverMagnifier::HidePopup() {
  if (popup) popup->gameObject()->SetActive(false);
}

}  // namespace tessivane::samples
