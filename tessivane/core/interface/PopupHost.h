#pragma once
// PopupHost: shows one popup at a time under its parent. Opening a popup closes the open one through
// its own close operation, creates the new one, lifts its canvases onto the host canvas's sorting
// layer (its root canvas one order above the host's) and shows its panel.

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/scene/Prefab.h"
#include "tessivane/core/interface/PanelBase.h"

namespace tessivane::core {

class PopupHost : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Transform> popupParent;
  // The panel of the open popup; may be stale once that popup closed itself.
  engine::Ref<PanelBase> currentPopup;

  // The new popup's object, or none when the prefab or the parent is missing. A popup without a
  // panel is still made and sorted, but the host does not track it.
  engine::Ref<engine::GameObject> Open(const engine::Prefab& prefab);
  void Close();
  bool IsOpen() const { return static_cast<bool>(currentPopup); }

  ENGINE_MESSAGES(PopupHost, MonoBehaviour, ENGINE_MESSAGE(Close))

  // The first active host in the loaded scenes (by instance id), or none.
  static PopupHost* FindFirst();
};

}  // namespace tessivane::core
