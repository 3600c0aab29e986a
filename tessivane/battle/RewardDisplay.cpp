// The battle controller's reward display: what the server granted for a won battle, on the result
// panel: two amounts and one entry per reward item, a look card or an icon with a tooltip.

#include <algorithm>
#include <string>

#include "engine/platform/TextCase.h"
#include "engine/scene/Prefab.h"
#include "tessivane/appearance/RewardItemDisplay.h"
#include "tessivane/battle/BattleController.h"
#include "tessivane/battle/PlayConstants.h"
#include "tessivane/core/TextFormat.h"

namespace tessivane::battle {

namespace {

// The text is set whatever the amount, then the amount decides visibility: 250 in the gold format
// shows +250 gold, while 0 or less switches the label's object off.
void ShowAmount(const engine::Ref<engine::RichText>& label, std::string_view format, int amount) {
  if (!label) return;
  label->SetText(core::FillPlaceholder(format, amount));
  label->gameObject()->SetActive(amount > 0);
}

bool IsIconCategory(std::string_view category) {
  // The category list is in lower case and the comparison is exact, so a category sent as Skill
  // has to become skill first.
  const std::string lowered = engine::TextCase::ToLower(category);
  return std::find(kRewardIconCategories.begin(), kRewardIconCategories.end(), lowered) !=
         kRewardIconCategories.end();
}

}  // namespace

void BattleController::OnFinishReply(const FinishReply& reply) {
  if (!reply.success) return;
  // Needs both the victory word and a rewards record; after a defeat or a retreat the reward
  // labels and entries stay as they were.
  if (reply.result == protocol::kVictoryStatus && reply.rewards) ShowRewards(*reply.rewards);
}

void BattleController::ClearRewardEntries() {
  if (!rewardContainer) return;
  for (engine::Transform* child : rewardContainer->children()) Destroy(child->gameObject());
}

// The amounts come first, so they appear even when there is no container for the entries. Old
// entries are cleared before new ones are added, so that a repeated call does not pile up two
// lists.
void BattleController::ShowRewards(const RewardSummary& rewards) {
  ShowAmount(rewardLabelA, kRewardFormatA, rewards.amountA);
  ShowAmount(rewardLabelB, kRewardFormatB, rewards.amountB);
  ClearRewardEntries();
  if (!rewardContainer) return;
  for (const RewardItem& item : rewards.items) {
    if (item.key.empty()) continue;
    if (IsIconCategory(item.category)) {
      // A missing prefab skips this item alone; the loop goes on to those that use the other
      // prefab.
      if (!rewardIconPrefab) continue;
      engine::GameObject* icon = engine::Instantiate(rewardIconPrefab, rewardContainer.get());
      if (auto* tooltip = icon != nullptr ? icon->GetComponent<TooltipIcon>() : nullptr) tooltip->Setup(item.key);
      continue;
    }
    if (!rewardCardPrefab) continue;
    engine::GameObject* card = engine::Instantiate(rewardCardPrefab, rewardContainer.get());
    if (auto* look = card != nullptr ? card->GetComponent<appearance::RewardItemDisplay>() : nullptr)
      look->ApplyLook(item.category, item.key, item.amount, item.extra);
  }
}

}  // namespace tessivane::battle
