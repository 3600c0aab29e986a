// The battle controller's playback of decided actions: strikes, skills and the player's other
// actions, and the hit step that the animations' hit events share. Every value shown comes from a
// reply or from the controller's fields, which the reply handlers have already updated.
//
// Edge cases:
// - Each sequence calls its completion exactly once, also when a step fails (an actor destroyed
//   under it): the failure is logged and the battle goes on. Only stopping the controller's
//   routines drops a completion.
// - A skill's animation list that never completes is waited for at most skillSequenceLimit
//   seconds; then it is given up, the actor is put back as a finished list would put it, and the
//   playback goes on.
// - Combat texts over an ally stand at ally 0's anchor for ally 0 and at ally 1's for every other
//   ally, where those roster_.allies stand and where their panel is.

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Time.h"
#include "tessivane/battle/BattleController.h"
#include "tessivane/battle/RecordReading.h"
#include "tessivane/battle/TurnConstants.h"
#include "tessivane/core/TextFormat.h"

namespace tessivane::battle {

using engine::Ref;
using engine::Task;
using engine::Vector3;

namespace {

// A clip of 1.0 seconds is expected to hit at 0.6.
constexpr float kHitPoint = 0.6f;     // of the attack clip, where the hit is expected
constexpr float kResultPause = 0.1f;  // after the hit, before the result shows
constexpr float kCounterPause = 0.2f;
constexpr float kFollowUpPause = 0.1f;  // before an energy or heal text
constexpr float kCostPause = 0.3f;
constexpr float kPoseLead = 0.3f;  // energy and stance: before the text
constexpr float kPoseHold = 0.5f;  // and after it
constexpr float kMissPause = 0.4f;
constexpr float kItemTail = 0.3f;
constexpr float kOtherWordPause = 0.3f;

// Asked again after many of the pauses below, because a unit can die or be destroyed while a
// sequence waits.
bool Animates(const Ref<UnitActor>& unit) { return unit && unit->canAnimate; }

void Play(const Ref<UnitActor>& unit, int actionType) {
  if (Animates(unit)) unit->PlayAnimation(actionType);
}

// A missing unit gives an empty key, which callers can compare with the slot keys without a null
// test of their own.
std::string KeyOf(const Ref<UnitActor>& unit) { return unit ? unit->key : std::string(); }

// Where texts over `unit` stand.
Vector3 AnchorOfUnit(const UnitActor& unit) {
  // Allies use the anchors kept by the text manager, looked up by key without an enemy list; other
  // units use the actor's own anchor.
  if (unit.key.starts_with(kAllyKeyPrefix)) return CombatTextManager::GetTargetAnchor(unit.key, nullptr);
  return UnitActor::AnchorOf(&unit);
}

Vector3 PlayerAnchor() { return CombatTextManager::GetAnchor(kPlayerKey); }

// Tries the main folder, then the fallback, and may still return null. The fallback is asked only
// when the first load gives no live asset; one that loads but has an empty extra is returned as it
// is, and Usable then turns it down.
core::InfoAsset* LoadSkillSequence(std::string_view skillId) {
  if (skillId.empty()) return nullptr;
  core::InfoAsset* asset = engine::Resources::LoadKeyed<core::InfoAsset>(kSkillSequenceFolder, skillId);
  if (!engine::IsAlive(asset))
    asset = engine::Resources::LoadKeyed<core::InfoAsset>(kSkillSequenceFallbackFolder, skillId);
  return asset;
}

// A skill without a usable asset is still played, as a plain attack.
bool Usable(const core::InfoAsset* asset) { return engine::IsAlive(asset) && !asset->extra.empty(); }

// A zero or negative time returns without waiting a frame. Callers rely on this when they pass the
// difference between a planned time and the time already spent.
Task Pause(float seconds) {
  if (seconds > 0.0f) co_await engine::WaitForSeconds(seconds);
}

// The hit part of a strike: what a strike's timing depends on afterwards.
struct StrikeClock {
  // Stays 0 until StrikeHit has started the attack clip.
  float clipLength = 0.0f;
  float elapsed = 0.0f;  // the frames before the hit
  Vector3 origin;
};

// Runs a sequence's steps and then its completion, once, whether the steps ended or failed.
Task Completing(Task steps, BattleController::PlaybackDone done) {
  // Returning early from the steps also ends in done, so a sequence that finds its actor dead does
  // not stall the battle. done is called outside the try block: an exception from it is not caught
  // here and cannot cause a second call.
  try {
    co_await std::move(steps);
  } catch (const std::exception& error) {
    engine::Debug::LogError(std::string(kPlaybackErrorPrefix) + error.what());
  }
  if (done) done();
}

}  // namespace

// The steps of the sequences, with the controller's own state at hand.
struct BattleController::Playback {
  // Moves a player's or ally's attacker to where its companion's attack variant strikes from.
  static void PlaceForStrike(BattleController* c, const Ref<UnitActor>& attacker, const Ref<UnitActor>& target) {
    // An attacker without a slot-three item, or with an attack kind that has no position set,
    // strikes from where it stands.
    if (!attacker || !attacker->slotThreeItem) return;
    if (std::optional<Vector3> place = c->FindAttackPosition(attacker->slotThreeItem->attackKind, KeyOf(target)))
      attacker->transform()->SetPosition(*place);
  }

  // Arms one hit, plays the attack and deals the hit: by the clip's hit event, else at the latest at
  // max(hit time, lead-in).
  static Task StrikeHit(BattleController* c, Ref<UnitActor> attacker, Ref<UnitActor> target, int damage,
                        bool critical, bool missed, StrikeClock* clock) {
    // Armed before the animation starts, because a hit event that finds nothing pending is ignored
    // by OnHit.
    c->PrepareHits(target.get(), damage, critical, missed, 1);
    attacker->PlayAnimation(UnitActionType::Attack);
    clock->clipLength = attacker->GetClipLength(UnitActionType::Attack);
    // Worked example: a clip of 1.0 seconds gives a hit time of 0.6. With a lead-in of 0.8 the
    // loop runs to about 0.6, the pause adds 0.2 and the hit falls at 0.8; with a lead-in of 0.4
    // there is no further pause and it falls at 0.6.
    const float hitTime = clock->clipLength * kHitPoint;
    clock->elapsed = 0.0f;
    // Leaves early when the clip's event takes the hit, so elapsed then holds the moment of the
    // real hit.
    while (c->hits_.Pending() && hitTime > clock->elapsed) {
      clock->elapsed += engine::Time::deltaTime();
      co_await engine::NextFrame();
    }
    if (!c->hits_.Pending()) co_return;
    co_await Pause(std::max(0.0f, c->leadInDelay - clock->elapsed));
    // Tested again because the event may have fired during the pause; without the test the blow
    // could be dealt twice.
    if (c->hits_.Pending()) c->OnHit();
  }

  // The end of a player's or ally's strike: the rest of the clip, the way back, the tail.
  static Task StrikeReturn(BattleController* c, Ref<UnitActor> attacker, Ref<UnitActor> target, StrikeClock clock) {
    co_await Pause(c->hitDelay);
    // Waits out what is left of the clip. The caller has already paused for kResultPause, so it is
    // subtracted too: clip 1.0, elapsed 0.6, hitDelay 0.2 leaves 0.1. Time spent on counter, heal
    // or effect texts is not subtracted, so those lengthen the strike.
    co_await Pause(clock.clipLength - (clock.elapsed + kResultPause + c->hitDelay));
    if (attacker) attacker->transform()->SetPosition(clock.origin);
    if (Animates(attacker)) {
      attacker->PlayAnimation(UnitActionType::Idle);
      attacker->RestorePose();
    }
    Play(target, UnitActionType::Idle);
    co_await Pause(c->tailDelay);
  }

  // A skill's animation list with its hits, waited for at most skillSequenceLimit seconds.
  static Task SkillSequence(BattleController* c, Ref<UnitActor> actor, Ref<UnitActor> target,
                            Ref<core::InfoAsset> asset, int damage, bool critical, bool missed) {
    // numberA is used as the number of hits the damage is spread over, and at least one is armed:
    // 0 becomes 1, 3 stays 3.
    c->PrepareHits(target.get(), damage, critical, missed, std::max(1, asset->numberA));
    actor->SetPlacementKind(KeyOf(target));
    // Shared: the actor may keep the completion after this routine is stopped.
    auto finished = std::make_shared<bool>(false);
    actor->PlayAnimationList(asset.get(), [finished] { *finished = true; });
    float waited = 0.0f;
    while (!*finished && waited < c->skillSequenceLimit) {
      waited += engine::Time::deltaTime();
      co_await engine::NextFrame();
    }
    // The actor is tested as well, since one destroyed during the wait has nothing left to put
    // back.
    if (!*finished && actor) {
      engine::Debug::LogWarning(core::FillPlaceholders(kSkillListTimeoutFormat,
                                                       {asset ? std::string_view(asset->key) : std::string_view(),
                                                        std::to_string(waited)}));
      actor->CancelAnimationList();
      actor->OnAnimationFinished();
    }
    // Covers a list that ran without firing its hit event; otherwise the blow would never show.
    if (c->hits_.Pending()) c->OnHit();
    co_await Pause(kResultPause);
  }

  // The effects of an action that still have a unit to show on: all of them while the target
  // lives, else only those on the acting side.
  static std::vector<EffectEntry> EffectsToShow(const std::vector<EffectEntry>& effects,
                                                const Ref<UnitActor>& target,
                                                bool (*actingSide)(const EffectEntry&)) {
    // With a fallen target and one effect on it and one on the player, the player's strike keeps
    // only the second. The predicate is OnPlayer or OnAlly, depending on who acts.
    if (Animates(target)) return effects;
    std::vector<EffectEntry> kept;
    std::copy_if(effects.begin(), effects.end(), std::back_inserter(kept), actingSide);
    return kept;
  }

  static bool OnPlayer(const EffectEntry& entry) { return entry.targetKey == kPlayerKey; }
  static bool OnAlly(const EffectEntry& entry) { return entry.targetKey.starts_with(kAllyKeyPrefix); }

  static Task ShowEffects(BattleController* c, std::vector<EffectEntry> effects) {
    // No effects means no delay at all between the steps around this call.
    if (effects.empty()) co_return;
    Task list = c->CreateEffectListRoutine(std::move(effects));
    co_await std::move(list);
  }

  static void ShowCounterOnPlayer(BattleController* c, int amount) {
    if (c->combatTexts) c->combatTexts->ShowKindAmount(PlayerAnchor(), kCounterLabel, amount);
    c->statusBars->SetHp(c->roster_.playerHp);
  }

  static void ShowEnergyOfPlayer(BattleController* c) {
    c->statusBars->SetEnergy(c->roster_.playerEnergy);
    // Refreshed together with the bar, so the skill buttons match the energy that is displayed.
    c->skillBar->RefreshAffordability(c->roster_.playerEnergy);
  }

  // Order of a player's strike: move in, hit, apply the reply, then counter, energy, heal and
  // effects, and only then the way back. Each follow-up is skipped, along with its pause, when its
  // amount is zero.
  static Task PlayerAttackSteps(BattleController* c, Ref<UnitActor> player, Ref<UnitActor> target, int damage,
                                bool critical, int energyGained, ActionReply reply) {
    if (!Animates(player)) co_return;
    StrikeClock clock;
    // Read before PlaceForStrike moves the actor; StrikeReturn needs the place it started from.
    clock.origin = player->transform()->position();
    PlaceForStrike(c, player, target);
    co_await StrikeHit(c, player, target, damage, critical, false, &clock);
    co_await Pause(kResultPause);
    // Held back until the hit has been shown, so that the results do not appear before the blow
    // that causes them.
    c->ApplyActionResults(reply);
    const ActionResult result = reply.result.value_or(ActionResult{});
    if (result.countered && result.counterDamage >= 1) {
      co_await Pause(kCounterPause);
      ShowCounterOnPlayer(c, result.counterDamage);
    }
    if (energyGained > 0 && Animates(player)) {
      co_await Pause(kFollowUpPause);
      if (c->combatTexts) c->combatTexts->ShowEnergy(AnchorOfUnit(*player), energyGained);
      ShowEnergyOfPlayer(c);
    }
    if (result.healAmount > 0 && Animates(player)) {
      co_await Pause(kFollowUpPause);
      if (c->combatTexts) c->combatTexts->ShowHealAlt(AnchorOfUnit(*player), result.healAmount);
      c->statusBars->SetHp(c->roster_.playerHp);
    }
    Task effects = ShowEffects(c, EffectsToShow(reply.effects, target, &OnPlayer));
    co_await std::move(effects);
    co_await StrikeReturn(c, player, target, clock);
  }

  // Plays the skill's animation list when there is a usable one, else a plain attack with the
  // texts shown directly. In both forms the skill can hit the target, miss or strike the player,
  // and a self-hit goes around ApplyActionResults and only updates the player's bar.
  static Task PlayerSkillSteps(BattleController* c, Ref<UnitActor> player, Ref<UnitActor> target,
                               std::string skillId, int damage, bool critical, ActionReply reply) {
    if (!Animates(player)) co_return;
    Ref<core::InfoAsset> asset(LoadSkillSequence(skillId));
    const ActionResult result = reply.result.value_or(ActionResult{});
    const bool missed = result.missed;
    const bool selfHit = result.selfHit;
    if (result.hpCost > 0 && Animates(player)) {
      if (c->combatTexts) c->combatTexts->ShowKindAmount(PlayerAnchor(), kCostLabel, result.hpCost);
      // Counts from the HP before the action, because roster_.playerHp already includes everything
      // the action did. With 50 before, a cost of 10 and a heal of 5, the bar shows 40 here and 45
      // once the heal is shown.
      c->statusBars->SetHp(c->playerHpBefore_ - result.hpCost);
      co_await Pause(kCostPause);
    }
    if (Usable(asset.get())) {
      // A self-hit arms 0 damage, and OnHit ignores amounts below 1, so the target shows no wound.
      // The real damage is shown over the player right after the list.
      co_await SkillSequence(c, player, target, asset, selfHit ? 0 : damage, critical, missed);
      if (selfHit) {
        if (damage > 0 && Animates(player)) {
          if (c->combatTexts) c->combatTexts->ShowDamage(AnchorOfUnit(*player), damage, critical);
          player->PlayAnimation(UnitActionType::Hurt);
        }
        c->statusBars->SetHp(c->roster_.playerHp);
      } else {
        c->ApplyActionResults(reply);
      }
    } else {
      // No hits are armed on this path: the text and the reaction come from the lines below, not
      // from OnHit.
      player->PlayAnimation(UnitActionType::Attack);
      co_await Pause(c->leadInDelay);
      if (selfHit) {
        if (damage > 0 && Animates(player)) {
          if (c->combatTexts) c->combatTexts->ShowDamage(AnchorOfUnit(*player), damage, critical);
          player->PlayAnimation(UnitActionType::Hurt);
        }
      } else if (missed) {
        // A miss is tested before the damage, so a missed skill shows no number even if damage is
        // above 0.
        if (Animates(target)) {
          if (c->combatTexts) c->combatTexts->ShowMiss(AnchorOfUnit(*target));
          target->PlayAnimation(UnitActionType::Guard);
        }
      } else if (damage > 0 && Animates(target)) {
        if (c->combatTexts) c->combatTexts->ShowDamage(AnchorOfUnit(*target), damage, critical);
        target->PlayAnimation(UnitActionType::Hurt);
      }
      co_await Pause(kResultPause);
      if (selfHit) {
        c->statusBars->SetHp(c->roster_.playerHp);
      } else {
        c->ApplyActionResults(reply);
      }
    }
    // Counter and heal belong to a skill aimed at the target; after a self-hit neither is shown.
    if (!selfHit) {
      if (result.countered && result.counterDamage > 0) {
        co_await Pause(kCounterPause);
        ShowCounterOnPlayer(c, result.counterDamage);
      }
      if (result.healAmount > 0 && Animates(player)) {
        co_await Pause(kFollowUpPause);
        if (c->combatTexts) c->combatTexts->ShowHealAlt(AnchorOfUnit(*player), result.healAmount);
        c->statusBars->SetHp(c->roster_.playerHp);
      }
    }
    // Runs for all three outcomes, so the energy bar and the skill buttons are brought up to date
    // after a miss or a self-hit as well.
    ShowEnergyOfPlayer(c);
    Task effects = ShowEffects(c, EffectsToShow(reply.effects, target, &OnPlayer));
    co_await std::move(effects);
    co_await Pause(c->hitDelay);
    Play(player, UnitActionType::Idle);
    Play(target, UnitActionType::Idle);
    co_await Pause(c->tailDelay);
  }

  // The energy and stance actions: a pose, a text, the pose held, back to idle.
  static Task PoseSteps(BattleController* c, Ref<UnitActor> player, int pose, int energyAmount) {
    // The pose decides the text: Energy shows the amount and refreshes the bar, while any other
    // pose shows the stance label and ignores energyAmount.
    if (!Animates(player)) co_return;
    player->PlayAnimation(pose);
    co_await Pause(kPoseLead);
    if (pose == UnitActionType::Energy) {
      if (c->combatTexts) c->combatTexts->ShowEnergy(AnchorOfUnit(*player), energyAmount);
      ShowEnergyOfPlayer(c);
    } else if (c->combatTexts) {
      c->combatTexts->ShowKindCount(PlayerAnchor(), kStanceLabel, 0);
    }
    co_await Pause(kPoseHold);
    Play(player, UnitActionType::Idle);
  }

  static Task PlayerItemSteps(BattleController* c, Ref<UnitActor> player, ActionReply reply) {
    if (!Animates(player)) co_return;
    // The item is used up as the animation starts, but its effect on HP and energy is shown only
    // after the clip has ended.
    c->ConsumeChosenItem();
    player->PlayAnimation(UnitActionType::Item);
    co_await Pause(player->GetClipLength(UnitActionType::Item));
    c->statusBars->SetHp(c->roster_.playerHp);
    ShowEnergyOfPlayer(c);
    co_await ShowEffects(c, reply.effects);
    co_await Pause(kItemTail);
    Play(player, UnitActionType::Idle);
  }

  static Task PlayerRetreatSteps(Ref<UnitActor> player) {
    if (!Animates(player)) co_return;
    player->PlayAnimation(UnitActionType::Retreat);
    co_await Pause(player->GetClipLength(UnitActionType::Retreat));
    // The player's object is removed once the retreat clip has run; the test covers an actor that
    // was destroyed during the clip.
    if (player) engine::Object::Destroy(player->gameObject());
  }

  // Differs from a player's strike in where the attacker stands, in the possible miss and in the
  // counter, which is read from the turn reply instead of an action reply.
  static Task EnemyAttackSteps(BattleController* c, Ref<UnitActor> attacker, Ref<UnitActor> target, int damage,
                               bool critical, bool missed) {
    if (!Animates(attacker)) co_return;
    StrikeClock clock;
    clock.origin = attacker->transform()->position();
    if (attacker->definition) {
      const core::BattleAsset& definition = *attacker->definition;
      const std::string targetKey = KeyOf(target);
      const Vector3 point = targetKey == kEnemySlotKey1   ? definition.strikePoint1
                            : targetKey == kEnemySlotKey2 ? definition.strikePoint2
                                                          : definition.strikePoint0;
      // A point closer to the origin than 0.00001 counts as not set, since its squared length is
      // below 1e-10. An enemy whose definition has (0, 0, 0) therefore strikes from its own place.
      if (point.sqrMagnitude() >= 1e-10f) attacker->transform()->SetPosition(point);
    }
    co_await StrikeHit(c, attacker, target, damage, critical, missed, &clock);
    // Time after the hit that the final wait has to subtract. With a clip of 1.0, a hit at 0.6 and
    // hitDelay 0.3, a damaging strike pauses 0.1 and 0.2, then waits 1.0 - (0.3 + 0.6) = 0.1. A
    // miss replaces hitDelay with its own 0.4.
    float settle = c->hitDelay;
    if (missed) {
      co_await Pause(kMissPause);
      settle = kMissPause;
    } else if (damage > 0) {
      co_await Pause(kResultPause);
      if (KeyOf(target).starts_with(kAllyKeyPrefix)) {
        c->RefreshAllyPanels();
      } else {
        c->statusBars->SetHp(c->roster_.playerHp);
      }
      const TurnAction* played = nullptr;
      // turnReplyIndex_ is read as one past the action being played, so index 1 means actions[0].
      // The bounds rule out 0 and an index beyond the list, and the reply itself may have been
      // cleared by an end of battle.
      if (c->turnReply_ && c->turnReplyIndex_ >= 1 &&
          c->turnReplyIndex_ <= static_cast<int>(c->turnReply_->actions.size()))
        played = &c->turnReply_->actions[static_cast<std::size_t>(c->turnReplyIndex_ - 1)];
      if (played != nullptr && played->countered && played->counterDamage >= 1) {
        // Copied before the pause: played points into turnReply_, which StopTurnMachinery can
        // clear while this routine waits.
        const int counter = played->counterDamage;
        co_await Pause(kCounterPause);
        if (c->combatTexts && attacker)
          c->combatTexts->ShowKindAmount(AnchorOfUnit(*attacker), kCounterLabel, counter);
        const std::string key = KeyOf(attacker);
        // Looked up after the pause, and set to the recorded HP instead of subtracting the
        // counter, so the gauge agrees with the roster.
        auto panel = c->panelByKey_.find(key);
        const int enemy = c->IndexOfEnemy(key);
        if (panel != c->panelByKey_.end() && panel->second && enemy >= 0)
          panel->second->SetValue(c->roster_.enemies[static_cast<std::size_t>(enemy)].hp);
      }
      // kResultPause was already spent as part of hitDelay. When hitDelay is the shorter one, the
      // difference is negative and Pause skips it.
      co_await Pause(c->hitDelay - kResultPause);
    }
    co_await Pause(clock.clipLength - (settle + clock.elapsed));
    if (attacker) attacker->transform()->SetPosition(clock.origin);
    Play(attacker, UnitActionType::Idle);
    Play(target, UnitActionType::Idle);
    co_await Pause(c->tailDelay);
  }

  // Turns a destroyed gauge into null, so callers need only a null test.
  static SmoothGauge* AllyGauge(const BattleController* c, int allyIndex) {
    SmoothGauge* gauge = c->AllyPanel(allyIndex);
    return engine::IsAlive(gauge) ? gauge : nullptr;
  }

  // Lowers only the gauge: with 40 HP recorded and a cost of 10 it shows 30, and the roster entry
  // keeps its 40. An index outside the roster still gets the text.
  static void ShowAllyCost(BattleController* c, const Ref<UnitActor>& ally, int allyIndex, int cost) {
    if (c->combatTexts) c->combatTexts->ShowKindAmount(AnchorOfUnit(*ally), kCostLabel, cost);
    SmoothGauge* gauge = AllyGauge(c, allyIndex);
    if (gauge != nullptr && allyIndex >= 0 && allyIndex < static_cast<int>(c->roster_.allies.size()))
      gauge->SetValue(c->roster_.allies[static_cast<std::size_t>(allyIndex)].hp - cost);
  }

  // Shows the text only and leaves the ally's gauge alone. An amount of 0 or less returns before
  // the pause, so it costs no time.
  static Task ShowAllyHeal(BattleController* c, Ref<UnitActor> ally, int amount) {
    if (amount <= 0 || !Animates(ally)) co_return;
    co_await Pause(kFollowUpPause);
    if (c->combatTexts) c->combatTexts->ShowHealAlt(AnchorOfUnit(*ally), amount);
  }

  // Plays one ally action chosen by its word: attack, skill or energy. Any other word only takes a
  // short pause, so the turn keeps its rhythm. The action is held by value, because the routine
  // reads it again after many pauses.
  static Task AllyActionSteps(BattleController* c, Ref<UnitActor> ally, int allyIndex, TurnAction action) {
    if (!Animates(ally)) {
      engine::Debug::LogWarning(kAllyDeadWarning);
      co_return;
    }
    engine::Debug::LogDebug(
        core::FillPlaceholders(kAllyActionFormat, {std::to_string(allyIndex), action.word}) +
        core::FillPlaceholders(kAllyActionTargetFormat, {action.targetKey, std::to_string(action.damage)}));
    if (action.word == protocol::kAttackWord) {
      Ref<UnitActor> target(c->FindActor(action.targetKey));
      engine::Debug::LogDebug(
          std::string(kAllyTargetLogText) + action.targetKey + std::string(kAllyTargetStateText) +
          std::string(target ? kAllyTargetFound : kAllyTargetMissing) + std::string(kAllyTargetLogSeparator) +
          core::FillPlaceholders(kAllyTargetAnimateFormat, {Animates(target) ? "true" : "false"}));
      // Decided before the ally is moved, so leaving here needs nothing put back.
      if (!Animates(target)) {
        engine::Debug::LogWarning(kAllyNoTargetWarning);
        co_return;
      }
      StrikeClock clock;
      clock.origin = ally->transform()->position();
      PlaceForStrike(c, ally, target);
      co_await StrikeHit(c, ally, target, action.damage, action.critical, false, &clock);
      co_await Pause(kResultPause);
      // Comes after the hit and its pause, so a defeat is not handled before the blow has been
      // seen.
      c->ApplyHitOnEnemy(action.targetKey, action.damage, action.targetDefeated);
      co_await ShowAllyHeal(c, ally, action.healAmount);
      Task effects = ShowEffects(c, EffectsToShow(action.effects, target, &OnAlly));
      co_await std::move(effects);
      co_await StrikeReturn(c, ally, target, clock);
    } else if (action.word == protocol::kSkillWord) {
      Ref<UnitActor> target(c->FindActor(action.targetKey));
      if (!Animates(target)) co_return;
      Ref<core::InfoAsset> asset(LoadSkillSequence(action.skillId));
      // Worked out once for both forms of the skill; in each of them the cost is shown before the
      // hit.
      const bool showCost = action.hpCost > 0 && Animates(ally);
      if (Usable(asset.get())) {
        if (showCost) {
          ShowAllyCost(c, ally, allyIndex, action.hpCost);
          co_await Pause(kCostPause);
        }
        co_await SkillSequence(c, ally, target, asset, action.damage, action.critical, false);
        c->ApplyHitOnEnemy(action.targetKey, action.damage, action.targetDefeated);
        Task effects = ShowEffects(c, EffectsToShow(action.effects, target, &OnAlly));
        co_await std::move(effects);
        co_await ShowAllyHeal(c, ally, action.healAmount);
        co_await Pause(c->hitDelay);
        Play(ally, UnitActionType::Idle);
        Play(target, UnitActionType::Idle);
        co_await Pause(c->tailDelay);
      } else {
        // Without a usable list the skill becomes an ordinary strike. That form moves the ally, so
        // it needs the origin and StrikeReturn, while the list form above never calls
        // PlaceForStrike.
        StrikeClock clock;
        clock.origin = ally->transform()->position();
        PlaceForStrike(c, ally, target);
        if (showCost) {
          ShowAllyCost(c, ally, allyIndex, action.hpCost);
          co_await Pause(kCostPause);
        }
        co_await StrikeHit(c, ally, target, action.damage, action.critical, false, &clock);
        co_await Pause(kResultPause);
        c->ApplyHitOnEnemy(action.targetKey, action.damage, action.targetDefeated);
        Task effects = ShowEffects(c, EffectsToShow(action.effects, target, &OnAlly));
        co_await std::move(effects);
        co_await ShowAllyHeal(c, ally, action.healAmount);
        co_await StrikeReturn(c, ally, target, clock);
        co_await Pause(c->hitDelay);
        Play(ally, UnitActionType::Idle);
        Play(target, UnitActionType::Idle);
        co_await Pause(c->tailDelay);
      }
    } else if (action.word == protocol::kEnergyWord) {
      ally->PlayAnimation(UnitActionType::Energy);
      co_await Pause(kPoseLead);
      // A zero amount drops the text but not the pose or its hold.
      if (action.energyAmount > 0 && c->combatTexts)
        c->combatTexts->ShowEnergy(AnchorOfUnit(*ally), action.energyAmount);
      co_await Pause(kPoseHold);
      Play(ally, UnitActionType::Idle);
    } else {
      co_await Pause(kOtherWordPause);
    }
  }
};

// Arms the hits that OnHit will take one by one. The recorded HP already includes the damage, so
// the display starts from their sum: 30 damage with 50 recorded starts at 80, and three hits of 10
// show 70, 60 and 50. A target without recorded HP starts from 0.
void BattleController::PrepareHits(UnitActor* target, int total, bool critical, bool missed, int hits) {
  hitTarget_ = target;
  const std::string key = engine::IsAlive(target) ? target->key : std::string();
  const std::optional<int> recorded = roster_.RecordedHp(key);
  hits_.Arm(key, total, hits, critical, missed, recorded ? total + *recorded : 0);
}

// Called by the clips' hit events and, when none came in time, by StrikeHit and SkillSequence. An
// event that arrives after the last hit was taken finds nothing pending and does nothing.
void BattleController::OnHit() {
  if (!hitTarget_ || !hits_.Pending()) return;
  // Taken before the checks below, so a hit on a unit that can no longer animate is still used up
  // and a waiting StrikeHit does not wait for it.
  const int amount = *hits_.Next();
  UnitActor& target = *hitTarget_;
  if (hits_.Missed()) {
    if (!target.canAnimate) return;
    if (combatTexts) combatTexts->ShowMiss(AnchorOfUnit(target));
    target.PlayAnimation(UnitActionType::Guard);
    return;
  }
  // A hit of 0 shows no number and plays no reaction, and it leaves the gauges as they are.
  if (amount < 1 || !target.canAnimate) return;
  if (combatTexts) combatTexts->ShowDamage(AnchorOfUnit(target), amount, hits_.Critical());
  target.PlayAnimation(UnitActionType::Hurt);
  const int shown = hits_.Lower(amount);
  // A panel under the target's key goes first, then an ally's gauge, then the player's bar. A key
  // that is found with an empty panel stops here and does not fall through to the other two.
  if (auto panel = panelByKey_.find(hits_.TargetKey()); panel != panelByKey_.end()) {
    if (panel->second) panel->second->SetValue(shown);
  } else if (target.key.starts_with(kAllyKeyPrefix)) {
    if (const std::optional<int> index = IndexAfterPrefix(target.key, kAllyKeyPrefix)) {
      if (SmoothGauge* gauge = Playback::AllyGauge(this, *index)) gauge->SetValue(shown);
    }
  } else if (target.key == kPlayerKey || target.side == 0) {
    statusBars->SetHp(shown);
  }
}

// Gives none only when no set has this id; with duplicate ids the first one counts. A target in
// neither slot 1 nor slot 2, including an empty key, gets the set's general position.
std::optional<Vector3> BattleController::FindAttackPosition(int setId, std::string_view targetKey) const {
  auto set = std::find_if(attackPositions.begin(), attackPositions.end(),
                          [setId](const AttackPositionSet& entry) { return entry.setId == setId; });
  if (set == attackPositions.end()) return std::nullopt;
  if (targetKey == kEnemySlotKey1) return set->positionSlot1;
  if (targetKey == kEnemySlotKey2) return set->positionSlot2;
  return set->position;
}

// Like the routines below, it only pairs its steps with Completing, which owes the caller the call
// to done. References and reply are passed by value, so the steps keep their own while they wait.
Task BattleController::PlayerAttackRoutine(Ref<UnitActor> player, Ref<UnitActor> target, int damage, bool critical,
                                           int energyGained, ActionReply reply, PlaybackDone done) {
  return Completing(Playback::PlayerAttackSteps(this, player, target, damage, critical, energyGained,
                                                std::move(reply)),
                    std::move(done));
}

Task BattleController::PlayerSkillRoutine(Ref<UnitActor> player, Ref<UnitActor> target, std::string skillId,
                                          int damage, bool critical, ActionReply reply, PlaybackDone done) {
  return Completing(Playback::PlayerSkillSteps(this, player, target, std::move(skillId), damage, critical,
                                               std::move(reply)),
                    std::move(done));
}

Task BattleController::PlayerEnergyRoutine(Ref<UnitActor> player, int energyAmount, PlaybackDone done) {
  return Completing(Playback::PoseSteps(this, player, UnitActionType::Energy, energyAmount), std::move(done));
}

Task BattleController::PlayerStanceRoutine(Ref<UnitActor> player, PlaybackDone done) {
  // Guard doubles as the stance pose; PoseSteps does not use the 0 for it.
  return Completing(Playback::PoseSteps(this, player, UnitActionType::Guard, 0), std::move(done));
}

Task BattleController::PlayerItemRoutine(Ref<UnitActor> player, ActionReply reply, PlaybackDone done) {
  return Completing(Playback::PlayerItemSteps(this, player, std::move(reply)), std::move(done));
}

Task BattleController::PlayerRetreatRoutine(Ref<UnitActor> player, PlaybackDone done) {
  // Takes no controller, because the steps touch nothing but the actor.
  return Completing(Playback::PlayerRetreatSteps(player), std::move(done));
}

Task BattleController::EnemyAttackRoutine(Ref<UnitActor> attacker, Ref<UnitActor> target, int damage, bool critical,
                                          bool missed, PlaybackDone done) {
  return Completing(Playback::EnemyAttackSteps(this, attacker, target, damage, critical, missed), std::move(done));
}

Task BattleController::AllyActionRoutine(Ref<UnitActor> ally, int allyIndex, TurnAction action, PlaybackDone done) {
  // The action is moved into the steps, so clearing the turn reply in the middle of the playback
  // does not affect it.
  return Completing(Playback::AllyActionSteps(this, ally, allyIndex, std::move(action)), std::move(done));
}

}  // namespace tessivane::battle
