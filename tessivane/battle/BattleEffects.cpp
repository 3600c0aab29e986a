// The battle controller's playback of effect lists and status ticks: one combat text after another,
// 0.2 seconds apart. Ticks also write the values they show (the server applied them already).

#include <exception>
#include <string>

#include "engine/platform/Debug.h"
#include "tessivane/battle/BattleController.h"
#include "tessivane/battle/RecordReading.h"
#include "tessivane/battle/TurnConstants.h"

namespace tessivane::battle {

namespace {

constexpr float kEntryPause = 0.2f;

// The enemy that a server id ("enemy_<index>") names, or none.
std::optional<std::size_t> EnemyIndexOf(std::string_view id, const std::vector<EnemyUnitData>& enemies) {
  // The range is checked on the signed value, before the cast, so a negative index cannot wrap to
  // a huge one. With two enemies, index 1 is accepted and index 2 gives none.
  const std::optional<int> index = IndexAfterPrefix(id, kEnemyIdPrefix);
  if (!index || *index < 0 || *index >= static_cast<int>(enemies.size())) return std::nullopt;
  return static_cast<std::size_t>(*index);
}

}  // namespace

engine::Task BattleController::CreateEffectListRoutine(std::vector<EffectEntry> entries) {
  return EffectListRoutine(std::move(entries));
}

// The list is copied into the routine's by-value parameter, because the routine goes on after this
// call returns and the caller's vector may not.
void BattleController::PlayStatusTicks(const std::vector<StatusTick>& ticks) {
  if (!combatTexts) return;
  StartCoroutine(StatusTickRoutine(ticks));
}

// Owns its entries: the loop holds references into the vector across pauses, so a borrowed list
// could vanish between two texts. Without a text manager it ends at once, with no pauses.
engine::Task BattleController::EffectListRoutine(std::vector<EffectEntry> entries) {
  if (!combatTexts) co_return;
  for (const EffectEntry& entry : entries) {
    // Caught per entry, so one that fails is logged and the rest still play. The pause follows a
    // failed entry too, which keeps the rhythm of the list.
    try {
      ShowEffect(entry);
    } catch (const std::exception& error) {
      engine::Debug::LogError(std::string(kEffectErrorPrefix) + error.what());
    }
    co_await engine::WaitForSeconds(kEntryPause);
  }
}

// Picks the anchor first, then the text. A key without the enemy prefix stands at the player's
// anchor; an enemy key whose index is outside the roster falls back to the first enemy slot.
void BattleController::ShowEffect(const EffectEntry& entry) {
  std::string anchorKey(kPlayerKey);
  if (entry.targetKey.starts_with(kEnemyTargetPrefix)) {
    const std::optional<std::size_t> enemy = EnemyIndexOf(entry.targetKey, roster_.enemies);
    anchorKey = enemy ? roster_.enemies[*enemy].slotKey : std::string(kEnemySlotKey0);
  }
  const engine::Vector3 anchor = CombatTextManager::GetAnchor(anchorKey);
  CombatTextManager& texts = *combatTexts;
  // Word entries end here: their type, amount and label are not looked at.
  if (entry.isWord) {
    texts.ShowWord(anchor, entry.wordKind == protocol::kSpecialWordKind ? kSpecialWord : kOrdinaryWord);
    return;
  }
  // The first non-empty text wins: the label, then the kind, then the default.
  const std::string_view label = !entry.label.empty()  ? std::string_view(entry.label)
                                 : !entry.kind.empty() ? std::string_view(entry.kind)
                                                       : kDefaultEffectLabel;
  // A type that matches none of the branches below shows nothing, yet EffectListRoutine still
  // pauses after it.
  const std::string_view type = entry.type;
  if (type == protocol::kAmountEffectType) {
    // The order of these tests matters. Energy and heal are settled by kind whatever the sign, and
    // the two labelled kinds keep their label even when positive. So an amount of 5 of another
    // kind shows as a heal when positive and as a labelled 5 when not.
    if (entry.amount <= 0) {
      texts.ShowKindCount(anchor, label, 0);
    } else if (entry.kind == protocol::kEnergyKind) {
      texts.ShowEnergy(anchor, entry.amount);
    } else if (entry.kind == protocol::kHealKind) {
      texts.ShowHeal(anchor, entry.amount);
    } else if (entry.kind == protocol::kLabelledKindA || entry.kind == protocol::kLabelledKindB ||
               !entry.positive) {
      texts.ShowKindAmount(anchor, label, entry.amount);
    } else {
      texts.ShowHeal(anchor, entry.amount);
    }
  } else if (type == protocol::kCountedStatusKind || type == protocol::kDamageStatusKind) {
    texts.ShowKindCount(anchor, label, 0);
  } else if (type == protocol::kFlaggedStatusKind) {
    if (entry.positive) {
      texts.ShowKindCount(anchor, label, 0);
    } else {
      texts.ShowKindCountAlt(anchor, label, 0);
    }
  }
}

engine::Task BattleController::StatusTickRoutine(std::vector<StatusTick> ticks) {
  for (const StatusTick& tick : ticks) {
    // Starts as true so that a tick that throws still gets its pause. Ticks that show nothing take
    // no time: three ticks of which one is not shown last 0.4 seconds, not 0.6.
    bool shown = true;
    try {
      shown = ShowTick(tick);
    } catch (const std::exception& error) {
      engine::Debug::LogError(std::string(kTickErrorPrefix) + error.what());
    }
    if (shown) co_await engine::WaitForSeconds(kEntryPause);
  }
}

// Shows one tick and writes the values that go with it; the result tells StatusTickRoutine whether
// to pause. A tick whose amount or count fails its branch's test, such as damage of 0, falls
// through to false and writes nothing.
bool BattleController::ShowTick(const StatusTick& tick) {
  // Ticks end with the battle's scene; the texts' manager may already be gone.
  if (!combatTexts) return false;
  CombatTextManager& texts = *combatTexts;
  const engine::Vector3 anchor = CombatTextManager::GetTargetAnchor(tick.targetKey, &roster_.enemies);
  const std::string_view label = !tick.label.empty() ? tick.label : tick.subKind;
  const bool onPlayer = tick.targetKey == kPlayerKey;
  if (tick.kind == protocol::kDamageStatusKind && tick.amount > 0) {
    texts.ShowKindAmountExtraAlt(anchor, label, tick.amount, tick.count);
    if (onPlayer) {
      // hpAfter is the final value, so it is assigned; subtracting the amount would count the
      // damage twice.
      roster_.playerHp = tick.hpAfter;
      statusBars->SetHp(tick.hpAfter);
    } else if (const std::optional<std::size_t> i = EnemyIndexOf(tick.targetKey, roster_.enemies)) {
      EnemyUnitData& enemy = roster_.enemies[*i];
      enemy.hp = tick.hpAfter;
      auto panel = panelByKey_.find(enemy.slotKey);
      // The panel may be missing or its reference empty. The enemy's hp is recorded above in
      // either case, and only the gauge steps are skipped.
      SmoothGauge* gauge = panel != panelByKey_.end() ? panel->second.get() : nullptr;
      if (gauge != nullptr) gauge->SetValue(tick.hpAfter);
      if (tick.hpAfter <= 0) {
        if (gauge != nullptr) gauge->SetEmpty();
        if (actionTrack) actionTrack->HideIcon(enemy.slotKey);
        UnitActor* actor = FindActor(enemy.slotKey);
        // The isDead test keeps a further tick on a fallen enemy from starting the death animation
        // again.
        if (engine::IsAlive(actor) && actor->canAnimate && !actor->isDead) actor->PlayDeath();
      }
    }
  } else if (tick.kind == protocol::kCountedStatusKind && tick.count > 0) {
    texts.ShowKindCountAlt(anchor, label, tick.count);
  } else if (tick.kind == protocol::kFlaggedStatusKind && tick.count > 0) {
    if (tick.styleFlag) {
      texts.ShowKindCount(anchor, label, tick.count);
    } else {
      texts.ShowKindCountAlt(anchor, label, tick.count);
    }
  } else if (tick.kind == protocol::kRestoreStatusKind && tick.restoreAmount > 0) {
    if (tick.subKind == protocol::kEnergyKind) {
      texts.ShowEnergy(anchor, tick.restoreAmount);
      // The bar is set from the controller's own field; restoreAmount serves only the text.
      if (onPlayer) statusBars->SetEnergy(roster_.playerEnergy);
    } else {
      texts.ShowHeal(anchor, tick.restoreAmount);
      if (onPlayer) {
        roster_.playerHp = tick.hpAfter;
        statusBars->SetHp(tick.hpAfter);
      }
    }
  } else if (tick.kind == protocol::kNoticeStatusKind) {
    texts.ShowKindCount(anchor, kNoticeLabel, 0);
  } else if (tick.kind == protocol::kWordStatusKind) {
    texts.ShowWord(anchor, kStatusWord);
  } else {
    return false;
  }
  return true;
}

}  // namespace tessivane::battle
