/*
 * Ties the popup's widgets to the callbacks they are given: a click goes from the engine button to
 * the widget's own handler and on to the stored callback, with the widget's row or text as
 * argument. Removing a skill from a slot is the exception and calls the screen directly. The
 * widgets never edit the set themselves; they only show what Setup, Clear and the setters pass in.
 * Setup has to run first, since it stores the callback and adds the click listeners.
 */
#include "tessivane/screens/panels/SkillSetWidgets.h"

#include <string>
#include <utility>

#include "engine/ui/Canvas.h"
#include "tessivane/core/TextFormat.h"
#include "tessivane/screens/panels/SkillSetScreen.h"
#include "tessivane/screens/panels/SkillSetTexts.h"

namespace tessivane::panels {

using namespace engine;

namespace {

void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Switches the whole object the component sits on, so a button disappears instead of merely being
// disabled.
template <class C>
void ShowObjectOf(const Ref<C>& component, bool shown) {
  if (component) component->gameObject()->SetActive(shown);
}

// Empty when the row, its asset or the icon is missing. Callers assign the result anyway, so a
// reused renderer drops its previous sprite.
Ref<Sprite> IconOf(const SkillRowPtr& row) {
  if (row && row->asset && row->asset->icon) return row->asset->icon;
  return {};
}

}  // namespace

// --- SkillListEntry ---

void SkillListEntry::Setup(SkillRowPtr value, bool isLocked, bool canAdd, SkillRowCallback select,
                           SkillRowCallback add) {
  row = std::move(value);
  onSelect = std::move(select);
  locked = isLocked;
  onAdd = std::move(add);
  if (iconRenderer) iconRenderer->sprite = IconOf(row);
  // The name falls back in steps: the asset's display name, the raw key when there is no asset,
  // empty text when there is no row.
  if (nameLabel) nameLabel->SetText(row && row->asset ? row->asset->displayName : (row ? row->key : std::string()));
  if (levelLabel) levelLabel->SetText(core::FillPlaceholder(kSkillSetLevelFormat, row ? row->requiredLevel : 0));
  Show(lockMark, locked);
  // The lock wins: canAdd true on a locked row still hides the button.
  ShowObjectOf(addButton, canAdd && !locked);
  Show(hoverMark, false);
  Show(selectedMark, false);
  if (selectButton) selectButton->onClick.AddListener(this, &SkillListEntry::OnSelectClicked);
  if (addButton) addButton->onClick.AddListener(this, &SkillListEntry::OnAddClicked);

  // The row's own canvases draw on the list's sorting layer.
  Canvas* parentCanvas = gameObject()->GetComponentInParent<Canvas>();
  if (parentCanvas != nullptr) {
    const std::string layer = parentCanvas->sortingLayerName();
    // A canvas that overrides sorting no longer follows its parent, so each one needs the layer
    // name itself. Passing true includes inactive children, which covers canvases under marks
    // hidden above.
    for (Canvas* canvas : gameObject()->GetComponentsInChildren<Canvas>(true)) {
      canvas->overrideSorting = true;
      canvas->SetSortingLayerName(layer);
    }
  }
}

void SkillListEntry::OnSelectClicked() {
  if (onSelect) onSelect(row);
}

void SkillListEntry::OnAddClicked() {
  // Repeats the lock check behind the hidden button, so a locked row cannot reach onAdd by this
  // path.
  if (locked) return;
  if (onAdd) onAdd(row);
}

void SkillListEntry::SetMarked(bool value) {
  marked = value;
  Show(selectedMark, value);
}

// Relies on the lock stored by Setup, so callers may pass true for every row without exposing
// locked ones.
void SkillListEntry::SetAddAvailable(bool value) { ShowObjectOf(addButton, value && !locked); }

void SkillListEntry::OnPointerEnter(PointerEventData&) { Show(hoverMark, true); }
void SkillListEntry::OnPointerExit(PointerEventData&) { Show(hoverMark, false); }

void SkillListEntry::OnDestroy() {
  if (selectButton) selectButton->onClick.RemoveAllListeners();
  if (addButton) addButton->onClick.RemoveAllListeners();
}

// --- OptionButton ---

void OptionButton::Setup(std::string text, std::function<void(const std::string&)> callback) {
  value = std::move(text);
  clicked = std::move(callback);
  if (!button) button = GetComponent<Button>();
  if (button) button->onClick.AddListener(this, &OptionButton::OnClicked);
  // Setup always ends unselected, so a selection has to be applied after it, not before.
  selected = false;
  Show(normalMark, true);
  Show(hoverMark, false);
  Show(selectedMark, false);
}

void OptionButton::OnClicked() {
  if (clicked) clicked(value);
}

void OptionButton::SetSelected(bool isSelected) {
  selected = isSelected;
  Show(normalMark, !isSelected);
  Show(hoverMark, false);
  Show(selectedMark, isSelected);
}

void OptionButton::OnPointerEnter(PointerEventData&) {
  // The selected look has to survive the pointer passing over; without this check the normal or
  // hover mark would show beside the selected one.
  if (selected) return;
  Show(normalMark, false);
  Show(hoverMark, true);
}

void OptionButton::OnPointerExit(PointerEventData&) {
  if (selected) return;
  Show(normalMark, true);
  Show(hoverMark, false);
}

void OptionButton::OnDestroy() {
  if (button) button->onClick.RemoveListener(this, &OptionButton::OnClicked);
}

// --- SkillSetSlot ---

void SkillSetSlot::Setup(SkillRowPtr value, SkillSetScreen* screen, SkillRowCallback callback) {
  row = std::move(value);
  owner = screen;
  clicked = std::move(callback);
  if (slotButton) slotButton->onClick.RemoveAllListeners();
  if (removeButton) removeButton->onClick.RemoveAllListeners();
  // The owner and callback are already stored here, so an empty slot keeps them too.
  if (!row) {
    Clear();
    return;
  }
  if (iconRenderer) iconRenderer->sprite = IconOf(row);
  ShowObjectOf(removeButton, true);
  if (slotButton) slotButton->onClick.AddListener(this, &SkillSetSlot::OnSlotClicked);
  if (removeButton) removeButton->onClick.AddListener(this, &SkillSetSlot::OnRemoveClicked);
}

void SkillSetSlot::Clear() {
  row.reset();
  if (iconRenderer) iconRenderer->sprite = Ref<Sprite>();
  ShowObjectOf(removeButton, false);
  if (slotButton) slotButton->onClick.RemoveAllListeners();
  if (removeButton) removeButton->onClick.RemoveAllListeners();
}

void SkillSetSlot::OnSlotClicked() {
  if (row && clicked) clicked(row);
}

void SkillSetSlot::OnRemoveClicked() {
  if (!row) return;
  // The screen may remove this row's key, which refreshes (and may clear) this slot: keep the key.
  const std::string key = row->key;
  if (owner) owner->RemoveFromSet(key);
}

void SkillSetSlot::OnDestroy() {
  if (slotButton) slotButton->onClick.RemoveAllListeners();
  if (removeButton) removeButton->onClick.RemoveAllListeners();
}

// --- SkillAnimationPlayer ---

void SkillAnimationPlayer::Bind(std::function<void()> callback, GameObject* visual) {
  // Stored before the target check: without a target or an earlier actor, Play can still report
  // completion through it.
  finished = std::move(callback);
  if (!target) return;
  auto* found = target->GetComponent<battle::UnitActor>();
  // Added only when the target has none, so binding again reuses the same actor.
  if (found == nullptr) found = target->AddComponent<battle::UnitActor>();
  actor = found;
  actor->Init(0, kSkillSetPreviewActorKey);
  if (IsAlive(visual)) actor->SetVisual(visual);
}

void SkillAnimationPlayer::Play(core::InfoAsset* asset) {
  if (actor && IsAlive(asset) && !asset->extra.empty()) {
    // The animation can outlast this component. The lambda holds a Ref and tests it, so a late
    // completion does nothing once the player is gone.
    Ref<SkillAnimationPlayer> self(this);
    actor->PlayAnimationList(asset, [self] {
      if (self) self->OnFinished();
    });
    // Leaving here keeps the callback from running twice, once now and once when the animation
    // ends.
    return;
  }
  if (finished) finished();
}

void SkillAnimationPlayer::OnFinished() {
  if (finished) finished();
}

void ReferencePair::Set(Object* a, Object* b) {
  first = a;
  second = b;
}

}  // namespace tessivane::panels
