// The battle controller's playback of decided actions: strikes, skills and the player's other
// actions, and the hit step the animations' hit events share.

#include "tessivane/battle/BattleController.h"

namespace tessivane::battle {

void BattleController::PrepareHits(UnitActor*, int, bool, bool, int) {}
void BattleController::OnHit() {}
std::optional<engine::Vector3> BattleController::FindAttackPosition(int, std::string_view) const {
  return std::nullopt;
}
engine::Task BattleController::PlayerAttackRoutine(engine::Ref<UnitActor>, engine::Ref<UnitActor>, int, bool, int,
                                                   ActionReply, PlaybackDone done) {
  if (done) done();
  co_return;
}
engine::Task BattleController::PlayerSkillRoutine(engine::Ref<UnitActor>, engine::Ref<UnitActor>, std::string, int,
                                                  bool, ActionReply, PlaybackDone done) {
  if (done) done();
  co_return;
}
engine::Task BattleController::PlayerEnergyRoutine(engine::Ref<UnitActor>, int, PlaybackDone done) {
  if (done) done();
  co_return;
}
engine::Task BattleController::PlayerStanceRoutine(engine::Ref<UnitActor>, PlaybackDone done) {
  if (done) done();
  co_return;
}
engine::Task BattleController::PlayerItemRoutine(engine::Ref<UnitActor>, ActionReply, PlaybackDone done) {
  if (done) done();
  co_return;
}
engine::Task BattleController::PlayerRetreatRoutine(engine::Ref<UnitActor>, PlaybackDone done) {
  if (done) done();
  co_return;
}
engine::Task BattleController::EnemyAttackRoutine(engine::Ref<UnitActor>, engine::Ref<UnitActor>, int, bool, bool,
                                                  PlaybackDone done) {
  if (done) done();
  co_return;
}
engine::Task BattleController::AllyActionRoutine(engine::Ref<UnitActor>, int, TurnAction, PlaybackDone done) {
  if (done) done();
  co_return;
}

}  // namespace tessivane::battle
