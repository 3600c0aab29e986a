/*
 * Runs the prize wheel from click to reveal. Start waits for the player-data store and then shows
 * the spin count and the progress marker. A click starts SpinRequest, which awaits the server's
 * reply, turns the wheel to the given segment, starts the reveal as a separate routine and
 * refreshes both stores. The busy flag covers that sequence up to the final Refresh, while the
 * reveal may run on beyond it.
 */
#include "tessivane/screens/panels/PrizeWheelPanel.h"

#include <algorithm>
#include <utility>

#include "engine/math/ColorUtility.h"
#include "engine/math/Mathf.h"
#include "engine/platform/TextTools.h"
#include "engine/runtime/Time.h"
#include "tessivane/core/data/DataStore2.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/screens/panels/PrizeWheelTexts.h"

namespace tessivane::panels {

using namespace engine;

namespace {

// The effect runs first and the hold follows, so the result panel stays up for about 0.4 + 3.0 =
// 3.4 seconds.
constexpr float kWheelRevealEffectSeconds = 0.4f;
constexpr float kWheelRevealHoldSeconds = 3.0f;
// "{0}" is the number of spins left.
constexpr std::string_view kWheelSpinsFormat = "Spins left: {0}";

// For components: it switches the whole GameObject they sit on. A Ref<GameObject> picks the plain
// overload below, which C++ prefers to an equally good template.
template <class C>
void SetShown(const Ref<C>& component, bool shown) {
  if (component) component->gameObject()->SetActive(shown);
}

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// A kind outside the three is shown in white.
Color PrizeColour(const std::string& kind) {
  std::string_view text;
  if (kind == protocol::kWheelSecondPrizeKind) {
    text = kWheelSecondPrizeColour;
  } else if (kind == protocol::kWheelFirstPrizeKind) {
    text = kWheelFirstPrizeColour;
  } else if (kind == protocol::kWheelThirdPrizeKind) {
    text = kWheelThirdPrizeColour;
  } else {
    return Color(1, 1, 1, 1);
  }
  Color colour(1, 1, 1, 1);
  ColorUtility::TryParseHtmlString(text, colour);
  return colour;
}

}  // namespace

// With start 90, ten segments, index 2, turns 3 and minTurns 7, a segment is 36 degrees and d is
// 72 - 90 = -18, raised to 342. The result is 7 * 360 + 342 + 90 = 2952, which is eight full turns
// plus 72.
float WheelSpinTarget(float start, int segmentCount, int segmentIndex, int turns, int minTurns) {
  const float segmentAngle = 360.0f / static_cast<float>(segmentCount);
  // The distance from the start to the segment. The loop makes it non-negative, so the wheel only
  // moves forward and never falls short of the whole turns.
  float d = segmentAngle * static_cast<float>(segmentIndex) - start;
  while (d < 0) d += 360.0f;
  return static_cast<float>(std::max(minTurns, turns)) * 360.0f + d + start;
}

// Counts down from the six slots: progress 1 gives 5, progress 6 gives 0, and anything higher
// stays at 0.
int WheelMarkerIndex(int progress) {
  if (progress < 1) return -1;
  return std::max(0, kWheelMarkerSlots - progress);
}

std::string WheelSpinsText(int spinsLeft) { return FillIndexed(kWheelSpinsFormat, {std::to_string(spinsLeft)}); }

void PrizeWheelPanel::Start() {
  if (closeButton) closeButton->onClick.AddListener(this, [this] { Close(); });
  if (spinButton) spinButton->onClick.AddListener(this, &PrizeWheelPanel::OnSpinClicked);
  SetShown(resultPanel, false);
  SetShown(revealEffect, false);
  StartCoroutine(WaitForStoreRoutine());
}

// Polls once per frame, first for the store to exist and then for its data. The second loop tests
// Instance again because the store may go away between frames; Refresh then shows zero spins.
Task PrizeWheelPanel::WaitForStoreRoutine() {
  while (!core::PlayerDataStore::Instance) co_await NextFrame{};
  while (core::PlayerDataStore::Instance && !core::PlayerDataStore::Instance->isLoaded) co_await NextFrame{};
  Refresh();
}

void PrizeWheelPanel::Refresh() {
  RefreshCount();
  UpdateMarkers();
}

void PrizeWheelPanel::RefreshCount() {
  const auto& store = core::PlayerDataStore::Instance;
  spinsLeft = store ? store->numberE : 0;
  if (spinsLabel) spinsLabel->SetText(WheelSpinsText(spinsLeft));
  if (spinButton) spinButton->SetInteractable(spinsLeft > 0);
}

void PrizeWheelPanel::UpdateMarkers() {
  const auto& store = core::PlayerDataStore::Instance;
  // All markers go off first, so at most one is lit afterwards.
  for (const Ref<GameObject>& marker : markers) SetShown(marker, false);
  const int index = WheelMarkerIndex(store ? store->stageNumber : 0);
  // The sign is tested before the cast, since -1 as a size_t would be a huge number.
  if (index >= 0 && static_cast<std::size_t>(index) < markers.size()) SetShown(markers[index], true);
}

void PrizeWheelPanel::OnSpinClicked() {
  // RefreshCount sets the button by the count alone, so busy is what stops a second spin if a
  // refresh enables the button midway.
  if (busy || spinsLeft <= 0) return;
  StartCoroutine(SpinRequest());
}

void PrizeWheelPanel::ShowResult(const SpinReply& reply) {
  // SpinRequest does not await the reveal, so a new spin can finish while the last result is still
  // showing; the old routine must not hide the new panel.
  if (resultRoutine) StopCoroutine(resultRoutine);
  resultRoutine = StartCoroutine(ShowResultRoutine(reply));
}

Task PrizeWheelPanel::SpinRequest() {
  busy = true;
  if (spinButton) spinButton->SetInteractable(false);

  core::RequestPolicy policy = core::QuietPolicy("Prize wheel spin");
  policy.overlay = core::OverlayUse::None;
  policy.checkReply = false;
  policy.reader = core::ReplyReader::Convert;  // unguarded: an unreadable reply ends here, the button stays off
  policy.logAddress = false;
  policy.logReply = false;
  core::ServerRequest<SpinReply> request(protocol::kWheelSpinPath, policy);
  Task send = request.Send();
  co_await std::move(send);

  if (request.outcome() != core::RequestOutcome::Succeeded || !request.reply || !request.reply->success) {
    busy = false;
    if (spinButton) spinButton->SetInteractable(true);
    co_return;
  }
  const SpinReply reply = *request.reply;
  Task spin = SpinAnimation(reply);
  co_await std::move(spin);
  ShowResult(reply);

  // Shows the server's count at once, floored at 0; Refresh replaces it with the store's number
  // after both stores have been updated.
  spinsLeft = std::max(0, reply.spinsLeft);
  if (spinsLabel) spinsLabel->SetText(WheelSpinsText(spinsLeft));

  if (core::PlayerDataStore::Instance) {
    Task refresh = core::PlayerDataStore::Instance->RefreshRoutine();
    co_await std::move(refresh);
  }
  if (core::DataStore2::Instance) {
    Task refresh = core::DataStore2::Instance->RefreshRoutine();
    co_await std::move(refresh);
  }
  Refresh();
  busy = false;
  if (spinButton) spinButton->SetInteractable(spinsLeft > 0);
}

Task PrizeWheelPanel::SpinAnimation(SpinReply reply) {
  if (!wheel) co_return;
  const float start = wheel->localEulerAngles().z;
  const float target = WheelSpinTarget(start, segmentCount, reply.segmentIndex, reply.turns, minTurns);
  float t = 0;
  while (t < 1) {
    // t is the share of the duration that has passed: at the default 4 seconds, a frame of 0.02
    // seconds adds 0.005.
    t += Time::deltaTime() / spinDuration;
    // Clamped on both sides, so a curve that overshoots cannot carry the wheel past the target.
    const float p = Mathf::Clamp01(spinCurve.Evaluate(Mathf::Clamp01(t)));
    // Tested again in each pass because the wheel may have gone while the routine waited for a
    // frame.
    if (!wheel) co_return;
    wheel->SetLocalEulerAngles({0, 0, start + (target - start) * p});
    co_await NextFrame{};
  }
  // Lands exactly on the target, even with a curve that does not end at 1.
  if (wheel) wheel->SetLocalEulerAngles({0, 0, target});
}

// Takes the reply by value because the reveal can outlast SpinRequest, whose local copy was passed
// in.
Task PrizeWheelPanel::ShowResultRoutine(SpinReply reply) {
  SetShown(afterResultObject, false);
  SetShown(resultPanel, false);
  SetShown(firstKindIcon, reply.prizeKind == protocol::kWheelFirstPrizeKind);
  SetShown(secondKindIcon, reply.prizeKind == protocol::kWheelSecondPrizeKind);
  SetShown(thirdKindIcon, reply.prizeKind == protocol::kWheelThirdPrizeKind);
  // For a ticket prize with extra.second 3 the label reads "3", whatever prizeAmount holds.
  const int amount = reply.prizeKind == protocol::kWheelThirdPrizeKind ? reply.extra.second : reply.prizeAmount;
  if (prizeAmountLabel) {
    prizeAmountLabel->SetText(std::to_string(amount));
    prizeAmountLabel->SetColor(PrizeColour(reply.prizeKind));
  }
  SetShown(resultPanel, true);
  SetShown(revealEffect, true);
  if (revealAnimator) {
    revealAnimator->Rebind();
    revealAnimator->Update(0);
  }
  co_await WaitForSeconds(kWheelRevealEffectSeconds);
  SetShown(revealEffect, false);
  SetShown(prizeAmountLabel, true);
  co_await WaitForSeconds(kWheelRevealHoldSeconds);
  SetShown(resultPanel, false);
  SetShown(afterResultObject, true);
  // Clears the handle so that the next ShowResult finds no routine to stop.
  resultRoutine = {};
}

}  // namespace tessivane::panels
