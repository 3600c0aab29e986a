#pragma once
// BattleController: the battle screen's centre. It holds the battle state and the server's data, the
// spawned units and their actors, and every widget of the screen; it turns the start reply kept by the
// battle data loader into a running battle. The turn cycle, targeting, the player's actions, playback
// and the battle end are further operations of this class, each in a source file of its own.
//
// Choices where the design leaves room:
// - The field has places for two allies: ally 0 and ally 1; every further ally of a reply stands on
//   ally 1's place, as its panel does (the last one shown), and gets no track icon.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Coroutine.h"
#include "engine/scene/Prefab.h"
#include "engine/text/RichText.h"
#include "tessivane/battle/ActionTimeTrack.h"
#include "tessivane/battle/BattleActionMenu.h"
#include "tessivane/battle/BattleRecords.h"
#include "tessivane/battle/CombatTextManager.h"
#include "tessivane/battle/SkillBar.h"
#include "tessivane/battle/UnitActor.h"
#include "tessivane/battle/UnitGauges.h"
#include "tessivane/core/interface/PopupHost.h"

namespace tessivane::battle {

// The battle state values.
struct BattleState {
  static constexpr int NotSetUp = 0;
  static constexpr int SettingUp = 1;
  static constexpr int PlayerTurn = 2;
  static constexpr int Busy = 4;
  static constexpr int Won = 5;
  static constexpr int LostOrLeft = 6;
  static constexpr int Ended = 7;
};

// Where an attacker stands to strike, by the attack variant of its companion item: one place by
// default and one each for targets in enemy slots 1 and 2.
struct AttackPositionSet {
  int setId = 0;
  engine::Vector3 position;
  engine::Vector3 positionSlot1;
  engine::Vector3 positionSlot2;
};

class BattleController : public engine::MonoBehaviour {
 public:
  // --- widgets and prefabs (set by the scene) ---
  engine::Ref<UnitStatusBars> statusBars;
  engine::Ref<SmoothGauge> enemyPanel0, enemyPanel1, enemyPanel2;
  engine::Ref<SkillBar> skillBar;
  engine::Ref<BattleActionMenu> actionMenu;
  engine::Ref<ActionTimeTrack> actionTrack;
  engine::Ref<engine::GameObject> turnPanel;
  engine::Ref<engine::RichText> timerLabel;
  engine::Ref<engine::GameObject> targetMarker0, targetMarker1, targetMarker2;
  engine::Ref<engine::GameObject> resultPanel;
  engine::Ref<engine::RichText> resultLabel;
  engine::Ref<engine::RichText> rewardLabelA, rewardLabelB;  // the reward's amountA and amountB
  engine::Ref<engine::Transform> rewardContainer;
  engine::Prefab rewardCardPrefab;
  engine::Prefab rewardIconPrefab;
  engine::Ref<engine::SpriteRenderer> backgroundRenderer;
  engine::Ref<engine::Sprite> defaultBackground;
  engine::Prefab unitPrefab;
  engine::Prefab unitVisualPrefab;
  engine::Prefab enemyVisualPrefab;
  float leadInDelay = 0.3f;
  float hitDelay = 0.4f;
  float tailDelay = 0.2f;
  engine::Ref<CombatTextManager> combatTexts;
  engine::Ref<core::PopupHost> popupHost;
  engine::Prefab popupPrefab;

  // --- battle data ---
  int battleId = 0;
  std::optional<PlayerUnitData> playerData;
  std::vector<EnemyUnitData> enemies;
  int state = BattleState::NotSetUp;
  int playerHp = 0;
  int playerEnergy = 0;
  int selectedTarget = -1;
  std::string currentActorKey;
  engine::Coroutine countdownRoutine;
  std::map<std::string, engine::Ref<SmoothGauge>, std::less<>> panelByKey;
  std::map<int, engine::Ref<engine::GameObject>> allyUnits;
  std::map<int, engine::Ref<engine::GameObject>> allyVisuals;
  std::map<int, engine::Ref<UnitActor>> allyActors;
  std::vector<AllyUnitData> allies;
  engine::Ref<SmoothGauge> allyPanel0, allyPanel1;
  engine::Ref<engine::GameObject> playerUnit;
  engine::Ref<engine::GameObject> playerVisual;
  std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> enemyUnits;
  std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> enemyVisuals;
  engine::Ref<UnitActor> playerActor;
  std::map<std::string, engine::Ref<UnitActor>, std::less<>> enemyActors;

  // --- strike playback ---
  int hitCount = 0;
  int hitsDone = 0;
  int hitTotal = 0;
  int hitShare = 0;
  int hitRemainder = 0;
  bool hitCritical = false;
  bool hitMissed = false;
  engine::Ref<UnitActor> hitTarget;
  std::string hitTargetKey;
  int hitShownHp = 0;

  // --- turns ---
  std::optional<ActionReply> lastActionReply;
  int playerHpBefore = 0;
  std::optional<TurnReply> turnReply;
  int turnReplyIndex = 0;
  bool hasTurnReply = false;
  bool playerEffectsPlayed = false;
  float turnStartTime = 0.0f;
  float turnTimeLimit = 0.0f;
  std::map<std::string, int, std::less<>> enemyHpByKey;

  static constexpr engine::Vector3 SpawnPoint0{-4.5f, -1.5f, 0.0f};
  static constexpr engine::Vector3 SpawnPoint1{-6.658f, 0.041f, 0.0f};
  static constexpr engine::Vector3 SpawnPoint2{-6.658f, -2.75f, 0.0f};
  static constexpr engine::Vector3 SpawnPoint3{4.75f, 0.0f, 0.0f};
  static constexpr engine::Vector3 SpawnPoint4{4.75f, 0.0f, 0.0f};
  static constexpr engine::Vector3 SpawnPoint5{4.75f, 0.0f, 0.0f};
  static inline engine::Ref<BattleController> Instance;

  bool resyncPending = false;
  std::string chosenItemKey;
  float countdownSeconds = 0.0f;

  // --- life cycle (BattleController.cpp) ---
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void Subscribe();
  void Unsubscribe();

  // --- set-up ---
  void Setup(const BattleSetupReply& reply);
  void ApplyBackground();
  void RefreshStatusBars();
  void SetupEnemyPanels();
  void RefreshSkillBar();
  void BuildTrack();
  void SetupAllyPanels();
  SmoothGauge* AllyPanel(int index) const;
  int State() const { return state; }
  bool IsPlayerTurn() const { return state == BattleState::PlayerTurn; }
  bool AllHitsApplied() const { return hitsDone >= hitCount; }
  void ResetHits();
  void ClearTurnReply();

  // --- units and portraits (BattleUnits.cpp) ---
  void ClearUnits();
  void SpawnPlayer();
  void SpawnEnemies();
  void SpawnAllies();
  void BuildPortraits();
  void RespawnAll();
  // What spawning dresses: the rig's tint and outfit, then the actor's slot items.
  static void DressUnit(engine::GameObject* unit, UnitActor* actor, std::string_view colourKey,
                        std::string_view colourHtml, std::string_view slot1, std::string_view slot2,
                        std::string_view slot3, std::string_view slot4);
  static core::BattleAsset* LoadEnemyDefinition(std::string_view definitionId);

  // --- targets (BattleTargets.cpp) ---
  int IndexOfEnemy(std::string_view slotKey) const;
  void SelectDefaultTarget();
  void ShowTargetMarker();
  void HideTargetMarkers();

  // --- states, effects, turn cycle, playback ---
  // What a playback sequence calls once when it is over.
  using PlaybackDone = std::function<void()>;
  std::vector<AttackPositionSet> attackPositions;
  // Longest wait for a skill's animation list to complete; past it the playback goes on without it.
  float skillSequenceLimit = 6.0f;

  // Unit states from replies (BattleStates.cpp).
  // The slot key of enemy `index`, kEnemySlotKey0 outside the list.
  std::string GetEnemySlotKey(int index) const;
  // The enemy actor of a slot key, or null.
  UnitActor* FindActor(std::string_view key) const;
  // The ally actor of an ally index, or null.
  UnitActor* FindActorByIndex(int index) const;
  // The hp an enemy's gauge shows while a turn reply plays (the record's hp without one; 0 for none).
  int GetShownEnemyHp(std::string_view slotKey) const;
  // One shown hit of a playback on an enemy: its shown hp, its gauge and, when defeated, its death.
  void ApplyHitOnEnemy(std::string_view slotKey, int damage, bool defeated);
  // The player's hp and energy, the enemies' hp records and the skills of a new turn reply.
  void ApplyTurnReplyStates(const TurnReply& reply);
  // The enemies' gauges, track icons and deaths as the turn reply leaves them.
  void ApplyEnemyStates(const TurnReply& reply);
  // The allies' gauges, records, icons and deaths from the held turn reply.
  void RefreshAllyPanels();
  // The player's hp, energy, statuses and skills and the enemies' hp records of an action reply.
  void ApplyActionReplyStates(const ActionReply& reply);
  // The enemies' gauges, track icons and deaths from an action reply.
  void ApplyActionResults(const ActionReply& reply);
  void ShowEnemyStates(const std::vector<EnemyState>& states);

  // Effect and status-tick playback (BattleEffects.cpp).
  // Shows a list of effects one after another; not started: the caller starts and awaits it.
  engine::Task CreateEffectListRoutine(std::vector<EffectEntry> entries);
  // Starts showing (and applying) the ticks beside whatever plays; nothing waits for them.
  void PlayStatusTicks(const std::vector<StatusTick>& ticks);
  engine::Task EffectListRoutine(std::vector<EffectEntry> entries);
  engine::Task StatusTickRoutine(std::vector<StatusTick> ticks);
  void ShowEffect(const EffectEntry& entry);
  // False for a tick of a kind that shows nothing.
  bool ShowTick(const StatusTick& tick);

  // The turn cycle (BattleTurns.cpp).
  // The track's ready event: play the unit's turn from the held reply, or fetch one.
  void OnTrackReady(const std::string& key);
  void OnTurnReply(const TurnReply& reply);
  // A failed turn reply of the player's own turn asks again (by name, a little later).
  void RetryPlayerTurn();
  // Plays the held reply for currentActorKey: the player's turn, an enemy's or an ally's action.
  void ConsumeTurnReply();
  // The next unplayed action of an enemy (by actorKey) or an ally (by allyKey), moved to the played
  // part of the reply; none when the reply holds no further action for the key.
  std::optional<TurnAction> TakeNextEnemyAction(std::string_view key);
  std::optional<TurnAction> TakeNextAllyAction(std::string_view key);
  // The end of an enemy's or an ally's turn: the battle's end, or the track runs on.
  void FinishEnemyAction(std::string actorKey, const TurnAction& action);
  void FinishAllyAction(std::string actorKey, const TurnAction& action);
  // Starts the player's turn; `seconds` count when no turn reply's time is known.
  void BeginPlayerTurn(float seconds);
  // Ends the player's turn: the player's icon goes back and the track runs.
  void EndPlayerTurn();
  void PlayEnemyTurn();
  void PlayAllyTurn();
  void LogAllyTurn(const TurnAction& action, UnitActor* ally) const;
  // After a unit's action: the held reply's victory, else the track runs on.
  void EndUnitTurn(const std::string& key);
  // The unit's icon goes back and the track runs.
  void PassTurn(const std::string& key);
  // Counts turn requests; a reply is applied only while its request is the latest, so a request
  // that a resynchronisation gave up on (it raises the count) is ignored when it comes back late.
  int turnFetchSerial = 0;

  // Action playback (BattlePlayback.cpp).
  // Arms the hit step: `total` dealt in `hits` hits (the remainder on the last) on `target`.
  void PrepareHits(UnitActor* target, int total, bool critical, bool missed, int hits);
  // Deals the next armed hit: its text, the target's hurt or guard, its gauge. Animation event.
  void OnHit();
  // The place an attacker with companion variant `setId` strikes a target in slot `targetKey` from.
  std::optional<engine::Vector3> FindAttackPosition(int setId, std::string_view targetKey) const;
  engine::Task PlayerAttackRoutine(engine::Ref<UnitActor> player, engine::Ref<UnitActor> target, int damage,
                                   bool critical, int energyGained, ActionReply reply, PlaybackDone done);
  engine::Task PlayerSkillRoutine(engine::Ref<UnitActor> player, engine::Ref<UnitActor> target, std::string skillId,
                                  int damage, bool critical, ActionReply reply, PlaybackDone done);
  engine::Task PlayerEnergyRoutine(engine::Ref<UnitActor> player, int energyAmount, PlaybackDone done);
  engine::Task PlayerStanceRoutine(engine::Ref<UnitActor> player, PlaybackDone done);
  engine::Task PlayerItemRoutine(engine::Ref<UnitActor> player, ActionReply reply, PlaybackDone done);
  engine::Task PlayerRetreatRoutine(engine::Ref<UnitActor> player, PlaybackDone done);
  engine::Task EnemyAttackRoutine(engine::Ref<UnitActor> attacker, engine::Ref<UnitActor> target, int damage,
                                  bool critical, bool missed, PlaybackDone done);
  engine::Task AllyActionRoutine(engine::Ref<UnitActor> ally, int allyIndex, TurnAction action, PlaybackDone done);

  // --- player's turn, end, targets (battleplay) ---
  // The player's turn (BattlePlayerTurn.cpp). Each action does nothing outside the player's turn and
  // enters the busy state before its request starts.
  void OnSkill(int slotIndex, const SkillData& skill);
  void OnAttack();
  void OnEnergyAction();
  void OnStanceAction();
  void OnItemMenu();
  void OnRetreat();
  // The item action, for the item list's chosen row.
  void UseItem(const std::string& key);
  void EnterBusyState();
  void OnActionReply(const ActionReply& reply);
  void OnRetreatReply(const FinishReply& reply);
  // Plays the player's sequence for the reply's result, then `continuation` (at once without one).
  void PlayPlayerAction(const ActionReply& reply, PlaybackDone continuation);
  // The continuations of a played action: the turn passes on, or the battle ends.
  void ContinueAfterAction();
  void VictoryAfterAction();
  void DefeatAfterAction();
  // Whether an active status of the player forbids skills.
  bool SkillsBlocked() const;
  // The countdown of the player's turn, shown in whole seconds on the real-time clock the turn
  // reply's time is measured on.
  void StartTurnTimer(float seconds);
  void StopTurnTimer();
  void ResumeTurnTimer();
  engine::Task TurnCountdownRoutine(float seconds);
  // The countdown ran out: the player's turn is passed on with a guard (the stance action).
  void PassTurnOnTimeUp();
  // Takes the used item off the player's local item list.
  void ConsumeChosenItem();
  // The real time at which the running (or last) countdown ends.
  double turnDeadline = 0.0;
  bool timeUpPending = false;
  // The request in flight is the guard sent for a turn whose time ran out.
  bool passingTurn = false;

  // The battle's end (BattleEnd.cpp, RewardDisplay.cpp).
  void Victory();
  void Defeat();
  void ShowRetreatResult();
  void ResetRewards();
  // The result panel's confirm button: leaves the battle scene.
  void OnResultClosed();
  void OnFinishReply(const FinishReply& reply);
  void ShowRewards(const RewardSummary& rewards);
  bool HasEnded() const;

  // Targets and resynchronisation (BattleTargets.cpp).
  void SelectTargetByKey(std::string_view slotKey);
  void EnsureTargetAlive();
  // Selects the enemy (or enemy panel) under the pointer.
  void HandleTap();
  // Stops whatever plays, drops what is held and asks the server for the battle's state.
  void Resync();
  void OnResyncReply(const TurnReply& reply);

  ENGINE_MESSAGES(BattleController, engine::MonoBehaviour, ENGINE_MESSAGE(PassTurnOnTimeUp),
                  ENGINE_MESSAGE(OnResultClosed), ENGINE_MESSAGE(RetryPlayerTurn))

 private:
  // Portraits handed to the track, freed when the units are cleared.
  std::vector<engine::Ref<engine::Sprite>> portraits_;

  void SendPlayerAction(std::string_view word, std::string argument, int target);
  // Gives the player's turn back after a refusal, with what is left of its time.
  void GiveTurnBack(bool skillsUsable);
  float RemainingTurnSeconds() const;
  void StopTurnMachinery(int endState);
  void SendFinish(std::string_view outcome);
  void ClearRewardEntries();
  void ReturnActorToIdle(const engine::Ref<UnitActor>& actor);
};

}  // namespace tessivane::battle
