#pragma once
// MultiSelectEntry: one slot of the multi-select list panel. It shows a category (or nothing), toggles
// its own selection on a click and reports the click to the panel.

#include <functional>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace tessivane::panels {

class MultiSelectEntry : public engine::MonoBehaviour {
 public:
  using Toggled = std::function<void(const std::string& category, bool selected)>;

  engine::Ref<engine::GameObject> unselectedMark;
  engine::Ref<engine::GameObject> selectedMark;
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Image> frameImage;
  engine::Ref<engine::Button> button;

  void Start() override;
  void OnDestroy() override;

  void Setup(const std::string& category, engine::Ref<engine::Sprite> icon, engine::Ref<engine::Sprite> frame,
             Toggled callback);
  void SetupEmpty(engine::Ref<engine::Sprite> sprite, Toggled callback);
  void OnClicked();
  void SetSelected(bool value);
  void UpdateMarks();
  void SetInteractable(bool value);

  const std::string& entryCategory() const { return entryCategory_; }
  bool selected() const { return selected_; }
  bool empty() const { return empty_; }

  ENGINE_MESSAGES(MultiSelectEntry, engine::MonoBehaviour, ENGINE_MESSAGE(OnClicked), ENGINE_MESSAGE(UpdateMarks))

 private:
  std::string entryCategory_;
  bool selected_ = false;
  bool empty_ = false;
  Toggled toggled_;
};

}  // namespace tessivane::panels
