/*
 * Runs the turn race on a list of icons looked up by key. Rebuild fills the list and leaves the
 * track stopped; ShowAllies then switches on the ally icons, and Resume starts the movement.
 * Update advances the icons until one is full, stores its key in `pendingKey` and stops; AfterTurn
 * clears that key and starts the track again. ApplyStateList instead overwrites progress and
 * active state from a list of entries. Key lookups made before Rebuild find nothing.
 */
#include "tessivane/battle/ActionTimeTrack.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/Time.h"
#include "tessivane/battle/RecordReading.h"
#include "tessivane/battle/ScreenConstants.h"
#include "tessivane/core/TextFormat.h"

namespace tessivane::battle {

namespace {

std::string AllyKey(int index) { return std::string(kAllyKeyPrefix) + std::to_string(index); }

const char* Flag(bool value) { return value ? "true" : "false"; }

}  // namespace

// The pointer leads into `icons`, so it is valid only until the next Rebuild; keep the key rather
// than the pointer.
TrackIcon* ActionTimeTrack::Find(std::string_view key) {
  for (TrackIcon& icon : icons)
    if (icon.key == key) return &icon;
  return nullptr;
}

const TrackIcon* ActionTimeTrack::Find(std::string_view key) const {
  for (const TrackIcon& icon : icons)
    if (icon.key == key) return &icon;
  return nullptr;
}

// `rect` must not be null; Rebuild checks each one before calling.
TrackIcon ActionTimeTrack::MakeIcon(std::string_view key, engine::RectTransform* rect, bool active,
                                    int speed) const {
  // Anchored to the bar's left edge, so x is the distance along the bar.
  rect->SetAnchorMin({0.0f, rect->anchorMin().y});
  rect->SetAnchorMax({0.0f, rect->anchorMax().y});
  rect->SetAnchoredPosition({0.0f, rect->anchoredPosition().y});
  TrackIcon icon;
  icon.key = std::string(key);
  icon.rect = rect;
  icon.image = rect->gameObject()->GetComponent<engine::Image>();
  icon.active = active;
  // A speed of 0 or less counts as 1, so that an active icon still moves and gets its turn.
  icon.speed = std::max(1, speed);
  return icon;
}

// A null `enemies` leaves all enemy slots inactive and hidden. The order of the pushes here
// (player, enemy slots, allies) settles ties in Update.
void ActionTimeTrack::Rebuild(int playerSpeed, const std::vector<EnemyUnitData>* enemies) {
  icons.clear();
  pendingKey.clear();
  if (playerIcon) icons.push_back(MakeIcon(kPlayerKey, playerIcon.get(), true, playerSpeed));

  const std::array<std::string_view, 3> slotKeys = {kEnemySlotKey0, kEnemySlotKey1, kEnemySlotKey2};
  const std::array<engine::RectTransform*, 3> slotIcons = {enemyIcon0.get(), enemyIcon1.get(), enemyIcon2.get()};
  std::array<bool, 3> present{};
  std::array<int, 3> speeds = {1, 1, 1};
  if (enemies != nullptr)
    for (const EnemyUnitData& enemy : *enemies)
      for (std::size_t slot = 0; slot < slotKeys.size(); ++slot)
        if (enemy.slotKey == slotKeys[slot]) {
          // An enemy whose key matches no slot is ignored; if two share a slot, the later one's
          // speed counts.
          present[slot] = true;
          speeds[slot] = std::max(1, SpeedOf(enemy));
        }
  for (std::size_t slot = 0; slot < slotKeys.size(); ++slot) {
    if (slotIcons[slot] == nullptr) continue;
    icons.push_back(MakeIcon(slotKeys[slot], slotIcons[slot], present[slot], speeds[slot]));
    slotIcons[slot]->gameObject()->SetActive(present[slot]);
  }
  const std::array<engine::RectTransform*, 2> allyIcons = {allyIcon0.get(), allyIcon1.get()};
  for (std::size_t i = 0; i < allyIcons.size(); ++i) {
    if (allyIcons[i] == nullptr) continue;
    // Ally icons are listed although inactive, because ShowAllies finds them by key and only
    // switches them on.
    icons.push_back(MakeIcon(AllyKey(static_cast<int>(i)), allyIcons[i], false, 1));
    allyIcons[i]->gameObject()->SetActive(false);
  }
  for (TrackIcon& icon : icons) {
    icon.progress = 0.0f;
    Place(icon);
    Colour(icon);
  }
  running = false;
  engine::Debug::LogDebug(
      core::FillPlaceholders(kTrackRebuildFormat,
                             {Flag(present[0]), Flag(present[1]), Flag(present[2]), std::to_string(playerSpeed)}));
}

// Needs a Rebuild first, which creates the ally entries. Only indexes 0 and 1 have one, so a third
// ally finds no icon and is skipped.
void ActionTimeTrack::ShowAllies(const std::vector<AllyUnitData>* allies) {
  if (allies == nullptr) return;
  for (std::size_t i = 0; i < allies->size(); ++i) {
    const engine::Ref<engine::RectTransform>& rect = i == 0 ? allyIcon0 : allyIcon1;
    TrackIcon* icon = Find(AllyKey(static_cast<int>(i)));
    if (!rect || icon == nullptr) continue;
    icon->active = true;
    icon->speed = std::max(1, SpeedOf((*allies)[i]));
    rect->gameObject()->SetActive(true);
    Colour(*icon);
  }
}

void ActionTimeTrack::Update() {
  // Resume also refuses to start while a key is pending, so a turn in progress holds the track.
  if (!running || HasPendingKey()) return;
  const float step = speedRate * engine::Time::deltaTime();
  for (TrackIcon& icon : icons) {
    if (!icon.usable() || !icon.active) continue;
    // With the default rate of 5, a unit of speed 10 gains 50 a second and fills the default 200
    // in 4 seconds.
    icon.progress += static_cast<float>(icon.speed) * step;
    Place(icon);
  }
  // All icons have moved before the winner is chosen, so list order gives no head start. The
  // strict comparison keeps the earlier icon on equal progress: at 204, 210 and 210 the second one
  // wins.
  TrackIcon* best = nullptr;
  float bestProgress = -1.0f;
  for (TrackIcon& icon : icons)
    if (icon.usable() && icon.active && icon.progress >= fullValue && icon.progress > bestProgress) {
      best = &icon;
      bestProgress = icon.progress;
    }
  if (best == nullptr) return;
  pendingKey = best->key;
  running = false;
  best->rect->SetAnchoredPosition({barWidth, best->rect->anchoredPosition().y});
  // The state is settled and the key copied before the event, because a handler may call AfterTurn
  // at once, which empties `pendingKey` and sets `running` again.
  const std::string key = pendingKey;
  OnReady.Invoke(key);
}

void ActionTimeTrack::AfterTurn(std::string_view key) {
  if (key.empty()) return;
  TrackIcon* icon = Find(key);
  if (icon == nullptr) {
    if (HasPendingKey()) {
      engine::Debug::LogWarning(std::string(kTrackUnknownTurnWarning) + std::string(key));
      pendingKey.clear();
      running = true;
    }
    return;
  }
  // Without `resetOnTurn` the surplus carries over: 230 of 200 restarts at 30, so a fast unit
  // keeps its lead.
  icon->progress = resetOnTurn ? 0.0f : std::max(0.0f, icon->progress - fullValue);
  if (icon->usable()) Place(*icon);
  pendingKey.clear();
  running = true;
}

void ActionTimeTrack::Resume() {
  if (!HasPendingKey()) running = true;
}

// The entry stays in the list, so AfterTurn still finds the key of a unit hidden during its own
// turn.
void ActionTimeTrack::HideIcon(std::string_view key) {
  TrackIcon* icon = Find(key);
  if (icon == nullptr) return;
  icon->active = false;
  if (icon->rect) icon->rect->gameObject()->SetActive(false);
}

void ActionTimeTrack::HideAllyIcon(int index) { HideIcon(AllyKey(index)); }

void ActionTimeTrack::HidePlayerIcon() { HideIcon(kPlayerKey); }

void ActionTimeTrack::SetIconSprite(std::string_view key, engine::Sprite* sprite) {
  TrackIcon* icon = Find(key);
  if (!engine::IsAlive(sprite) || icon == nullptr || !icon->image) return;
  icon->image->SetSprite(sprite);
  icon->image->preserveAspect = true;
}

void ActionTimeTrack::ApplyStateList(const std::vector<TrackStateEntry>* entries) {
  if (entries == nullptr) return;
  for (const TrackStateEntry& entry : *entries) {
    TrackIcon* icon = Find(KeyFor(entry.id, entry.side));
    if (icon == nullptr) continue;
    icon->active = entry.active;
    // An entry of 50 percent becomes a progress of 100 at the default full value; values outside 0
    // to 100 are clamped.
    icon->progress = engine::Mathf::Clamp01(entry.percent / 100.0f) * fullValue;
    if (icon->rect) icon->rect->gameObject()->SetActive(entry.active);
    if (icon->usable()) Place(*icon);
    Colour(*icon);
  }
}

// Maps an entry's id and side to a track key. The player's side ignores the id, the ally side uses
// it unchanged, and whatever is not recognised falls back to the first enemy slot.
std::string ActionTimeTrack::KeyFor(std::string_view id, std::string_view side) {
  if (side == kPlayerKey) return std::string(kPlayerKey);
  if (side == protocol::kAllySide) return std::string(id);
  if (id.empty()) return std::string(kEnemySlotKey0);
  if (id.starts_with(kAllyKeyPrefix)) return std::string(id);
  if (id.starts_with(kEnemyIdPrefix)) {
    const std::string_view rest = id.substr(kEnemyIdPrefix.size());
    int n = 0;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    // The whole rest must be a number: after the prefix, "2" gives the third slot, while "2x"
    // falls through to the first.
    if (!rest.empty() && error == std::errc() && end == rest.data() + rest.size()) {
      if (n == 1) return std::string(kEnemySlotKey1);
      if (n == 2) return std::string(kEnemySlotKey2);
    }
  }
  return std::string(kEnemySlotKey0);
}

void ActionTimeTrack::Place(TrackIcon& icon) const {
  if (!icon.rect) return;
  // A progress of 50 of 200 is 25 percent, or 275 on a bar of 1100. A full value of 0 puts the
  // icon at the start instead of dividing by zero.
  float percent = fullValue > 0.0f ? icon.progress / fullValue * 100.0f : 0.0f;
  percent = engine::Mathf::Clamp(percent, 0.0f, 100.0f);
  icon.rect->SetAnchoredPosition({percent / 100.0f * barWidth, icon.rect->anchoredPosition().y});
}

void ActionTimeTrack::Colour(TrackIcon& icon) const {
  if (icon.image) icon.image->SetColor(icon.active ? activeColour : inactiveColour);
}

}  // namespace tessivane::battle
