/*
 * Checks the floating battle texts and the manager that pools them. The fixture wakes one manager
 * whose prefab is built in code; a Show call on it takes a text from the pool, writes it and lists
 * it in activeTexts, and the end of its play or ReleaseAll takes it off that list again. Other
 * tests call a spawned text's own operations to check wording, colour and motion. The anchor test
 * needs no scene, because it calls static look-ups from unit keys to field positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"
#include "tessivane/battle/CombatTextManager.h"
#include "tessivane/battle/Protocol.h"
#include "tests/game/battle/FrameStep.h"
#include "tests/support/PlayerFixture.h"

using namespace engine;
using namespace tessivane::battle;

namespace {

constexpr const char* kTextPrefab = "Test/CombatText";

GameObject* BuildText(Transform* parent) {
  GameObject* go = GameObject::Create("CombatText", parent);
  go->AddComponent<RectTransform>();
  auto* text = go->AddComponent<CombatText>();
  text->label = go->AddComponent<WorldRichText>();
  text->canvasGroup = go->AddComponent<CanvasGroup>();
  return go;
}

// A manager with the pool of a fresh battle scene; frames of 0.25 s.
class CombatTextTest : public battle_testing::WithFrameStep<testing_support::PlayerTest, 250> {
 protected:
  // The object is switched off while the manager is added, so that waking waits until textPrefab
  // is set. The last SetActive wakes it, and waking fills the pool from that prefab.
  void SetUp() override {
    WithFrameStep::SetUp();
    Prefab::Register(kTextPrefab, BuildText);
    GameObject* go = GameObject::Create("CombatTexts");
    go->SetActive(false);
    manager = go->AddComponent<CombatTextManager>();
    manager->textPrefab = Prefab(kTextPrefab);
    go->SetActive(true);
  }
  // Reads the newest entry of activeTexts, so call it right after the Show whose text is wanted
  // and not on an empty list.
  CombatText* Last() const { return manager->activeTexts.back().get(); }
  std::string TextOf(CombatText* t) const { return std::string(t->label->text()); }

  CombatTextManager* manager = nullptr;
};

TEST_F(CombatTextTest, WakingFillsThePoolAndReleasingKeepsAtMostThirty) {
  EXPECT_EQ(CombatTextManager::Instance.get(), manager);
  EXPECT_EQ(manager->pool.size(), 10u);
  std::vector<Ref<CombatText>> texts;
  // The first 10 spawns empty the pool and the other 30 are built anew. Releasing all 40 fills the
  // pool to its limit of 30, which leaves 10 to destroy.
  for (int i = 0; i < 40; ++i) texts.emplace_back(manager->Spawn({0, 0, 0}));
  EXPECT_TRUE(manager->pool.empty());
  EXPECT_EQ(manager->activeTexts.size(), 40u);
  manager->ReleaseAll();
  player->Frame();
  EXPECT_EQ(manager->pool.size(), 30u);
  EXPECT_TRUE(manager->activeTexts.empty());
  // A Ref to a destroyed object tests false, so the surplus can be counted once the frame above
  // has carried out the destruction.
  int destroyed = 0;
  for (const Ref<CombatText>& t : texts) destroyed += t ? 0 : 1;
  EXPECT_EQ(destroyed, 10);
}

TEST_F(CombatTextTest, ASecondManagerGoesAndTheFirstStays) {
  Ref<GameObject> second = GameObject::Create("Second");
  second->AddComponent<CombatTextManager>();
  player->Frame();
  EXPECT_FALSE(second);
  EXPECT_EQ(CombatTextManager::Instance.get(), manager);
}

TEST_F(CombatTextTest, DamageGrowsWhileOtherTextsStayCompactThenReturnToThePool) {
  manager->ShowDamage({1, 2, 0}, 42, false);
  CombatText* damage = Last();
  EXPECT_EQ(TextOf(damage), "42");
  EXPECT_EQ(damage->label->color(), CombatText::ParseColour(kCombatPalette[0]));
  manager->ShowHeal({-1, 0, 0}, 5);
  CombatText* heal = Last();
  player->Frame();  // 0.25 of 1.5 s
  // A sixth of the play has passed: the scale has grown from 1 to about 1.167 and the text has
  // risen 0.25 from y = 2.
  EXPECT_NEAR(damage->transform()->localScale().x, 1.0f + 1.0f / 6.0f, 1e-4f);
  EXPECT_NEAR(damage->transform()->position().y, 2.0f + 0.25f, 1e-4f);
  EXPECT_FLOAT_EQ(heal->transform()->localScale().x, kCompactTextScale);
  // With the frame already run this makes 7 * 0.25 = 1.75 s, past the 1.5 s of play. A finished
  // text is switched off and pooled, not destroyed, so damage can still be read below.
  player->RunFrames(6);
  EXPECT_FALSE(damage->IsPlaying());
  EXPECT_FALSE(damage->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(damage->transform()->localScale().x, damage->startScale);
  EXPECT_TRUE(manager->activeTexts.empty());
  EXPECT_EQ(manager->pool.size(), 10u);
}

TEST_F(CombatTextTest, EachOperationWritesItsTextInItsColour) {
  CombatText* t = manager->Spawn({0, 0, 0});
  auto colour = [&](int i) { return t->palette[i]; };
  struct Case {
    std::function<void()> show;
    std::string text;
    Color colour;
    bool compact;
  };
  // One text serves every case in turn, so each operation has to replace what the one before it
  // left, compactMotion included. A zero count or extra drops its suffix, as in "burn 5" against
  // "burn 5 (2)", and an unknown kind falls back to palette entry 0.
  const std::vector<Case> cases = {
      {[&] { t->ShowCriticalDamage(9); }, "9!", colour(1), false},
      {[&] { t->ShowMiss(); }, std::string(kMissWord), colour(0), true},
      {[&] { t->ShowAmountA(3); }, "3 absorbed", colour(2), true},
      {[&] { t->ShowAmountB(4); }, "4 reflected", colour(3), true},
      {[&] { t->ShowEnergy(6); }, "+6 EN", colour(5), true},
      {[&] { t->ShowCountOrWord(2); }, "x2", colour(6), true},
      {[&] { t->ShowCountOrWord(0); }, std::string(kCountWord), colour(6), true},
      {[&] { t->ShowHealAlt(8); }, "+8 HP", colour(4), true},
      {[&] { t->ShowKindAmount("HEAL", 7); }, "HEAL 7", colour(4), true},
      {[&] { t->ShowKindAmountExtra("burn", 5, 0); }, "burn 5", colour(0), true},
      {[&] { t->ShowKindAmountExtraAlt("burn", 5, 2); }, "burn 5 (2)", colour(0), true},
      {[&] { t->ShowKindCount(protocol::kLabelledKindA, 0); }, std::string(protocol::kLabelledKindA), colour(8),
       true},
      {[&] { t->ShowKindCountAlt(protocol::kLabelledKindB, 3); }, std::string(protocol::kLabelledKindB) + " x3",
       colour(7), true},
      {[&] { t->ShowWord("Stunned"); }, "Stunned!", colour(4), true},
      {[&] { t->ShowKindAmount("no such kind", 1); }, "no such kind 1", colour(0), true},
      {[&] { t->ShowKindAmount(protocol::kNoticeStatusKind, 1); }, std::string(protocol::kNoticeStatusKind) + " 1",
       Color::white(), true},
  };
  for (const Case& c : cases) {
    c.show();
    EXPECT_EQ(TextOf(t), c.text);
    EXPECT_EQ(t->label->color(), c.colour) << c.text;
    EXPECT_EQ(t->compactMotion, c.compact) << c.text;
    EXPECT_TRUE(t->IsPlaying());
  }
  // ShowColoured leaves compactMotion as it finds it, unlike the operations in the table.
  t->compactMotion = false;
  t->ShowColoured("plain", Color::green());
  EXPECT_FALSE(t->compactMotion);
}

TEST_F(CombatTextTest, AnUnreadablePaletteEntryIsWhite) {
  CombatText* t = manager->Spawn({0, 0, 0});
  t->paletteHtml[3] = "not a colour";
  // Called by hand to parse the changed paletteHtml again, since the text already woke when it was
  // built.
  t->Awake();
  EXPECT_EQ(t->palette[3], Color::white());
  // These entries share a colour, so a colour check cannot tell 0 from 6 or 7 from 8.
  EXPECT_EQ(t->palette[0], t->palette[6]);
  EXPECT_EQ(t->palette[7], t->palette[8]);
}

TEST_F(CombatTextTest, WithoutAPrefabNothingShowsAndAnErrorIsLogged) {
  manager->textPrefab = Prefab();
  // With pooled texts left, Spawn could hand one out without needing the prefab.
  manager->pool.clear();
  manager->ShowMiss({0, 0, 0});
  EXPECT_TRUE(manager->activeTexts.empty());
  EXPECT_TRUE(log.Contains(LogType::Error, "no text prefab"));
}

TEST_F(CombatTextTest, PooledTextsDestroyedElsewhereAreSkipped) {
  Object::DestroyImmediate(manager->pool.front()->gameObject());
  CombatText* t = manager->Spawn({3, 0, 0});
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->gameObject()->activeSelf());
  // Ten less the destroyed entry and the one handed out; 9 would mean that the dead entry was
  // still queued.
  EXPECT_EQ(manager->pool.size(), 8u);
}

TEST(CombatTextAnchors, SlotKeysAndTargetKeysFindTheirAnchors) {
  using M = CombatTextManager;
  EXPECT_EQ(M::GetAnchor(kPlayerKey), M::playerAnchor);
  EXPECT_EQ(M::GetAnchor(kAllyKey0), M::allyAnchor0);
  EXPECT_EQ(M::GetAnchor(kAllyKey1), M::allyAnchor1);
  EXPECT_EQ(M::GetAnchor(kEnemySlotKey1), M::enemyAnchor1);
  EXPECT_EQ(M::GetAnchor(kEnemySlotKey2), M::enemyAnchor2);
  EXPECT_EQ(M::GetAnchor("unknown"), M::enemyAnchor0);

  std::vector<EnemyUnitData> enemies(2);
  // The slots run against the list order, so a look-up that took the list index for the slot would
  // give the wrong anchor.
  enemies[0].slotKey = std::string(kEnemySlotKey2);
  enemies[1].slotKey = std::string(kEnemySlotKey1);
  const std::string enemy(kEnemyIdPrefix);
  const std::string ally(kAllyKeyPrefix);
  struct Case {
    std::string key;
    const std::vector<EnemyUnitData>* list;
    Vector3 anchor;
  };
  // The number after the enemy prefix is an index into the list, whose entry then names the slot:
  // enemy 0 sits in slot 2 and gets enemyAnchor2. Index 2 is past the end of the two entries, and
  // like a null list or a key with no number it falls back to enemyAnchor0. An ally number above 1
  // gets allyAnchor1.
  for (const Case& c :
       {Case{std::string(kPlayerKey), nullptr, M::playerAnchor}, Case{ally + "0", nullptr, M::allyAnchor0},
        Case{ally + "5", nullptr, M::allyAnchor1}, Case{enemy + "0", &enemies, M::enemyAnchor2},
        Case{enemy + "1", &enemies, M::enemyAnchor1}, Case{enemy + "2", &enemies, M::enemyAnchor0},
        Case{enemy + "1", nullptr, M::enemyAnchor0}, Case{ally, &enemies, M::enemyAnchor0}})
    EXPECT_EQ(M::GetTargetAnchor(c.key, c.list), c.anchor) << c.key;
}

}  // namespace
