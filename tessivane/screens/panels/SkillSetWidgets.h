#pragma once
// The pieces of the skill set screen: SkillRow (one owned skill as the screen lists it),
// SkillListEntry (one list row), OptionButton (a category filter), SkillSetSlot (one slot of the
// current set), and two standalone helpers: SkillAnimationPlayer (plays a skill's animation list on a
// unit actor) and ReferencePair (two object references).
//
// Rows are shared: the screen owns them and entries, slots and tooltips point at them, so "the same
// row" is an identity comparison.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventHandlers.h"
#include "tessivane/battle/UnitActor.h"
#include "tessivane/core/data/InfoAsset.h"

namespace tessivane::panels {

class SkillSetScreen;

struct SkillRow {
  std::string key;
  std::string category;
  int requiredLevel = 0;
  int value1 = 0;
  int value2 = 0;
  bool special = false;
  int value3 = 0;
  engine::Ref<core::InfoAsset> asset;  // none when the client has no asset for the key
};
using SkillRowPtr = std::shared_ptr<SkillRow>;
using SkillRowCallback = std::function<void(const SkillRowPtr&)>;

class SkillListEntry : public engine::MonoBehaviour,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler {
 public:
  engine::Ref<engine::Button> selectButton;
  engine::Ref<engine::GameObject> hoverMark;
  engine::Ref<engine::SpriteRenderer> iconRenderer;
  engine::Ref<engine::RichText> nameLabel;
  engine::Ref<engine::RichText> levelLabel;
  engine::Ref<engine::Button> addButton;
  engine::Ref<engine::GameObject> lockMark;
  engine::Ref<engine::GameObject> selectedMark;  // may be unset
  SkillRowPtr row;
  SkillRowCallback onSelect;
  SkillRowCallback onAdd;
  bool locked = false;
  bool marked = false;

  // `row` must be present.
  void Setup(SkillRowPtr value, bool isLocked, bool canAdd, SkillRowCallback select, SkillRowCallback add);
  void OnSelectClicked();
  void OnAddClicked();
  void SetMarked(bool value);
  void SetAddAvailable(bool value);

  void OnPointerEnter(engine::PointerEventData&) override;
  void OnPointerExit(engine::PointerEventData&) override;
  void OnDestroy() override;
};

class OptionButton : public engine::MonoBehaviour,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler {
 public:
  engine::Ref<engine::Button> button;  // the button on the same object when unset
  engine::Ref<engine::GameObject> normalMark;
  engine::Ref<engine::GameObject> hoverMark;
  engine::Ref<engine::GameObject> selectedMark;
  std::string value;
  std::function<void(const std::string&)> clicked;
  bool selected = false;

  // Each call adds one more click listener (the screen sets its filters up on every show).
  void Setup(std::string text, std::function<void(const std::string&)> callback);
  void OnClicked();
  void SetSelected(bool value);

  void OnPointerEnter(engine::PointerEventData&) override;
  void OnPointerExit(engine::PointerEventData&) override;
  void OnDestroy() override;
};

class SkillSetSlot : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Button> slotButton;
  engine::Ref<engine::SpriteRenderer> iconRenderer;
  engine::Ref<engine::Button> removeButton;  // shown only while the slot holds a skill
  SkillRowPtr row;
  engine::Ref<SkillSetScreen> owner;
  SkillRowCallback clicked;

  // No row: an empty slot. Repeated set-ups leave one listener per button.
  void Setup(SkillRowPtr value, SkillSetScreen* screen, SkillRowCallback callback);
  // Keeps the owner and the callback.
  void Clear();
  void OnSlotClicked();
  void OnRemoveClicked();
  void OnDestroy() override;
};

class SkillAnimationPlayer : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> visualPrefabHolder;  // not read
  engine::Ref<engine::GameObject> target;              // carries, or is given, the unit actor
  engine::Ref<engine::Object> spare1;                  // not read
  engine::Ref<engine::Object> spare2;                  // not read
  std::function<void()> finished;
  engine::Ref<battle::UnitActor> actor;

  // `target` must be set.
  void Bind(std::function<void()> callback, engine::GameObject* visual);
  // No actor, asset or animation list: `finished` at once.
  void Play(core::InfoAsset* asset);
  void OnFinished();
};

class ReferencePair : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Object> first;
  engine::Ref<engine::Object> second;

  void Set(engine::Object* a, engine::Object* b);
};

}  // namespace tessivane::panels
