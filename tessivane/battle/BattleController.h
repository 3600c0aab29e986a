#pragma once
// BattleController: the battle screen's centre. It holds the battle state and the server's data, the
// spawned units and their actors, and every widget of the screen; it turns the start reply kept by the
// battle data loader into a running battle. The turn cycle, targeting, the player's actions, playback
// and the battle end are further operations of this class, each in a source file of its own. Its state
// sits in value types (BattleState, UnitRoster, HitSplitter, TurnClock) and is written only by its own
// steps; the widgets reach it through their events (the actors' HitFrame, the item list's ItemChosen).
//
// Edge cases:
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
#include "tessivane/battle/BattleState.h"
#include "tessivane/battle/CombatTextManager.h"
#include "tessivane/battle/HitSplitter.h"
#include "tessivane/battle/SkillBar.h"
#include "tessivane/battle/TurnClock.h"
#include "tessivane/battle/UnitActor.h"
#include "tessivane/battle/UnitGauges.h"
#include "tessivane/battle/UnitRoster.h"
#include "tessivane/core/interface/PopupHost.h"

namespace tessivane::battle {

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
  // --- widgets, prefabs and pacing (set by the scene) ---
  engine::Ref<UnitStatusBars> statusBars;
  engine::Ref<SmoothGauge> enemyPanel0, enemyPanel1, enemyPanel2;
  engine::Ref<SmoothGauge> allyPanel0, allyPanel1;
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
  std::vector<AttackPositionSet> attackPositions;
  // Longest wait for a skill's animation list to complete; past it the playback goes on without it.
  float skillSequenceLimit = 6.0f;
  engine::Ref<CombatTextManager> combatTexts;
  engine::Ref<core::PopupHost> popupHost;
  engine::Prefab popupPrefab;

  static constexpr engine::Vector3 SpawnPoint0{-4.5f, -1.5f, 0.0f};
  static constexpr engine::Vector3 SpawnPoint1{-6.658f, 0.041f, 0.0f};
  static constexpr engine::Vector3 SpawnPoint2{-6.658f, -2.75f, 0.0f};
  static constexpr engine::Vector3 SpawnPoint3{4.75f, 0.0f, 0.0f};
  static constexpr engine::Vector3 SpawnPoint4{4.75f, 0.0f, 0.0f};
  static constexpr engine::Vector3 SpawnPoint5{4.75f, 0.0f, 0.0f};

  // The live controller of the battle scene; none outside it.
  static engine::Ref<BattleController> Instance() { return instance_; }

  // What a playback sequence calls once when it is over.
  using PlaybackDone = std::function<void()>;

  // --- life cycle (BattleController.cpp) ---
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

  // Turns a start reply into a running battle (Start does it with the loader's kept reply).
  void Setup(const BattleSetupReply& reply);

  // --- what the screen shows and holds ---
  BattleState State() const { return state_; }
  bool IsPlayerTurn() const { return state_ == BattleState::PlayerTurn; }
  bool HasEnded() const;
  int BattleId() const { return battleId_; }
  // The units as the server last described them, with the chosen target.
  const UnitRoster& Roster() const { return roster_; }
  const HitSplitter& Hits() const { return hits_; }
  bool AllHitsApplied() const { return hits_.AllApplied(); }
  const TurnClock& Clock() const { return clock_; }
  // The key of the unit whose turn plays now.
  const std::string& CurrentActorKey() const { return currentActorKey_; }
  // Whether a turn reply is held, and the next of its actions to play.
  bool HoldsTurnReply() const { return hasTurnReply_; }
  int TurnReplyIndex() const { return turnReplyIndex_; }
  // The held turn reply, its actions in playing order so far; none between replies.
  const std::optional<TurnReply>& HeldTurnReply() const { return turnReply_; }
  const std::optional<ActionReply>& LastActionReply() const { return lastActionReply_; }
  // The item chosen from the item list for the item action in flight.
  const std::string& ChosenItemKey() const { return chosenItemKey_; }
  bool CountdownRunning() const { return static_cast<bool>(countdownRoutine_); }
  bool ResyncPending() const { return resyncPending_; }
  // Whether an active status of the player forbids skills.
  bool SkillsBlocked() const;
  // The unit objects on the field, and every unit's actor: the player's, the enemies' by slot key,
  // the allies' by index.
  std::size_t UnitCount() const;
  std::vector<UnitActor*> Actors() const;
  // The enemy panel of a slot key, or null.
  SmoothGauge* PanelOf(std::string_view slotKey) const;
  // `allyPanel1` for any index other than 0, else `allyPanel0`.
  SmoothGauge* AllyPanel(int index) const;
  // The enemy actor of a slot key, or null.
  UnitActor* FindActor(std::string_view key) const;
  // The ally actor of an ally index, or null.
  UnitActor* FindActorByIndex(int index) const;
  UnitActor* PlayerActor() const { return playerActor_.get(); }
  engine::GameObject* PlayerUnit() const { return playerUnit_.get(); }
  engine::GameObject* PlayerVisual() const { return playerVisual_.get(); }
  engine::GameObject* EnemyUnit(std::string_view slotKey) const;
  engine::GameObject* EnemyVisual(std::string_view slotKey) const;
  engine::GameObject* AllyUnit(int index) const;
  engine::GameObject* AllyVisual(int index) const;
  // The unit objects by enemy slot key and by ally index.
  const std::map<std::string, engine::Ref<engine::GameObject>, std::less<>>& EnemyUnits() const {
    return enemyUnits_;
  }
  const std::map<int, engine::Ref<engine::GameObject>>& AllyUnits() const { return allyUnits_; }
  // The place an attacker with companion variant `setId` strikes a target in slot `targetKey` from.
  std::optional<engine::Vector3> FindAttackPosition(int setId, std::string_view targetKey) const;

  // --- the player's actions: the widgets' events, each nothing outside the player's turn ---
  void OnSkill(int slotIndex, const SkillData& skill);
  void OnAttack();
  void OnEnergyAction();
  void OnStanceAction();
  // Opens the item list; its chosen row comes back as the item action.
  void OnItemMenu();
  void OnRetreat();
  // The item action, for the item list's chosen row.
  void UseItem(const std::string& key);
  // The result panel's confirm button: leaves the battle scene.
  void OnResultClosed();

 private:
  struct Playback;
  // The tests' view of the few inner steps nothing outside reaches.
  friend struct BattleControllerProbe;

  // The battle's runtime state: every write goes through the controller's own steps.
  static inline engine::Ref<BattleController> instance_;
  int battleId_ = 0;
  UnitRoster roster_;
  BattleState state_ = BattleState::NotSetUp;
  std::string currentActorKey_;
  engine::Coroutine countdownRoutine_;
  std::map<std::string, engine::Ref<SmoothGauge>, std::less<>> panelByKey_;
  std::map<int, engine::Ref<engine::GameObject>> allyUnits_;
  std::map<int, engine::Ref<engine::GameObject>> allyVisuals_;
  std::map<int, engine::Ref<UnitActor>> allyActors_;
  engine::Ref<engine::GameObject> playerUnit_;
  engine::Ref<engine::GameObject> playerVisual_;
  std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> enemyUnits_;
  std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> enemyVisuals_;
  engine::Ref<UnitActor> playerActor_;
  std::map<std::string, engine::Ref<UnitActor>, std::less<>> enemyActors_;
  // The strike being played: its hits and the actor they land on.
  HitSplitter hits_;
  engine::Ref<UnitActor> hitTarget_;
  std::optional<ActionReply> lastActionReply_;
  int playerHpBefore_ = 0;
  std::optional<TurnReply> turnReply_;
  int turnReplyIndex_ = 0;
  bool hasTurnReply_ = false;
  bool playerEffectsPlayed_ = false;
  TurnClock clock_;
  bool resyncPending_ = false;
  std::string chosenItemKey_;
  // Counts turn requests; a reply is applied only while its request is the latest, so a request
  // that a resynchronisation gave up on (it raises the count) is ignored when it comes back late.
  int turnFetchSerial_ = 0;
  bool timeUpPending_ = false;
  // The request in flight is the guard sent for a turn whose time ran out.
  bool passingTurn_ = false;
  // Portraits handed to the track, freed when the units are cleared.
  std::vector<engine::Ref<engine::Sprite>> portraits_;

  void Subscribe();
  void Unsubscribe();

  // --- set-up ---
  void ApplyBackground();
  void RefreshStatusBars();
  void SetupEnemyPanels();
  void RefreshSkillBar();
  void BuildTrack();
  void SetupAllyPanels();
  void ResetHits();
  void ClearTurnReply();

  // --- units and portraits (BattleUnits.cpp) ---
  void ClearUnits();
  void SpawnPlayer();
  void SpawnEnemies();
  void SpawnAllies();
  void BuildPortraits();
  void RespawnAll();
  // The actor's animation hit events deal the armed hit.
  void WatchHits(UnitActor* actor);
  // What spawning dresses: the rig's tint and outfit, then the actor's slot items.
  static void DressUnit(engine::GameObject* unit, UnitActor* actor, std::string_view colourKey,
                        std::string_view colourHtml, std::string_view slot1, std::string_view slot2,
                        std::string_view slot3, std::string_view slot4);
  static core::BattleAsset* LoadEnemyDefinition(std::string_view definitionId);

  // --- targets (BattleTargets.cpp) ---
  int IndexOfEnemy(std::string_view slotKey) const { return roster_.IndexOfEnemy(slotKey); }
  void SelectDefaultTarget();
  void ShowTargetMarker();
  void HideTargetMarkers();
  void SelectTargetByKey(std::string_view slotKey);
  void EnsureTargetAlive();
  // Selects the enemy (or enemy panel) under the pointer.
  void HandleTap();
  // Stops whatever plays, drops what is held and asks the server for the battle's state.
  void Resync();
  void OnResyncReply(const TurnReply& reply);
  void ReturnActorToIdle(const engine::Ref<UnitActor>& actor);

  // --- unit states from replies (BattleStates.cpp) ---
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

  // --- effect and status-tick playback (BattleEffects.cpp) ---
  // Shows a list of effects one after another; not started: the caller starts and awaits it.
  engine::Task CreateEffectListRoutine(std::vector<EffectEntry> entries);
  // Starts showing (and applying) the ticks beside whatever plays; nothing waits for them.
  void PlayStatusTicks(const std::vector<StatusTick>& ticks);
  engine::Task EffectListRoutine(std::vector<EffectEntry> entries);
  engine::Task StatusTickRoutine(std::vector<StatusTick> ticks);
  void ShowEffect(const EffectEntry& entry);
  // False for a tick of a kind that shows nothing.
  bool ShowTick(const StatusTick& tick);

  // --- the turn cycle (BattleTurns.cpp) ---
  // The track's ready event: play the unit's turn from the held reply, or fetch one.
  void OnTrackReady(const std::string& key);
  void OnTurnReply(const TurnReply& reply);
  // A failed turn reply of the player's own turn asks again (by name, a little later).
  void RetryPlayerTurn();
  // Plays the held reply for the current actor: the player's turn, an enemy's or an ally's action.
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

  // --- action playback (BattlePlayback.cpp) ---
  // Arms the hit step: `total` dealt in `hits` hits (the remainder on the last) on `target`.
  void PrepareHits(UnitActor* target, int total, bool critical, bool missed, int hits);
  // Deals the next armed hit: its text, the target's hurt or guard, its gauge. Animation event.
  void OnHit();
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

  // --- the player's turn (BattlePlayerTurn.cpp); each action enters the busy state first ---
  void EnterBusyState();
  void OnActionReply(const ActionReply& reply);
  void OnRetreatReply(const FinishReply& reply);
  // Plays the player's sequence for the reply's result, then `continuation` (at once without one).
  void PlayPlayerAction(const ActionReply& reply, PlaybackDone continuation);
  // The continuations of a played action: the turn passes on, or the battle ends.
  void ContinueAfterAction();
  void VictoryAfterAction();
  void DefeatAfterAction();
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
  void SendPlayerAction(std::string_view word, std::string argument, int target);
  // Gives the player's turn back after a refusal, with what is left of its time.
  void GiveTurnBack(bool skillsUsable);
  float RemainingTurnSeconds() const;

  // --- the battle's end (BattleEnd.cpp, RewardDisplay.cpp) ---
  void Victory();
  void Defeat();
  void ShowRetreatResult();
  void ResetRewards();
  void OnFinishReply(const FinishReply& reply);
  void ShowRewards(const RewardSummary& rewards);
  void StopTurnMachinery(BattleState endState);
  void SendFinish(std::string_view outcome);
  void ClearRewardEntries();

  ENGINE_MESSAGES(BattleController, engine::MonoBehaviour, ENGINE_MESSAGE(PassTurnOnTimeUp),
                  ENGINE_MESSAGE(OnResultClosed), ENGINE_MESSAGE(RetryPlayerTurn))
};

}  // namespace tessivane::battle
