#pragma once
// The roster panel's two small widgets: SpriteSwapToggle, the view of one roster entry, and
// RosterNameTab, one of the panel's name tabs. The roster panel itself belongs to the list screens;
// the widgets reach it through RosterPanelBase, which it implements, and read its entry record,
// SkillOffer, declared here with its record mapping (JSON members under the field names).

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/json/JsonRecord.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/RichText.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "tessivane/core/data/InfoAsset.h"
#include "tessivane/core/widgets/RosterRecords.h"

namespace tessivane::core {

class SpriteSwapToggle;

// What the widgets call on the roster panel of the list screens.
class RosterPanelBase : public engine::MonoBehaviour {
 public:
  virtual void ShowSubPanel(SpriteSwapToggle* view, const SkillOffer& offer, InfoAsset* asset) = 0;
  virtual void SelectByName(const std::string& name) = 0;
};

class SpriteSwapToggle : public engine::MonoBehaviour,
                         public engine::IPointerEnterHandler,
                         public engine::IPointerExitHandler,
                         public engine::IPointerClickHandler {
 public:
  engine::Ref<engine::GameObject> hoverObject;
  engine::Ref<engine::GameObject> selectedMarker;
  engine::Ref<engine::SpriteRenderer> icon;
  engine::Ref<engine::RichText> nameLabel;
  engine::Ref<engine::RichText> numberLabel;
  engine::Ref<engine::RichText> statusLabel;
  engine::Ref<engine::GameObject> stateObjectA;
  engine::Ref<engine::GameObject> stateObjectB;
  engine::Ref<engine::GameObject> specialObject;
  engine::Color firstColour{248.0f / 255.0f, 217.0f / 255.0f, 13.0f / 255.0f, 1.0f};
  engine::Color secondColour{23.0f / 255.0f, 250.0f / 255.0f, 1.0f, 1.0f};
  SkillOffer entry;
  engine::Ref<InfoAsset> infoAsset;
  engine::Ref<RosterPanelBase> panel;

  void Setup(const SkillOffer& offer, InfoAsset* asset, RosterPanelBase* owner);
  void SetSelected(bool selected);
  const SkillOffer& GetEntry() const { return entry; }
  InfoAsset* GetInfoAsset() const { return infoAsset.get(); }

  void OnPointerEnter(engine::PointerEventData&) override;
  void OnPointerExit(engine::PointerEventData&) override;
  void OnPointerClick(engine::PointerEventData&) override;
};

class RosterNameTab : public engine::MonoBehaviour,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerExitHandler,
                      public engine::IPointerClickHandler {
 public:
  std::string name;  // the name this tab stands for (not the object's name)
  engine::Ref<engine::GameObject> normalObject;
  engine::Ref<engine::GameObject> hoverObject;
  engine::Ref<engine::GameObject> selectedObject;
  engine::Ref<RosterPanelBase> owner;
  bool selected = false;

  // Binds the tab to its panel; the tab named like the default tab starts selected.
  void Init(RosterPanelBase* panel);
  void SetSelected(bool value);

  void OnPointerEnter(engine::PointerEventData&) override;
  void OnPointerExit(engine::PointerEventData&) override;
  void OnPointerClick(engine::PointerEventData&) override;
};

}  // namespace tessivane::core
