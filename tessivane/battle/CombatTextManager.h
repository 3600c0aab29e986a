/*
 * Declares the pool and the entry points that put a text on screen. A text belongs to pool while
 * it waits and to activeTexts while it is shown; Spawn and Release move it between the two.
 * Display calls take a world position, which GetAnchor or GetTargetAnchor can supply from a unit's
 * key.
 */
#pragma once
// CombatTextManager: the battle scene's pool of floating combat texts, the six fixed anchors of the
// unit slots and the display operations the playback calls.

#include <deque>
#include <string_view>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Prefab.h"
#include "tessivane/battle/BattleRecords.h"
#include "tessivane/battle/CombatText.h"

namespace tessivane::battle {

class CombatTextManager : public engine::MonoBehaviour {
 public:
  // Set by the Awake that wins the claim and emptied when that manager is destroyed, so test it
  // before use, as FloatRoutine does.
  static inline engine::Ref<CombatTextManager> Instance;

  engine::Prefab textPrefab;
  int initialPoolSize = 10;
  // Limits the texts kept waiting, not those on screen at once.
  int maxPoolSize = 30;
  // Used as a queue: Spawn takes from the front and Release adds at the back, so reuse goes round
  // the texts in turn.
  std::deque<engine::Ref<CombatText>> pool;
  std::vector<engine::Ref<CombatText>> activeTexts;

  // The player and allies stand at negative x and the enemies at positive x; playerAnchor and
  // enemyAnchor0 mirror each other at 4.6.
  static constexpr engine::Vector3 playerAnchor{-4.6f, 0.75f, 0.0f};
  static constexpr engine::Vector3 allyAnchor0{-6.76f, 2.3f, 0.0f};
  static constexpr engine::Vector3 allyAnchor1{-6.76f, -0.685f, 0.0f};
  static constexpr engine::Vector3 enemyAnchor0{4.6f, 0.75f, 0.0f};
  static constexpr engine::Vector3 enemyAnchor1{6.6f, 2.3f, 0.0f};
  static constexpr engine::Vector3 enemyAnchor2{6.6f, -0.3f, 0.0f};

  void Awake() override;
  void OnDestroy() override;

  void ShowDamage(engine::Vector3 position, int amount, bool critical);
  void ShowMiss(engine::Vector3 position);
  void ShowAmountA(engine::Vector3 position, int amount);
  void ShowAmountB(engine::Vector3 position, int amount);
  void ShowKindAmount(engine::Vector3 position, std::string_view kind, int amount);
  void ShowEnergy(engine::Vector3 position, int amount);
  void ShowHeal(engine::Vector3 position, int amount);
  void ShowCountOrWord(engine::Vector3 position, int count);
  void ShowKindAmountExtra(engine::Vector3 position, std::string_view kind, int amount, int extra);
  void ShowKindAmountExtraAlt(engine::Vector3 position, std::string_view kind, int amount, int extra);
  void ShowKindCount(engine::Vector3 position, std::string_view kind, int count);
  void ShowKindCountAlt(engine::Vector3 position, std::string_view kind, int count);
  void ShowWord(engine::Vector3 position, std::string_view word);
  void ShowHealAlt(engine::Vector3 position, int amount);

  // An active text at `position`, from the pool or new; none without a prefab.
  CombatText* Spawn(engine::Vector3 position);
  CombatText* CreateText();
  // Call it once per spawned text, as it does not look whether the pool already holds it.
  void Release(CombatText* text);
  void ReleaseAll();

  static engine::Vector3 GetAnchor(std::string_view slotKey);
  static engine::Vector3 GetTargetAnchor(std::string_view targetKey, const std::vector<EnemyUnitData>* enemies);
};

}  // namespace tessivane::battle
