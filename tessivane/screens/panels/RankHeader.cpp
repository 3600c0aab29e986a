/*
 * Draws the header with the player's level progress, rank and a running clock. OnEnable subscribes
 * to the player-data store, and each Changed event leads to Refresh, which does nothing until the
 * store is loaded. Refresh fills the level bar and labels, hands the rank part to UpdateRank and
 * starts the clock routine once. OnDisable undoes the subscription and the clock, so the next
 * enable starts afresh.
 */
#include "tessivane/screens/panels/RankHeader.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tessivane/appearance/Constants.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/TextFormat.h"
#include "tessivane/screens/panels/RankHeaderTexts.h"

namespace tessivane::panels {

namespace {

// Rank header: levels of the stages (stage one 1 to 20, stage two 21 to 40).
constexpr int kRankStageOneFirstLevel = 1;
// The stage limits serve as the bar's bounds, as the clamp for its value and as the target of the
// levels-left text, so all three move together.
constexpr int kRankStageOneLastLevel = 20;
constexpr int kRankStageTwoFirstLevel = 21;
constexpr int kRankStageTwoLastLevel = 40;
// "progress / needed"
constexpr std::string_view kRankProgressFormat = "{} / {}";
constexpr std::string_view kRankLevelsLeftFormat = "{} levels to the next rank";
// The clock shows the time of UTC+8.
constexpr int kRankClockOffsetHours = 8;
constexpr float kRankClockSeconds = 1.0f;
// {0} day of the month, {1} its suffix, {2} the time text, {3:pattern} the date and time itself.
constexpr std::string_view kRankClockFormat = "{0}{1} {3:%B %Y}, {2} (UTC+8)";
// Used for {2}, and for {3} when that carries no pattern of its own.
constexpr std::string_view kRankClockTimePattern = "%H:%M:%S";
constexpr std::string_view kRankSuffixFirst = "st";
constexpr std::string_view kRankSuffixSecond = "nd";
constexpr std::string_view kRankSuffixThird = "rd";
constexpr std::string_view kRankSuffixGeneral = "th";

}  // namespace

using engine::Ref;
namespace chrono = std::chrono;

namespace {

void SetText(const Ref<engine::RichText>& label, std::string_view text) {
  if (label) label->SetText(text);
}

// Only an Image on the same object is affected; a component without one, or a null pointer, is
// passed over.
void StopRaycasts(engine::Component* component) {
  if (component == nullptr) return;
  if (auto* image = component->GetComponent<engine::Image>(); image != nullptr) image->raycastTarget = false;
}

// The bar shows a value; the pointer cannot move it.
void IgnorePointer(engine::Slider& bar, bool withHandle) {
  bar.SetInteractable(false);
  StopRaycasts(&bar);
  StopRaycasts(bar.fillRect.get());
  if (withHandle) StopRaycasts(bar.handleRect.get());
}

void SetBar(const Ref<engine::Slider>& bar, float min, float max, float value) {
  if (!bar) return;
  // The bounds first and in an order that never puts the minimum above the maximum; then the value,
  // clamped to the new bounds.
  if (min > bar->maxValue()) {
    // Going from 1-20 to 21-40, the new minimum 21 lies above the old maximum 20, so the maximum
    // rises to 40 first.
    bar->SetMaxValue(max);
    bar->SetMinValue(min);
  } else {
    // Going back from 21-40 to 1-20, the minimum drops to 1 first and the maximum can then follow
    // to 20.
    bar->SetMinValue(min);
    bar->SetMaxValue(max);
  }
  bar->SetValue(value);
}

void SetIcon(const Ref<engine::Image>& image, const Ref<engine::Sprite>& sprite) {
  if (image) image->SetSprite(sprite.get());
}

// The rank title doubles as the resource name, so changing a title text also changes which sprite
// is looked up.
std::string IconPath(std::string_view title) {
  return std::string(appearance::kBadgeFolder) + "/" + std::string(title);
}

Ref<engine::Sprite> LoadIcon(std::string_view title) {
  return Ref<engine::Sprite>(engine::Resources::Load<engine::Sprite>(IconPath(title)));
}

// Writes the moment as UTC, without the device's time zone; any offset must already be in t.
// strftime returns 0 when the text does not fit the buffer, and the result is then empty.
std::string Strftime(engine::WallClock::TimePoint t, const std::string& pattern) {
  const std::time_t seconds = chrono::system_clock::to_time_t(chrono::time_point_cast<chrono::seconds>(t));
  std::tm parts{};
  gmtime_r(&seconds, &parts);
  char text[128];
  const std::size_t length = std::strftime(text, sizeof text, pattern.c_str(), &parts);
  return std::string(text, length);
}

// Fills "{0}" to "{3}" of the clock's format; "{3:pattern}" writes the moment with its own pattern.
std::string FillClockFormat(std::string_view format, int day, std::string_view suffix, const std::string& timeText,
                            engine::WallClock::TimePoint t) {
  // Copies plain text up to each brace and replaces the field inside. "{3:%B %Y}" splits at its
  // first colon into index "3" and pattern "%B %Y"; a field without a colon is all index.
  std::string out;
  std::size_t at = 0;
  while (at < format.size()) {
    const std::size_t open = format.find('{', at);
    const std::size_t close = open == std::string_view::npos ? open : format.find('}', open);
    // With no further brace, or one that is never closed, the rest is copied as it stands and the
    // loop ends.
    if (close == std::string_view::npos) {
      out.append(format.substr(at));
      break;
    }
    out.append(format.substr(at, open - at));
    const std::string_view field = format.substr(open + 1, close - open - 1);
    const std::size_t colon = field.find(':');
    const std::string_view index = field.substr(0, colon);
    if (index == "0") {
      out += std::to_string(day);
    } else if (index == "1") {
      out.append(suffix);
    } else if (index == "2") {
      out += timeText;
    } else if (index == "3") {
      out += Strftime(t, colon == std::string_view::npos ? std::string(kRankClockTimePattern)
                                                         : std::string(field.substr(colon + 1)));
    } else {
      // An unknown index stays in the text, braces included.
      out.append(format.substr(open, close - open + 1));
    }
    at = close + 1;
  }
  return out;
}

}  // namespace

void RankHeader::OnEnable() {
  // Kept so that OnDisable unsubscribes from this same store, whatever Instance holds by then.
  subscribedStore_ = core::PlayerDataStore::Instance;
  if (!subscribedStore_) return;
  subscribedStore_->Changed.Add(this, &RankHeader::Refresh);
  // A loaded store is drawn at once, without waiting for its next change; otherwise a fetch is
  // started and drawing is left to the Changed event.
  if (subscribedStore_->isLoaded) {
    Refresh();
  } else {
    subscribedStore_->Fetch();
  }
}

void RankHeader::OnDisable() {
  if (subscribedStore_) subscribedStore_->Changed.Remove(this, &RankHeader::Refresh);
  subscribedStore_.reset();
  // The clock loop has no end of its own, so it is stopped here. Clearing the flag lets the next
  // Refresh start it again.
  if (clockRoutine) {
    StopCoroutine(clockRoutine);
    clockRoutine = engine::Coroutine();
  }
  clockRunning = false;
}

void RankHeader::Refresh() {
  const Ref<core::PlayerDataStore>& store = core::PlayerDataStore::Instance;
  if (!store || !store->isLoaded) return;
  if (levelBar) {
    IgnorePointer(*levelBar, true);
    // A target of 0 would give the bar no width, so its maximum is at least 1; the label still
    // shows the raw numbers, such as "0 / 0".
    SetBar(levelBar, 0.0f, static_cast<float>(std::max(1, store->levelProgressTarget)),
           static_cast<float>(store->levelProgress));
  }
  const std::string progress = std::to_string(store->levelProgress);
  const std::string needed = std::to_string(store->levelProgressTarget);
  SetText(levelProgressLabel, core::FillPlaceholders(kRankProgressFormat, {progress, needed}));
  if (badgeRenderer) badgeRenderer->sprite = store->flagA == 1 ? badgeSpriteAlt : badgeSprite;
  if (noticeMarker) noticeMarker->SetActive(store->flagC == 1);
  UpdateRank(*store);
  // Refresh runs on every store change, and the flag keeps it from starting a second clock.
  if (!clockRunning) {
    clockRunning = true;
    clockRoutine = StartCoroutine(ClockRoutine());
  }
}

void RankHeader::UpdateRank(const core::PlayerDataStore& store) {
  // The first icon stands for all five: once it is set, later refreshes skip the loading.
  if (!stageOneIcon) {
    stageOneIcon = LoadIcon(core::kStatusText3);
    stageTwoIconB = LoadIcon(core::kStatusText5);
    stageTwoIconA = LoadIcon(core::kStatusText4);
    finalIconB = LoadIcon(core::kStatusText1);
    finalIconA = LoadIcon(core::kStatusText2);
  }
  if (rankBar) IgnorePointer(*rankBar, false);

  const int level = store.level;
  // At level 18 of 20 the text reads "2 levels to the next rank" and the marker is off; at 20 or
  // above the top text and the marker appear.
  auto showLevelsLeft = [this](int lastLevel, int current) {
    if (current < lastLevel) {
      SetText(levelsLeftLabel, core::FillPlaceholder(kRankLevelsLeftFormat, lastLevel - current));
      if (maxRankMarker) maxRankMarker->SetActive(false);
    } else {
      SetText(levelsLeftLabel, kRankTopText);
      if (maxRankMarker) maxRankMarker->SetActive(true);
    }
  };

  if (store.statusA == 0) {
    SetIcon(rankIcon, stageOneIcon);
    SetText(rankTitleLabel, core::kStatusText3);
    SetIcon(nextRankIcon, stageTwoIconA);
    SetText(nextRankTitleLabel, core::kStatusText4);
    // The bar takes the clamped level and the text the raw one: level 25 in this stage fills the
    // bar at 20 and shows the top text.
    SetBar(rankBar, kRankStageOneFirstLevel, kRankStageOneLastLevel,
           static_cast<float>(std::clamp(level, kRankStageOneFirstLevel, kRankStageOneLastLevel)));
    showLevelsLeft(kRankStageOneLastLevel, level);
  } else if (store.statusA == 1 && store.statusC == 0) {
    // statusB picks between the two stage-two ranks; the next rank shown is the same for both.
    const bool first = store.statusB == 1;
    SetIcon(rankIcon, first ? stageTwoIconA : stageTwoIconB);
    SetText(rankTitleLabel, first ? core::kStatusText4 : core::kStatusText5);
    SetIcon(nextRankIcon, finalIconA);
    SetText(nextRankTitleLabel, core::kStatusText2);
    SetBar(rankBar, kRankStageTwoFirstLevel, kRankStageTwoLastLevel,
           static_cast<float>(std::clamp(level, kRankStageTwoFirstLevel, kRankStageTwoLastLevel)));
    showLevelsLeft(kRankStageTwoLastLevel, level);
  } else if (store.statusA == 1 && store.statusC == 1) {
    // No rank follows this stage, so both icon slots take the same sprite, the next title is
    // emptied and the bar is drawn full on a 0 to 1 range.
    const bool first = store.statusD == 1;
    const Ref<engine::Sprite>& icon = first ? finalIconA : finalIconB;
    SetIcon(rankIcon, icon);
    SetText(rankTitleLabel, first ? core::kStatusText2 : core::kStatusText1);
    SetIcon(nextRankIcon, icon);
    SetText(nextRankTitleLabel, "");
    SetBar(rankBar, 0.0f, 1.0f, 1.0f);
    SetText(levelsLeftLabel, kRankFinalText);
    if (maxRankMarker) maxRankMarker->SetActive(false);
  }
  // Other stage values leave the rank part as it was.
}

engine::Task RankHeader::ClockRoutine() {
  for (;;) {
    // The label is tested on every tick. The offset is added to the moment itself, so 20:30 UTC
    // shows as 04:30 and the date moves on to the next day with it.
    if (clockLabel)
      clockLabel->SetText(FormatClock(engine::WallClock::UtcNow() + chrono::hours(kRankClockOffsetHours)));
    co_await engine::WaitForSeconds(kRankClockSeconds);
  }
}

std::string_view RankHeader::OrdinalSuffix(int day) {
  const int lastTwo = day % 100;
  // The teens come first because their last digit would mislead: 11 takes "th" while 21 takes
  // "st", and 13 takes "th" while 23 takes "rd".
  if (lastTwo == 11 || lastTwo == 12 || lastTwo == 13) return kRankSuffixGeneral;
  switch (day % 10) {
    case 1:
      return kRankSuffixFirst;
    case 2:
      return kRankSuffixSecond;
    case 3:
      return kRankSuffixThird;
    default:
      return kRankSuffixGeneral;
  }
}

// Expects a moment that already carries the clock's offset, as ClockRoutine passes it; the
// "(UTC+8)" in the format is fixed text and shifts nothing.
std::string RankHeader::FormatClock(engine::WallClock::TimePoint t) {
  // Rounds down to the day to get the calendar date, so the day number and its suffix agree with
  // the month and year written from the same t.
  const chrono::year_month_day date(chrono::floor<chrono::days>(t));
  const int day = static_cast<int>(static_cast<unsigned>(date.day()));
  const std::string timeText = Strftime(t, std::string(kRankClockTimePattern));
  return FillClockFormat(kRankClockFormat, day, OrdinalSuffix(day), timeText, t);
}

}  // namespace tessivane::panels
