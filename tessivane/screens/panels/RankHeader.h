#pragma once
// RankHeader: the header strip of the menu scenes: the player's level progress, a badge, a notice
// marker, the rank in the three-stage progression with the next rank and the levels left, and a clock
// of the fixed time zone UTC+8 that moves on every second. It follows PlayerDataStore.Changed while
// enabled; the clock starts with the first refresh after enabling and stops on disable.

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Coroutine.h"
#include "engine/runtime/WallClock.h"
#include "engine/text/RichText.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tessivane/core/data/PlayerDataStore.h"

namespace tessivane::panels {

class RankHeader : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Slider> levelBar;
  engine::Ref<engine::RichText> levelProgressLabel;
  engine::Ref<engine::SpriteRenderer> badgeRenderer;
  engine::Ref<engine::Sprite> badgeSprite;
  engine::Ref<engine::Sprite> badgeSpriteAlt;
  engine::Ref<engine::RichText> clockLabel;
  engine::Ref<engine::GameObject> noticeMarker;
  engine::Ref<engine::Slider> rankBar;
  engine::Ref<engine::GameObject> maxRankMarker;
  engine::Ref<engine::Image> rankIcon;
  engine::Ref<engine::Image> nextRankIcon;
  engine::Ref<engine::RichText> rankTitleLabel;
  engine::Ref<engine::RichText> nextRankTitleLabel;
  engine::Ref<engine::RichText> levelsLeftLabel;
  engine::Ref<engine::Sprite> stageOneIcon;
  engine::Ref<engine::Sprite> stageTwoIconB;
  engine::Ref<engine::Sprite> stageTwoIconA;
  engine::Ref<engine::Sprite> finalIconB;
  engine::Ref<engine::Sprite> finalIconA;
  engine::Coroutine clockRoutine;
  bool clockRunning = false;

  void OnEnable() override;
  void OnDisable() override;

  void Refresh();
  void UpdateRank(const core::PlayerDataStore& store);
  engine::Task ClockRoutine();
  // The clock's text for a moment already in the header's time zone.
  static std::string FormatClock(engine::WallClock::TimePoint t);
  // The suffix after a day of the month ("1st", "12th", "22nd").
  static std::string_view OrdinalSuffix(int day);

  ENGINE_MESSAGES(RankHeader, engine::MonoBehaviour, ENGINE_MESSAGE(Refresh))

 private:
  engine::Ref<core::PlayerDataStore> subscribedStore_;
};

}  // namespace tessivane::panels
