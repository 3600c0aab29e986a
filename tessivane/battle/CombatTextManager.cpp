/*
 * Lends out combat texts from a pool and works out where over the battlefield they appear. Each
 * display call takes a text through Spawn, which places and activates it, and then starts the
 * matching CombatText method. When the flight ends, the text calls Release, which resets and hides
 * it and puts it back in the pool or destroys it. The two anchor lookups are static and depend on
 * neither the pool nor the instance.
 */
#include "tessivane/battle/CombatTextManager.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "engine/platform/Debug.h"
#include "tessivane/battle/ScreenConstants.h"
#include "tessivane/core/Singleton.h"

namespace tessivane::battle {

namespace {

// The whole of `text` as a decimal integer.
std::optional<int> ReadInt(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  // The number must fill the whole text: "12" gives 12, while "12a", an empty text and a value too
  // large for int give none. A minus sign is accepted, so callers check the range themselves.
  if (text.empty() || error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

void CombatTextManager::Awake() {
  // A manager that does not win the claim stops here and builds no pool.
  if (!core::ClaimSingleton(this, Instance, core::Lifetime::Scene)) return;
  pool.clear();
  activeTexts.clear();
  for (int i = 0; i < initialPoolSize; ++i)
    if (CombatText* text = CreateText()) pool.emplace_back(text);
}

void CombatTextManager::OnDestroy() {
  // Only the registered manager clears Instance, so destroying a duplicate leaves the real one
  // reachable.
  if (Instance.get() == this) Instance = nullptr;
}

CombatText* CombatTextManager::CreateText() {
  if (!textPrefab) {
    engine::Debug::LogError(kNoTextPrefabError);
    return nullptr;
  }
  auto* text = engine::Instantiate<CombatText>(textPrefab);
  if (text == nullptr) return nullptr;
  // New texts start hidden; Spawn is what activates them.
  text->gameObject()->SetActive(false);
  return text;
}

CombatText* CombatTextManager::Spawn(engine::Vector3 position) {
  CombatText* text = nullptr;
  // Entries whose reference yields null are dropped on the way, until a usable text is found or
  // the pool is empty.
  while (!pool.empty() && text == nullptr) {
    text = pool.front().get();
    pool.pop_front();
  }
  // An empty pool does not limit the display: a further text is created, whatever the number
  // already active.
  if (text == nullptr) text = CreateText();
  if (text == nullptr) return nullptr;
  text->gameObject()->SetActive(true);
  // The position must be set before a Show method runs, because FloatRoutine takes it as the
  // origin of the rise.
  text->transform()->SetPosition(position);
  activeTexts.emplace_back(text);
  return text;
}

void CombatTextManager::Release(CombatText* text) {
  if (!engine::IsAlive(text)) return;
  // Stopping the routine first keeps a text released early from finishing its flight and releasing
  // itself a second time.
  text->StopAndReset();
  text->gameObject()->SetActive(false);
  std::erase_if(activeTexts, [text](const engine::Ref<CombatText>& t) { return t == text; });
  // The cap counts waiting texts only. With the default 30, a text that comes back while 30 wait
  // is destroyed, and one that finds 29 is kept.
  if (static_cast<int>(pool.size()) >= maxPoolSize) {
    engine::Object::Destroy(text->gameObject());
  } else {
    pool.emplace_back(text);
  }
}

void CombatTextManager::ReleaseAll() {
  // Works on a copy, because Release erases from activeTexts and would upset a loop over it.
  const std::vector<engine::Ref<CombatText>> texts = activeTexts;
  for (const engine::Ref<CombatText>& text : texts) Release(text.get());
  // Also drops references to texts no longer alive, which Release returns from before it erases
  // anything.
  activeTexts.clear();
}

void CombatTextManager::ShowDamage(engine::Vector3 position, int amount, bool critical) {
  // Without a text nothing is shown; the other display calls handle a null from Spawn the same
  // way.
  if (CombatText* t = Spawn(position)) critical ? t->ShowCriticalDamage(amount) : t->ShowDamage(amount);
}
void CombatTextManager::ShowMiss(engine::Vector3 position) {
  if (CombatText* t = Spawn(position)) t->ShowMiss();
}
void CombatTextManager::ShowAmountA(engine::Vector3 position, int amount) {
  if (CombatText* t = Spawn(position)) t->ShowAmountA(amount);
}
void CombatTextManager::ShowAmountB(engine::Vector3 position, int amount) {
  if (CombatText* t = Spawn(position)) t->ShowAmountB(amount);
}
void CombatTextManager::ShowKindAmount(engine::Vector3 position, std::string_view kind, int amount) {
  if (CombatText* t = Spawn(position)) t->ShowKindAmount(kind, amount);
}
void CombatTextManager::ShowEnergy(engine::Vector3 position, int amount) {
  if (CombatText* t = Spawn(position)) t->ShowEnergy(amount);
}
void CombatTextManager::ShowHeal(engine::Vector3 position, int amount) {
  if (CombatText* t = Spawn(position)) t->ShowHeal(amount);
}
void CombatTextManager::ShowCountOrWord(engine::Vector3 position, int count) {
  if (CombatText* t = Spawn(position)) t->ShowCountOrWord(count);
}
void CombatTextManager::ShowKindAmountExtra(engine::Vector3 position, std::string_view kind, int amount,
                                            int extra) {
  if (CombatText* t = Spawn(position)) t->ShowKindAmountExtra(kind, amount, extra);
}
void CombatTextManager::ShowKindAmountExtraAlt(engine::Vector3 position, std::string_view kind, int amount,
                                               int extra) {
  if (CombatText* t = Spawn(position)) t->ShowKindAmountExtraAlt(kind, amount, extra);
}
void CombatTextManager::ShowKindCount(engine::Vector3 position, std::string_view kind, int count) {
  if (CombatText* t = Spawn(position)) t->ShowKindCount(kind, count);
}
void CombatTextManager::ShowKindCountAlt(engine::Vector3 position, std::string_view kind, int count) {
  if (CombatText* t = Spawn(position)) t->ShowKindCountAlt(kind, count);
}
void CombatTextManager::ShowWord(engine::Vector3 position, std::string_view word) {
  if (CombatText* t = Spawn(position)) t->ShowWord(word);
}
void CombatTextManager::ShowHealAlt(engine::Vector3 position, int amount) {
  if (CombatText* t = Spawn(position)) t->ShowHealAlt(amount);
}

engine::Vector3 CombatTextManager::GetAnchor(std::string_view slotKey) {
  if (slotKey == kPlayerKey) return playerAnchor;
  if (slotKey == kAllyKey0) return allyAnchor0;
  if (slotKey == kAllyKey1) return allyAnchor1;
  if (slotKey == kEnemySlotKey1) return enemyAnchor1;
  if (slotKey == kEnemySlotKey2) return enemyAnchor2;
  // An unknown key falls back to the first enemy anchor too.
  return enemyAnchor0;
}

engine::Vector3 CombatTextManager::GetTargetAnchor(std::string_view targetKey,
                                                   const std::vector<EnemyUnitData>* enemies) {
  if (targetKey == kPlayerKey) return playerAnchor;
  if (targetKey.starts_with(kAllyKeyPrefix)) {
    // Number 0 picks the first ally anchor and any other number the second. A suffix that is not a
    // number falls through to the final default.
    if (std::optional<int> n = ReadInt(targetKey.substr(kAllyKeyPrefix.size())))
      return *n == 0 ? allyAnchor0 : allyAnchor1;
  }
  if (targetKey.starts_with(kEnemyIdPrefix) && enemies != nullptr) {
    std::optional<int> n = ReadInt(targetKey.substr(kEnemyIdPrefix.size()));
    // The number is an index into enemies, and the slotKey found there decides the anchor, not the
    // index itself. With two enemies, index 1 reads the second record, while index 2 is out of
    // range and ends at enemyAnchor0.
    if (n && *n >= 0 && *n < static_cast<int>(enemies->size())) {
      const std::string& slot = (*enemies)[static_cast<std::size_t>(*n)].slotKey;
      if (slot == kEnemySlotKey1) return enemyAnchor1;
      if (slot == kEnemySlotKey2) return enemyAnchor2;
      return enemyAnchor0;
    }
  }
  return enemyAnchor0;
}

}  // namespace tessivane::battle
