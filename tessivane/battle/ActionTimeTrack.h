#pragma once
// ActionTimeTrack: orders the battle's turns by speed. Each unit's icon moves along the bar at a pace
// proportional to its speed; the furthest icon past the full value is ready: the track stops, keeps
// that key pending and raises OnReady. AfterTurn sends the icon back and lets the track run again.
//
// Edge cases:
// - Keys compare ordinally, prefixes too; an empty pending key counts as none.
// - AfterTurn with a key that is not on the track still ends a pending turn (with a warning): the
//   battle would otherwise wait for ever on a turn nobody can end.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tessivane/battle/BattleRecords.h"

namespace tessivane::battle {

struct TrackIcon {
  std::string key;
  engine::Ref<engine::RectTransform> rect;
  engine::Ref<engine::Image> image;
  bool active = false;
  int speed = 1;
  float progress = 0.0f;

  bool usable() const { return static_cast<bool>(rect); }
};

class ActionTimeTrack : public engine::MonoBehaviour {
 public:
  float barWidth = 1100.0f;
  float fullValue = 200.0f;
  float speedRate = 5.0f;
  bool resetOnTurn = true;
  engine::Ref<engine::RectTransform> playerIcon;
  engine::Ref<engine::RectTransform> enemyIcon0, enemyIcon1, enemyIcon2;
  engine::Ref<engine::RectTransform> allyIcon0, allyIcon1;
  engine::Color activeColour = engine::Color::white();
  engine::Color inactiveColour{0.3f, 0.3f, 0.3f, 0.5f};
  engine::Event<const std::string&> OnReady;
  // In insertion order, which is the tie order.
  std::vector<TrackIcon> icons;
  bool running = false;
  std::string pendingKey;

  void Rebuild(int playerSpeed, const std::vector<EnemyUnitData>* enemies);
  void ShowAllies(const std::vector<AllyUnitData>* allies);
  void AfterTurn(std::string_view key);
  void Resume();
  void Pause() { running = false; }
  void HideIcon(std::string_view key);
  void HideAllyIcon(int index);
  void HidePlayerIcon();
  void SetIconSprite(std::string_view key, engine::Sprite* sprite);
  void ApplyStateList(const std::vector<TrackStateEntry>* entries);
  static std::string KeyFor(std::string_view id, std::string_view side);
  void Update() override;

  bool HasPendingKey() const { return !pendingKey.empty(); }
  TrackIcon* Find(std::string_view key);
  const TrackIcon* Find(std::string_view key) const;

 private:
  TrackIcon MakeIcon(std::string_view key, engine::RectTransform* rect, bool active, int speed) const;
  void Place(TrackIcon& icon) const;
  void Colour(TrackIcon& icon) const;
};

}  // namespace tessivane::battle
