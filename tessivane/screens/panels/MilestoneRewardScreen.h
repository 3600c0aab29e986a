#pragma once
// MilestoneRewardScreen: the player's check-in calendar for the current period (one cell per day, the
// checked-in days marked, today's cell pulsing) and six cumulative rewards that unlock by the number
// of checked-in days; the player claims an unlocked one with one request. It only shows what the
// player-data store holds (checking in happens elsewhere) and does not follow Changed: each Show
// rebuilds once the store has loaded, and a successful claim redraws the slots after both refreshes.
//
// Choices where the design is silent:
// - Without a player-data store the screen waits and draws nothing.
// - A failed claim (transport, unreadable reply, refusal) only hides the overlay: the button stays.
// - The overlay is hidden again when the screen goes away while a claim is in flight.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/runtime/Coroutine.h"
#include "engine/scene/Prefab.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tessivane/core/interface/PanelBase.h"
#include "tessivane/screens/panels/MilestoneRules.h"

namespace tessivane::panels {

class MilestoneRewardScreen : public core::PanelBase {
 public:
  engine::Prefab dayCellPrefab;
  engine::Ref<engine::Transform> dayCellParent;
  std::vector<engine::Vector2> dayCellPositions;
  std::vector<engine::Ref<engine::RichText>> thresholdLabels;
  std::vector<engine::Ref<engine::GameObject>> milestoneSlots;
  std::vector<engine::Ref<engine::Button>> claimButtons;
  std::vector<engine::Ref<engine::Image>> claimedMarks;
  engine::Ref<engine::RichText> periodLabel;
  std::vector<engine::Ref<engine::GameObject>> spawnedCells;
  std::array<int32_t, 5> thresholds = kMilestoneThresholds;

  void Show() override;
  void BuildCalendar();
  void RefreshMilestones();
  void CloseScreen();
  static std::string ClaimUrl();
  engine::Task ClaimMilestone(int slot);

  engine::Task OpenAnimation();
  engine::Task WaitForPlayerData();
  engine::Task CellAppear(engine::Ref<engine::GameObject> cell, float delay);
  engine::Task StampIn(engine::Ref<engine::Transform> mark, float delay);
  engine::Task TodayPulse(engine::Ref<engine::Transform> cell);
  engine::Task ClaimablePulse(engine::Ref<engine::Transform> button);

  ENGINE_MESSAGES(MilestoneRewardScreen, core::PanelBase, ENGINE_MESSAGE(BuildCalendar),
                  ENGINE_MESSAGE(RefreshMilestones), ENGINE_MESSAGE(CloseScreen))

 private:
  void ClearDayCells();
  void SpawnDayCell(int day, bool checked, bool isToday);
};

}  // namespace tessivane::panels
