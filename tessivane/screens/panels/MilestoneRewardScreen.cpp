/*
 * Draws a grid of days and a set of milestone rewards from the player-data store, and sends the
 * claim for one reward. Show starts the opening fade and, beside it, a wait that ends in
 * BuildCalendar and RefreshMilestones, so neither runs before the store reports that it is loaded.
 * The number of checked-in days is the progress that each slot's threshold is compared with.
 * ClaimMilestone does not touch the slots itself; once the request succeeds, RefreshMilestones
 * redraws them from the store. The animations of cells, marks and buttons can outlive what they
 * move, so they test their reference again after waiting.
 */
#include "tessivane/screens/panels/MilestoneRewardScreen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/platform/Debug.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/TextTools.h"
#include "engine/runtime/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/interface/RequestGuards.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/screens/panels/MilestoneProtocol.h"
#include "tessivane/screens/panels/MilestoneRecords.h"
#include "tessivane/screens/panels/MilestoneRewardTexts.h"

namespace tessivane::panels {

using namespace engine;

namespace {

// "{0}" is the period's name, "{1}" its number.
constexpr std::string_view kMilestonePeriodFormat = "{0} - period {1}";

// Seconds per day number: cell 1 starts after 0.02 s and cell 30 after 0.6 s.
constexpr float kCellStagger = 0.02f;

// Counts the entries as they stand, duplicates included; a missing record or list gives 0.
int Progress(const core::PlayerDataStore& store) {
  return store.milestone && store.milestone->entries ? static_cast<int>(store.milestone->entries->size()) : 0;
}

// Only the value 1 means claimed. With a list of three, slot 3 lies beyond its end and counts as
// unclaimed, as does every slot when there is no list.
bool Claimed(const core::PlayerDataStore& store, int slot) {
  return store.milestoneClaims && static_cast<std::size_t>(slot) < store.milestoneClaims->size() &&
         (*store.milestoneClaims)[static_cast<std::size_t>(slot)] == 1;
}

std::string PeriodText(const core::MilestoneRecord& calendar) {
  return FillIndexed(kMilestonePeriodFormat, {calendar.title, std::to_string(calendar.countA)});
}

// Gives null for an index past the end and for an empty reference, so the inspector lists may be
// shorter than the slot count. The result points into the vector and is valid only until that
// vector changes.
template <class T>
const Ref<T>* At(const std::vector<Ref<T>>& list, int index) {
  return static_cast<std::size_t>(index) < list.size() && list[static_cast<std::size_t>(index)]
             ? &list[static_cast<std::size_t>(index)]
             : nullptr;
}

}  // namespace

void MilestoneRewardScreen::Show() {
  PanelBase::Show();
  StartCoroutine(OpenAnimation());
  StartCoroutine(WaitForPlayerData());
}

void MilestoneRewardScreen::CloseScreen() { Close(); }

std::string MilestoneRewardScreen::ClaimUrl() {
  const core::ApiConfig* config = core::ApiConfig::Instance();
  return (config ? config->baseUrl : std::string()) + std::string(protocol::kMilestoneClaimPath);
}

// Looks the instance up again every frame, so a store that appears after the screen has opened is
// still found.
Task MilestoneRewardScreen::WaitForPlayerData() {
  while (!core::PlayerDataStore::Instance || !core::PlayerDataStore::Instance->isLoaded) co_await NextFrame{};
  BuildCalendar();
  RefreshMilestones();
}

void MilestoneRewardScreen::ClearDayCells() {
  for (const Ref<GameObject>& cell : spawnedCells)
    if (cell) Object::Destroy(cell.get());
  spawnedCells.clear();
}

void MilestoneRewardScreen::BuildCalendar() {
  // Runs before the early returns, so a repeated build never stacks a second set of cells, and a
  // missing record leaves the grid empty.
  ClearDayCells();
  const auto& store = core::PlayerDataStore::Instance;
  if (!store) return;
  if (!store->milestone) {
    Debug::LogError(std::string(kMilestoneNoCalendarText), this);
    return;
  }
  const core::MilestoneRecord& calendar = *store->milestone;
  if (periodLabel) periodLabel->SetText(PeriodText(calendar));
  // Day of the month by the device's clock: on the 15th cell 15 pulses, and with a `countB` of 10
  // no cell does.
  const int today = LocalClock::Now().day;
  // Stands in for a missing list. It is a named local so that the reference below stays valid
  // through the loop and can bind without a copy.
  const std::vector<int32_t> none;
  const std::vector<int32_t>& checkedDays = calendar.entries ? *calendar.entries : none;
  for (int day = 1; day <= calendar.countB; ++day) {
    const bool checked = std::find(checkedDays.begin(), checkedDays.end(), day) != checkedDays.end();
    SpawnDayCell(day, checked, day == today);
  }
}

void MilestoneRewardScreen::SpawnDayCell(int day, bool checked, bool isToday) {
  if (!dayCellPrefab || !dayCellParent) return;
  GameObject* cell = Instantiate(dayCellPrefab, dayCellParent.get());
  if (cell == nullptr) return;
  spawnedCells.emplace_back(cell);
  // Days count from 1 and positions from 0, so day 1 takes position 0. A day without a position
  // stays where the prefab put it.
  if (static_cast<std::size_t>(day - 1) < dayCellPositions.size()) {
    if (auto* rect = cell->GetComponent<RectTransform>())
      rect->SetAnchoredPosition(dayCellPositions[static_cast<std::size_t>(day - 1)]);
  }
  if (Transform* label = cell->transform()->Find(kMilestoneDayLabelPath)) {
    if (auto* text = label->gameObject()->GetComponent<RichText>()) text->SetText(std::to_string(day));
  }
  Transform* mark = cell->transform()->Find(kMilestoneDayMarkPath);
  if (mark != nullptr) mark->gameObject()->SetActive(checked);
  // The cell and its mark share this delay, so a checked day's stamp starts together with its
  // cell.
  const float delay = static_cast<float>(day) * kCellStagger;
  StartCoroutine(CellAppear(cell, delay));
  if (checked && mark != nullptr) StartCoroutine(StampIn(mark, delay));
  if (isToday) StartCoroutine(TodayPulse(cell->transform()));
}

void MilestoneRewardScreen::RefreshMilestones() {
  const auto& store = core::PlayerDataStore::Instance;
  if (!store) return;
  const int progress = Progress(*store);
  const int32_t dayCount = store->milestone ? store->milestone->countB : 0;
  for (int j = 0; j < kMilestoneSlotCount; ++j) {
    if (const auto* label = At(thresholdLabels, j))
      (*label)->SetText(std::to_string(MilestoneThreshold(thresholds, j, dayCount)));
  }
  for (int j = 0; j < kMilestoneSlotCount; ++j) {
    if (const auto* slot = At(milestoneSlots, j)) (*slot)->SetActive(true);
    const auto* button = At(claimButtons, j);
    const auto* mark = At(claimedMarks, j);
    // The slots are redrawn after each claim. Without this, every redraw would add one more
    // listener and a single click would send several claims.
    if (button) (*button)->onClick.RemoveAllListeners();
    // A claimed slot is finished here: its button is hidden whatever the progress, and its mark is
    // stamped in again on each redraw.
    if (Claimed(*store, j)) {
      if (button) (*button)->gameObject()->SetActive(false);
      if (mark) {
        (*mark)->gameObject()->SetActive(true);
        StartCoroutine(StampIn((*mark)->transform(), 0));
      }
      continue;
    }
    if (mark) (*mark)->gameObject()->SetActive(false);
    if (!button) continue;
    // Reaching the threshold is enough: for a threshold of 7, progress 7 shows the button and 6
    // hides it.
    const bool claimable = progress >= MilestoneThreshold(thresholds, j, dayCount);
    (*button)->gameObject()->SetActive(claimable);
    if (claimable) StartCoroutine(ClaimablePulse((*button)->transform()));
    (*button)->onClick.AddListener(this, [this, j] { StartCoroutine(ClaimMilestone(j)); });
  }
}

Task MilestoneRewardScreen::ClaimMilestone(int slot) {
  // Held in the coroutine's frame, so the overlay is released on success, on failure and when the
  // frame is destroyed during the wait.
  core::LoadingIndicatorHold loading;
  core::RequestPolicy policy = core::QuietPolicy("Milestone claim");
  policy.overlay = core::OverlayUse::None;  // held here, through the refreshes
  policy.checkReply = false;
  policy.reader = core::ReplyReader::Convert;
  policy.guarded = true;  // an unreadable reply is a failed claim
  policy.logAddress = false;
  policy.logReply = false;
  // RefreshMilestones reads the store, so the refreshes have to be over when the wait below ends;
  // otherwise the slot would be drawn in its old state.
  policy.refreshChain = true;
  core::ServerRequest<MilestoneClaimReply> request(protocol::kMilestoneClaimPath, policy);
  request.AddField(protocol::kMilestoneSlotField, slot);
  Task send = request.Send();
  co_await std::move(send);
  if (request.succeeded()) RefreshMilestones();
}

Task MilestoneRewardScreen::OpenAnimation() {
  Transform* self = transform();
  self->SetLocalScale(Vector3::one() * 0.95f);
  if (canvasGroup) canvasGroup->alpha = 0;
  float elapsed = 0;
  while (elapsed < 0.25f) {
    elapsed += Time::deltaTime();
    // The factor 4 is 1 / 0.25 s. The last frame usually overshoots, for instance 0.26 s gives
    // 1.04, and the clamp makes the fade end exactly at full alpha and scale.
    const float t = Mathf::Clamp01(elapsed * 4);
    if (canvasGroup) canvasGroup->alpha = t;
    self->SetLocalScale(Vector3::one() * Mathf::Lerp(0.95f, 1, t));
    co_await NextFrame{};
  }
}

Task MilestoneRewardScreen::CellAppear(Ref<GameObject> cell, float delay) {
  co_await WaitForSeconds(delay);
  // ClearDayCells may have destroyed the cell during the delay.
  if (!cell) co_return;
  auto* group = cell->AddComponent<CanvasGroup>();
  group->alpha = 0;
  const Vector3 start = Vector3::one() * 0.85f;
  const Vector3 end = Vector3::one();
  cell->transform()->SetLocalScale(start);
  // Held as a reference so that the loop can notice when the group is gone, which the raw pointer
  // would not show.
  Ref<CanvasGroup> fade(group);
  float elapsed = 0;
  while (elapsed < 0.2f) {
    if (!cell || !fade) co_return;
    elapsed += Time::deltaTime();
    const float t = elapsed / 0.2f;
    fade->alpha = t;
    cell->transform()->SetLocalScale(Vector3::Lerp(start, end, t));
    co_await NextFrame{};
  }
}

Task MilestoneRewardScreen::StampIn(Ref<Transform> mark, float delay) {
  co_await WaitForSeconds(delay);
  if (!mark) co_return;
  mark->SetLocalScale(Vector3::zero());
  float elapsed = 0;
  while (elapsed < 0.2f) {
    if (!mark) co_return;
    elapsed += Time::deltaTime();
    // Grows past full size: 0.6 after 0.1 s and 1.2 after 0.2 s. The line after the loop then
    // settles the mark at 1.
    const float s = 1.2f * Mathf::Clamp01(elapsed / 0.2f);
    mark->SetLocalScale({s, s, 1});
    co_await NextFrame{};
  }
  if (mark) mark->SetLocalScale(Vector3::one());
}

Task MilestoneRewardScreen::TodayPulse(Ref<Transform> cell) {
  float elapsed = 0;
  while (cell) {
    if (elapsed >= 0.7f) elapsed = 0;
    elapsed += Time::deltaTime();
    // Peaks at about 0.52 s, where 3 * 0.52 is near 1.57, which gives a scale of 1.05. The clamp
    // matters after a long frame: past about 1.05 s the sine is negative and would shrink the cell
    // below its size.
    const float k = Mathf::Clamp01(std::sin(3 * elapsed));
    const float s = Mathf::Lerp(1, 1.05f, k);
    cell->SetLocalScale({s, s, 1});
    co_await NextFrame{};
  }
}

Task MilestoneRewardScreen::ClaimablePulse(Ref<Transform> button) {
  const Vector3 small = Vector3::one();
  const Vector3 large = Vector3::one() * 1.06f;
  // Each pass is one half of the pulse and starts at the scale where the last one ended, so a full
  // cycle takes about a second without a jump. It runs until the button is gone.
  for (bool growing = true; button; growing = !growing) {
    float elapsed = 0;
    while (elapsed < 0.5f) {
      if (!button) co_return;
      elapsed += Time::deltaTime();
      const float t = Mathf::Clamp01(elapsed / 0.5f);
      button->SetLocalScale(growing ? Vector3::Lerp(small, large, t) : Vector3::Lerp(large, small, t));
      co_await NextFrame{};
    }
  }
}

}  // namespace tessivane::panels
