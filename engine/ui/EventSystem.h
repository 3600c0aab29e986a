#pragma once
// EventSystem: the scene object that owns the UI's selection and runs its input module once a frame in
// the Input phase. The first enabled event system is current. Put an input module
// (StandaloneInputModule) on the same object; without one nothing is processed.

#include <cstdint>
#include <vector>

#include "engine/ui/EventData.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class BaseInputModule;
class BaseRaycaster;

// One pointer's last raycast, raycaster by raycaster, for the next to start from.
struct RaycastMemo {
  Vector2 position;
  std::uint64_t hierarchyStamp = 0;
  std::uint64_t mark = 0;  // the change epoch taken before it
  struct Entry {
    const BaseRaycaster* raycaster = nullptr;  // only compared, never followed
    std::vector<RaycastResult> hits;
  };
  std::vector<Entry> entries;
  std::vector<RaycastResult> sorted;
};

class EventSystem : public UIBehaviour {
 public:
  static EventSystem* current();

  Ref<GameObject> firstSelectedGameObject;
  bool sendNavigationEvents = true;
  int pixelDragThreshold = 10;

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  bool alreadySelecting() const { return selecting_; }
  // Deselects the old object (its OnDeselect) and selects the new one (OnSelect). Selecting from
  // inside one of those handlers is refused with an error, as it would change what they report.
  void SetSelectedGameObject(GameObject* selected, BaseEventData* pointer = nullptr);

  // Whether the pointer (by default the mouse) is over a UI object this frame.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // Every hit of the pointer's position, topmost first.
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
  // The same for a pointer that raycast before into `memo`: at the same point, the hierarchy as it
  // was and not `fresh`, a raycaster that nothing it reads has changed for since keeps its hits.
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results, RaycastMemo& memo,
                  bool fresh) const;
  BaseInputModule* currentInputModule() const;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // The Input phase: runs the current input module.
  void ProcessFrame();

 private:
  Ref<GameObject> selected_;
  bool selecting_ = false;
};

}  // namespace engine
