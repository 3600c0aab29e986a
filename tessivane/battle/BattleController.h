#pragma once
// BattleController: the battle screen's centre. It holds the battle state and the server's data, the
// spawned units and their actors, and every widget of the screen; it turns the start reply kept by the
// battle data loader into a running battle. The turn cycle, targeting, the player's actions, playback
// and the battle end are further operations of this class, each in a source file of its own.
//
// Choices where the design leaves room:
// - The field has places for two allies: ally 0 and ally 1; every further ally of a reply stands on
//   ally 1's place, as its panel does (the last one shown), and gets no track icon.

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
  engine::Ref<engine::RichText> rewardLabelA, rewardLabelB;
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

  // --- the turn cycle, actions and playback (BattleTurns.cpp) ---
  void OnTrackReady(const std::string& key);
  void OnSkill(int slotIndex, const SkillData& skill);
  void OnAttack();
  void OnEnergyAction();
  void OnStanceAction();
  void OnItemMenu();
  void OnRetreat();
  void OnHit();
  void Resync();
  void HandleTap();

 private:
  // Portraits handed to the track, freed when the units are cleared.
  std::vector<engine::Ref<engine::Sprite>> portraits_;
};

}  // namespace tessivane::battle
