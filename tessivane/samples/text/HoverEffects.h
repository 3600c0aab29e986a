#pragma once
// HoverRecolourer and HoverMagnifier: react to the pointer over a rich-text label by rewriting its
// vertex data. The recolourer gives the word under the pointer (and with Shift the character) a
// random colour on a world label; the magnifier enlarges the character under the pointer while Shift
// is held, darkens the word under it while Shift is not, and opens a popup over two links of a canvas
// label.

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/scene/Prefab.h"
#include "engine/text/RichText.h"
#include "engine/text/TextInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace tessivane::samples {

class HoverRecolourer : public engine::MonoBehaviour,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler {
 public:
  engine::Ref<engine::WorldRichText> label;
  bool pointerInside = false;
  int lastCharacterIndex = -1;
  int lastWordIndex = -1;

  void Awake() override;
  void Update() override;
  void OnPointerEnter(engine::PointerEventData&) override;
  void OnPointerExit(engine::PointerEventData&) override;
};

class HoverMagnifier : public engine::MonoBehaviour,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler {
 public:
  engine::Prefab popupPrefab;
  engine::Ref<engine::RectTransform> popup;
  engine::Ref<engine::CanvasRichText> popupLabel;
  engine::Ref<engine::CanvasRichText> label;
  engine::Ref<engine::Canvas> parentCanvas;
  engine::Ref<engine::Camera> eventCamera;
  bool pointerInside = false;
  int selectedWord = -1;
  int selectedLink = -1;
  int zoomedCharacter = -1;
  engine::Matrix4x4 zoomMatrix = engine::Matrix4x4::identity();
  std::vector<engine::MeshVertexData> meshSnapshot;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerEnter(engine::PointerEventData&) override;
  void OnPointerExit(engine::PointerEventData&) override;

  void OnTextChanged(engine::Object* changed);
  void RestoreCharacter(int index);

 private:
  void Zoom(int index);
  void ScaleWordColours(int word, float factor);
  void ShowPopup(int link);
  void HidePopup();
};

}  // namespace tessivane::samples
