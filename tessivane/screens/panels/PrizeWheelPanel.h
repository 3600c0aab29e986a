#pragma once
// PrizeWheelPanel: a wheel of equal segments. The spin button posts one request; the server picks the
// winning segment, the extra turns and the prize, and the panel only turns the wheel onto that segment
// and reveals the prize, then refreshes both stores. Six markers show the store's wheel progress.
// The panel reads the store once it has loaded and again after each spin; it does not follow Changed.
//
// Choices where the design is silent:
// - Without a player-data store the panel shows 0 spins, no marker, and the spin button stays off.
// - A reply that cannot be read as a spin reply ends the request with the button still off until the
//   panel opens again (the engine logs the reader's error); a refused or failed spin turns it back on.

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/runtime/Coroutine.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tessivane/core/interface/PanelBase.h"
#include "tessivane/screens/panels/PrizeWheelRecords.h"

namespace tessivane::panels {

inline constexpr float kWheelSpinSeconds = 4.0f;
inline constexpr int kWheelSegmentCount = 10;
inline constexpr int kWheelMinTurns = 7;

// The angle (degrees, not reduced) a spin ends at: at least `minTurns` whole turns beyond `start`,
// stopping where segment `segmentIndex` of `segmentCount` sits.
float WheelSpinTarget(float start, int segmentCount, int segmentIndex, int turns, int minTurns);
// The marker index lit by a wheel progress value, or -1 for none.
int WheelMarkerIndex(int progress);
// The spins label's text.
std::string WheelSpinsText(int spinsLeft);

class PrizeWheelPanel : public core::PanelBase {
 public:
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Transform> wheel;
  float spinDuration = kWheelSpinSeconds;
  int segmentCount = kWheelSegmentCount;
  engine::AnimationCurve spinCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  int minTurns = kWheelMinTurns;
  engine::Ref<engine::Button> spinButton;
  engine::Ref<engine::RichText> spinsLabel;
  std::vector<engine::Ref<engine::GameObject>> markers = std::vector<engine::Ref<engine::GameObject>>(6);
  engine::Ref<engine::GameObject> resultPanel;
  engine::Ref<engine::GameObject> revealEffect;
  engine::Ref<engine::Animator> revealAnimator;
  engine::Ref<engine::Image> firstKindIcon;
  engine::Ref<engine::Image> secondKindIcon;
  engine::Ref<engine::Image> thirdKindIcon;
  engine::Ref<engine::RichText> prizeAmountLabel;
  engine::Ref<engine::GameObject> afterResultObject;
  bool busy = false;
  int spinsLeft = 0;
  engine::Coroutine resultRoutine;

  void Start() override;

  void Refresh();
  void RefreshCount();
  void UpdateMarkers();
  void OnSpinClicked();
  void ShowResult(const SpinReply& reply);

  engine::Task WaitForStoreRoutine();
  engine::Task SpinRequest();
  engine::Task SpinAnimation(SpinReply reply);
  engine::Task ShowResultRoutine(SpinReply reply);

  ENGINE_MESSAGES(PrizeWheelPanel, core::PanelBase, ENGINE_MESSAGE(Refresh), ENGINE_MESSAGE(RefreshCount),
                  ENGINE_MESSAGE(UpdateMarkers), ENGINE_MESSAGE(OnSpinClicked))
};

}  // namespace tessivane::panels
