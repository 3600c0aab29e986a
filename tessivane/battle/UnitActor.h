#pragma once
// UnitActor: the animated battle unit (and menu preview). Plays one animator state per action type,
// knows the length of each action's clip, and plays an animation list through its clip animator,
// putting position, pose, visual and dressed look back and completing the caller when the clips
// finish. AnimationEventRelay carries the events of the visual's clips to the actor's clip animator.
//
// Edge cases:
// - A newer animation list never drops the completion of an older one still playing: the older
//   completion runs first (logged), so a playback that waits on it always goes on. A caller that
//   abandons a list on purpose calls CancelAnimationList.

#include <functional>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "tessivane/appearance/CharacterRig.h"
#include "tessivane/appearance/ClipAnimationOwner.h"
#include "tessivane/appearance/ClipOverrideAnimator.h"
#include "tessivane/battle/ScreenConstants.h"
#include "tessivane/battle/UnitActorTexts.h"
#include "tessivane/core/data/GameDataAssets.h"
#include "tessivane/core/data/InfoAsset.h"
#include "tessivane/core/data/LookAssets.h"

namespace tessivane::battle {

// The action types (passed as ints); values outside 0..9 play the idle state.
struct UnitActionType {
  static constexpr int Idle = 0;
  static constexpr int Attack = 1;
  static constexpr int Hurt = 2;
  static constexpr int Guard = 3;
  static constexpr int Retreat = 4;
  static constexpr int Death = 5;
  static constexpr int Energy = 6;
  static constexpr int None = 7;
  static constexpr int Item = 8;
  static constexpr int Victory = 9;
};

class UnitActor : public engine::MonoBehaviour,
                  public appearance::ClipAnimationOwner,
                  public appearance::ClipFinishListener {
 public:
  using Completion = std::function<void()>;

  int side = 0;
  std::string key;
  std::string idleState{kIdleState};
  std::string attackState{kAttackState};
  std::string hurtState{kHurtState};
  std::string guardState{kGuardState};
  std::string retreatState{kRetreatState};
  std::string deathState{kDeathState};
  std::string energyState{kEnergyState};
  std::string itemState{kItemState};
  std::string victoryState{kVictoryState};
  engine::Ref<engine::GameObject> bodyObject;
  engine::Ref<engine::GameObject> visual;
  engine::Ref<engine::Animator> bodyAnimator;
  engine::Ref<engine::Animator> visualAnimator;
  engine::Vector3 homePosition;
  engine::Vector3 visualHomePosition;
  engine::Ref<engine::Animator> animator;
  bool canAnimate = true;
  bool isDead = false;
  engine::Ref<appearance::ClipOverrideAnimator> clipAnimator;
  int placementKind = 1;
  int attackKind = 4;
  engine::Ref<core::AnimatedItemAssetA> slotThreeItem;
  engine::Ref<core::AnimatedItemAssetB> slotFourItem;
  engine::Ref<core::BattleAsset> definition;
  engine::Ref<appearance::CharacterRig> rig;
  Completion onFinished;
  engine::Vector3 poseLocalPosition;
  engine::Quaternion poseLocalRotation;
  engine::Vector3 poseLocalScale{1, 1, 1};

  void Awake() override;
  void Init(int side, std::string_view key);
  void SetVisual(engine::GameObject* visual);

  void PlayAnimation(int actionType);
  void PlayDeath();
  std::string StateNameFor(int actionType) const;
  float GetClipLength(int actionType) const;
  void SetPlacementKind(std::string_view slotKey);
  void SetSlotThreeItem(core::AnimatedItemAssetA* item);
  void SetAttackKind(int kind) { attackKind = kind; }
  void SetSlotFourItem(core::AnimatedItemAssetB* item) { slotFourItem = item; }
  void SetDefinition(core::BattleAsset* value) { definition = value; }

  // Plays the steps of `sequence`; `completion` runs once, at once when there is nothing to play.
  void PlayAnimationList(core::InfoAsset* sequence, Completion completion);
  // Forgets the stored completion without calling it (the caller gave the playback up).
  void CancelAnimationList();
  bool IsPlayingList() const { return static_cast<bool>(onFinished); }
  void OnAnimationFinished() override;
  void ReturnHome();
  void RestorePose();

  // Where combat texts and effects of `unit` go.
  static engine::Vector3 AnchorOf(const UnitActor* unit);

  // Animation event of the unit's own clips (and, through its relay, its visual's): raises HitFrame.
  void OnHitEvent();
  // The frame of a clip where a strike lands; the battle deals its armed hit.
  engine::Event<> HitFrame;

  // The sequence side, read by the clip animator.
  int GetKind() const override { return placementKind; }
  engine::Animator* GetPrimaryAnimator() const override { return bodyAnimator.get(); }
  engine::Animator* GetSecondaryAnimator() const override { return visualAnimator.get(); }
  engine::GameObject* GetPrimaryObject() const override { return bodyObject.get(); }
  engine::GameObject* GetSecondaryObject() const override { return visual.get(); }
  engine::Vector2 GetBasePosition() const override { return {homePosition.x, homePosition.y}; }

  ENGINE_MESSAGES(UnitActor, engine::MonoBehaviour, engine::MessageEntry::Of<&Self::OnHitEvent>(kHitEventName))

 private:
  bool HasState(std::string_view name) const;
  void PlayState(std::string_view name);
  engine::Task RestoreLookRoutine();
};

// Sits on a unit's visual object so the events of the visual's clips reach the unit.
class AnimationEventRelay : public engine::MonoBehaviour {
 public:
  engine::Ref<appearance::ClipOverrideAnimator> clipAnimator;
  // The unit whose hit frames the visual's clips raise.
  engine::Ref<UnitActor> actor;
  void SetClipAnimator(appearance::ClipOverrideAnimator* value) { clipAnimator = value; }

  void OnHitEvent();
  void OnStepEvent(core::ClipEntry* step);
  void OnFinishedEvent();

  ENGINE_MESSAGES(AnimationEventRelay, engine::MonoBehaviour,
                  engine::MessageEntry::Of<&Self::OnHitEvent>(kHitEventName),
                  engine::MessageEntry::Of<&Self::OnStepEvent>(appearance::kStepEventName),
                  engine::MessageEntry::Of<&Self::OnStepEvent>(appearance::kStepEventSecondName),
                  engine::MessageEntry::Of<&Self::OnFinishedEvent>(appearance::kFinishedEventName),
                  engine::MessageEntry::Of<&Self::OnFinishedEvent>(appearance::kFinishedEventSecondName))
};

}  // namespace tessivane::battle
