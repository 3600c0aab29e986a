/*
 * Drives a unit through two kinds of playback: single animator states chosen by action type, and
 * lists of clips handed to a clip animator. Awake finds the animator and body, Init then records
 * the home position and pose, and SetVisual attaches a second object and creates the clip animator
 * that lists need. When the clips end, OnAnimationFinished puts position and pose back, starts the
 * delayed look restore and then runs the stored completion.
 */
#include "tessivane/battle/UnitActor.h"

#include <string>
#include <utility>

#include "engine/platform/Debug.h"
#include "engine/runtime/Time.h"
#include "tessivane/battle/CombatTextManager.h"
#include "tessivane/core/TextFormat.h"

namespace tessivane::battle {

using engine::Debug;

namespace {

std::string Frame() { return std::to_string(engine::Time::frameCount()); }

}  // namespace

void UnitActor::Awake() {
  animator = GetComponent<engine::Animator>();
  if (!animator) Debug::LogWarning(std::string(kActorNoAnimatorWarning) + gameObject()->name);
  bodyAnimator = animator;
  bodyObject = gameObject();
  homePosition = transform()->position();
}

// Call it after Awake, which sets bodyObject, and once the unit stands in its place, because the
// position and pose read here are what later playbacks return to. It also makes a dead unit
// playable again.
void UnitActor::Init(int unitSide, std::string_view unitKey) {
  side = unitSide;
  key = std::string(unitKey);
  canAnimate = true;
  isDead = false;
  homePosition = transform()->position();
  rig = GetComponent<appearance::CharacterRig>();
  if (visual) visualHomePosition = visual->transform()->position();
  if (bodyObject) {
    engine::Transform* body = bodyObject->transform();
    poseLocalPosition = body->localPosition();
    poseLocalRotation = body->localRotation();
    poseLocalScale = body->localScale();
  }
  PlayAnimation(UnitActionType::Idle);
}

void UnitActor::SetVisual(engine::GameObject* newVisual) {
  visual = newVisual;
  if (!visual) return;
  visualAnimator = newVisual->GetComponent<engine::Animator>();
  visualHomePosition = newVisual->transform()->position();
  homePosition = transform()->position();
  newVisual->SetActive(false);
  // The clip animator sits on the unit and is created once; a later visual reuses it and only gets
  // its own relay.
  if (!clipAnimator) {
    clipAnimator = gameObject()->AddComponent<appearance::ClipOverrideAnimator>();
    clipAnimator->Bind(this);
  }
  auto* relay = newVisual->GetComponent<AnimationEventRelay>();
  if (relay == nullptr) relay = newVisual->AddComponent<AnimationEventRelay>();
  relay->SetClipAnimator(clipAnimator.get());
  relay->actor = this;
}

bool UnitActor::HasState(std::string_view name) const {
  return animator && animator->HasState(0, engine::Animator::StringToHash(name));
}

void UnitActor::PlayState(std::string_view name) { animator->Play(std::string(name), 0, 0.0f); }

// For an attack, the variant picked by attackKind is used only if the animator has that state; an
// index outside the table or a missing state gives attackState. None and unknown values give the
// idle state.
std::string UnitActor::StateNameFor(int actionType) const {
  switch (actionType) {
    case UnitActionType::Attack: {
      if (attackKind < 0 || attackKind >= static_cast<int>(kAttackVariantStates.size())) return attackState;
      const std::string_view candidate = kAttackVariantStates[static_cast<std::size_t>(attackKind)];
      return HasState(candidate) ? std::string(candidate) : attackState;
    }
    case UnitActionType::Hurt:
      return hurtState;
    case UnitActionType::Guard:
      return guardState;
    case UnitActionType::Retreat:
      return retreatState;
    case UnitActionType::Death:
      return deathState;
    case UnitActionType::Energy:
      return energyState;
    case UnitActionType::Item:
      return itemState;
    case UnitActionType::Victory:
      return victoryState;
    default:
      return idleState;
  }
}

void UnitActor::PlayAnimation(int actionType) {
  if (!animator) return;
  // PlayDeath clears canAnimate before it asks for the death state, so death alone has to pass
  // this check. Later hurt or idle requests are then ignored and the unit stays down.
  if (!canAnimate && actionType != UnitActionType::Death) return;
  const std::string name = StateNameFor(actionType);
  if (HasState(name)) {
    PlayState(name);
  } else if (actionType != UnitActionType::Idle && HasState(idleState)) {
    // An action without a state of its own shows idle instead; if idle is missing too, the
    // animator is left as it is.
    PlayState(idleState);
  }
}

void UnitActor::PlayDeath() {
  if (isDead) return;
  canAnimate = false;
  isDead = true;
  PlayAnimation(UnitActionType::Death);
}

float UnitActor::GetClipLength(int actionType) const {
  if (!animator) return kDefaultClipLength;
  engine::RuntimeAnimatorController* controller = animator->runtimeAnimatorController();
  if (!engine::IsAlive(controller)) return kDefaultClipLength;
  const std::string name = StateNameFor(actionType);
  // The first clip whose name contains the state name wins, so a longer clip name also matches. An
  // attack's length depends on the current attackKind, as its state does.
  for (engine::AnimationClip* clip : controller->animationClips())
    if (engine::IsAlive(clip) && clip->name.find(name) != std::string::npos) return clip->length;
  return kDefaultClipLength;
}

void UnitActor::SetPlacementKind(std::string_view slotKey) {
  if (slotKey == kEnemySlotKey1) {
    placementKind = 2;
  } else if (slotKey == kEnemySlotKey2) {
    placementKind = 3;
  } else {
    placementKind = 1;
  }
}

void UnitActor::SetSlotThreeItem(core::AnimatedItemAssetA* item) {
  slotThreeItem = item;
  // Removing the item keeps the last attackKind; it does not go back to the default.
  if (slotThreeItem) attackKind = item->attackKind;
}

void UnitActor::PlayAnimationList(core::InfoAsset* sequence, Completion completion) {
  if (!clipAnimator || !engine::IsAlive(sequence) || sequence->extra.empty()) {
    // With nothing to play the completion runs before this method returns, so callers must be
    // ready for it at once.
    if (completion) completion();
    return;
  }
  if (onFinished) {
    // The older list's caller would otherwise wait for ever.
    Debug::LogDebug(core::FillPlaceholders(kActorSupersededFormat, {key}));
    // The field is emptied before the call, so IsPlayingList is already false while the older
    // completion runs.
    Completion older = std::exchange(onFinished, nullptr);
    older();
  }
  onFinished = std::move(completion);
  if (visual) visual->SetActive(true);
  if (rig) rig->HideAllParts();
  // The steps are handed over in one pass; this loop does not wait for one to end before the next.
  for (const engine::Ref<core::ClipEntry>& step : sequence->extra)
    if (step) clipAnimator->PlayTimed(step.get());
}

void UnitActor::CancelAnimationList() { onFinished = nullptr; }

void UnitActor::OnAnimationFinished() {
  Debug::LogDebug(core::FillPlaceholders(kActorFinishedFormat, {Frame(), key}));
  // The order matters: clips and position go back first, then idle is started and applied at once
  // by the zero-length update, and the recorded pose is written last so that the update cannot
  // overwrite it.
  ReturnHome();
  PlayAnimation(UnitActionType::Idle);
  if (animator) animator->Update(0.0f);
  RestorePose();
  // An inactive unit skips the look restore but still completes its caller below.
  if (gameObject()->activeInHierarchy()) StartCoroutine(RestoreLookRoutine());
  if (onFinished) {
    // Moved out before the call, so the completion can start a new list without its own completion
    // being wiped afterwards.
    Completion done = std::exchange(onFinished, nullptr);
    done();
  }
}

void UnitActor::ReturnHome() {
  if (clipAnimator) clipAnimator->RestoreClips();
  transform()->SetPosition(homePosition);
  if (visual) {
    visual->transform()->SetPosition(visualHomePosition);
    visual->SetActive(false);
  }
}

void UnitActor::RestorePose() {
  if (!bodyObject) return;
  engine::Transform* body = bodyObject->transform();
  body->SetLocalPosition(poseLocalPosition);
  body->SetLocalRotation(poseLocalRotation);
  body->SetLocalScale(poseLocalScale);
}

// Runs over several frames after the completion has been called, so a caller must not expect the
// dressed look to be back yet.
engine::Task UnitActor::RestoreLookRoutine() {
  Debug::LogDebug(core::FillPlaceholders(kActorRestoreStartFormat, {Frame()}));
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  Debug::LogDebug(core::FillPlaceholders(kActorRestoreRigFormat, {Frame()}));
  if (!rig) {
    Debug::LogWarning(kActorNoRigWarning);
    co_return;
  }
  rig->EnsurePartActive();
  co_await engine::NextFrame();
  const std::string itemName = slotThreeItem && !slotThreeItem->key.empty() ? slotThreeItem->key
                                                                            : std::string(kActorNoItemText);
  Debug::LogDebug(core::FillPlaceholders(kActorRestoreItemFormat, {Frame(), itemName}));
  // The rig is tested again because it may have been destroyed during the frame wait.
  if (!rig) co_return;
  if (slotThreeItem) {
    rig->RebuildParts(slotThreeItem.get());
    rig->EnableAllParts();
  } else {
    rig->RestoreParts(slotThreeItem.get());
  }
  if (slotFourItem && !slotFourItem->hiddenOnRig) rig->ApplyAnimatedSlot(slotFourItem.get());
  Debug::LogDebug(core::FillPlaceholders(kActorRestoreDoneFormat, {Frame()}));
}

// The unit must not be null. The combat text manager's anchor for its key is preferred, with the
// unit's own position used when there is no manager.
engine::Vector3 UnitActor::AnchorOf(const UnitActor* unit) {
  if (CombatTextManager::Instance) return CombatTextManager::Instance->GetAnchor(unit->key);
  return unit->transform()->position();
}

void UnitActor::OnHitEvent() { HitFrame.Invoke(); }

// Passes a hit from the visual's clip to the unit, so both sources raise the same HitFrame.
void AnimationEventRelay::OnHitEvent() {
  if (actor) actor->OnHitEvent();
}

void AnimationEventRelay::OnStepEvent(core::ClipEntry* step) {
  if (clipAnimator) clipAnimator->PlayTimed(step);
}

void AnimationEventRelay::OnFinishedEvent() {
  // The clip animator hands over to its owner only when that owner is a unit actor.
  if (clipAnimator) clipAnimator->OnClipFinished();
}

}  // namespace tessivane::battle
