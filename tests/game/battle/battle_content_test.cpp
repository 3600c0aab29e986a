// The shipped battle content against what the battle server sends and what the battle loads: every
// stage, enemy, skill and item the server can name has its asset under the battle's paths, and the
// controllers and clips carry the states and events the battle plays.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Sprite.h"
#include "tessivane/appearance/ClipOverrideTexts.h"
#include "tessivane/battle/Constants.h"
#include "tessivane/battle/UnitActorTexts.h"
#include "tessivane/core/data/GameDataAssets.h"
#include "tessivane/core/data/InfoAsset.h"
#include "tessivane/core/data/LookAssets.h"
#include "tests/support/BattleFixture.h"

namespace {

using namespace tessivane::battle;
namespace core = tessivane::core;
using engine::AnimationClip;
using engine::AnimatorController;
using engine::Resources;

// Goes through the server's own stage and rule documents and loads, for each name found there, the
// asset that belongs to it, so a name added to the documents without its asset fails a test.
// Controllers are opened down to their states, clips and events. Skill sequences are followed from
// clip to clip through the events that start the next step, and their hits and finishes are added
// up over the whole chain.
std::string Text(std::string_view text) { return std::string(text); }

class BattleContentTest : public testing_support::BattleTest {
 protected:
  BattleContentTest() : BattleTest({.shippedContent = true}) {}

 protected:
  nlohmann::json Fixture(const char* name) const {
    return server->Document(name).value_or(nlohmann::json::object());
  }

  // The state names of a controller's base layer, and the clip of each.
  static std::set<std::string> States(const AnimatorController& controller) {
    // A set is enough because callers ask just whether a name is present. A controller without
    // layers makes at(0) throw, which fails the test.
    std::set<std::string> names;
    for (const auto& state : controller.layers().at(0).states) names.insert(state.name);
    return names;
  }
  // Null covers both a state that does not exist and a state without a clip, so callers have one
  // pointer to check.
  static const AnimationClip* ClipOf(const AnimatorController& controller, std::string_view state) {
    for (const auto& s : controller.layers().at(0).states)
      if (s.name == state) return s.motion.get();
    return nullptr;
  }
  static int Events(const AnimationClip& clip, std::string_view name) {
    int count = 0;
    for (const auto& e : clip.events()) count += e.functionName == name ? 1 : 0;
    return count;
  }
  // A unit controller: every action state, the attack variants, the step state with its placeholder,
  // and attacks that raise the hit event.
  static void ExpectUnitController(const std::string& path) {
    // A failed ASSERT leaves just this helper, not the test that called it, so a loop over several
    // controllers goes on and reports the others too. That is also why these helpers return void.
    const auto* controller = Resources::Load<AnimatorController>(path);
    ASSERT_NE(controller, nullptr) << path;
    const std::set<std::string> states = States(*controller);
    for (std::string_view name :
         {kIdleState, kAttackState, kHurtState, kGuardState, kRetreatState, kDeathState, kEnergyState, kItemState,
          kVictoryState, kAttackStateA, kAttackStateB, kAttackStateC, kAttackStateD})
      EXPECT_TRUE(states.count(Text(name))) << path << " lacks " << name;
    ExpectStepState(*controller, path);
    // Only the plain attack and the first variant are opened for their events; the other variants
    // are held to having their state. One hit event is required, so both a silent attack and one
    // that strikes twice fail.
    for (std::string_view attack : {kAttackState, kAttackStateA}) {
      const AnimationClip* clip = ClipOf(*controller, attack);
      ASSERT_NE(clip, nullptr) << path;
      EXPECT_EQ(Events(*clip, kHitEventName), 1) << path << " " << attack;
    }
  }
  static void ExpectStepState(const AnimatorController& controller, const std::string& path) {
    const AnimationClip* step = ClipOf(controller, tessivane::appearance::kStepStateName);
    ASSERT_NE(step, nullptr) << path;
    // The state has to hold the placeholder clip itself, known by its name; some other clip in its
    // place fails.
    EXPECT_EQ(step->name, tessivane::appearance::kPlaceholderClipName) << path;
  }
  // Hit and finished events of a sequence's clips, following the steps its clips start.
  struct EventCounts {
    // Totals for one whole sequence, shared by its steps, so that hits spread over several clips
    // add up.
    int hits = 0;
    int finished = 0;
  };
  // Counts the events of one clip and goes on into each step that a step event names by resource
  // path. A clip with one hit that starts a second clip with one hit and the finished event gives
  // 2 hits and 1 finish.
  static void Walk(const core::ClipEntry& step, EventCounts& events, int depth = 0) {
    ASSERT_TRUE(step.clip);
    // Steps that start each other would recurse without end. Depths 0 to 7 pass, so a chain may be
    // eight clips long.
    ASSERT_LT(depth, 8);
    for (const auto& e : step.clip->events()) {
      events.hits += e.functionName == kHitEventName ? 1 : 0;
      events.finished += e.functionName == kFinishedEventName ? 1 : 0;
      if (e.functionName == kStepEventName) {
        const auto* next = Resources::Load<core::ClipEntry>(e.objectReferencePath);
        ASSERT_NE(next, nullptr) << e.objectReferencePath;
        Walk(*next, events, depth + 1);
      }
    }
  }
  static void ExpectSequence(const std::string& path) {
    const auto* sequence = Resources::Load<core::InfoAsset>(path);
    ASSERT_NE(sequence, nullptr) << path;
    EXPECT_FALSE(sequence->displayName.empty()) << path;
    EXPECT_TRUE(sequence->icon) << path;
    ASSERT_FALSE(sequence->extra.empty()) << path;
    EventCounts events;
    // Each listed step starts a walk of its own at depth 0, but they all add to the same totals.
    for (const auto& step : sequence->extra) {
      ASSERT_TRUE(step) << path;
      Walk(*step, events);
    }
    // A number of 0 or less still asks for one hit: 0 and 1 both expect 1, and 3 expects 3.
    EXPECT_EQ(events.hits, std::max(1, sequence->numberA)) << path;
    // One finish for the sequence as a whole, whichever of its clips carries it.
    EXPECT_EQ(events.finished, 1) << path;
  }
};

TEST_F(BattleContentTest, EveryStageHasItsAssetAndBackground) {
  const nlohmann::json stages = Fixture(sandbox::kBattleStages);
  for (const auto& [name, stage] : stages.items()) {
    const auto* asset = Resources::LoadKeyed<core::KeyedDataAsset>(kStageFolder, name);
    ASSERT_NE(asset, nullptr) << name;
    EXPECT_EQ(asset->key, name);
    EXPECT_TRUE(asset->background) << name;
    // The scene is the same for all stages; none may name a scene of its own.
    EXPECT_EQ(asset->sceneName, kBattleScene);
  }
}

TEST_F(BattleContentTest, EveryEnemyHasItsDefinitionPortraitAndController) {
  const nlohmann::json rules = Fixture(sandbox::kBattleRules);
  for (const auto& [id, enemy] : rules["enemies"].items()) {
    const auto* definition = Resources::LoadKeyed<core::BattleAsset>(kEnemyDefinitionFolder, id);
    ASSERT_NE(definition, nullptr) << id;
    EXPECT_TRUE(definition->portrait) << id;
    EXPECT_EQ(definition->prefab.name(), kEnemyUnitPrefab) << id;
    ASSERT_TRUE(definition->animatorController) << id;
    // Compares addresses, not contents: the definition must point at the very controller that the
    // enemy's id loads from the controller path. This relies on a resource loading as the same
    // object each time.
    EXPECT_EQ(definition->animatorController.get(),
              Resources::Load<engine::RuntimeAnimatorController>(Text(kEnemyControllerPath) + id));
    ExpectUnitController(Text(kEnemyControllerPath) + id);
    // Each slot has its own place.
    ASSERT_TRUE(definition->placementSlot0 && definition->placementSlot1 && definition->placementSlot2) << id;
    EXPECT_NE(definition->placementSlot0->position, definition->placementSlot1->position);
    EXPECT_NE(definition->placementSlot1->position, definition->placementSlot2->position);
  }
}

// An enemy is a figure, not a block: its picture has a shape (clear pixels round it) and several
// colours; its portrait on the track is drawn from it.
TEST_F(BattleContentTest, EveryEnemyIsDrawnAsAFigure) {
  const nlohmann::json rules = Fixture(sandbox::kBattleRules);
  for (const auto& [id, enemy] : rules["enemies"].items()) {
    const auto* definition = Resources::LoadKeyed<core::BattleAsset>(kEnemyDefinitionFolder, id);
    ASSERT_NE(definition, nullptr) << id;
    for (const engine::Sprite* sprite :
         {Resources::Load<engine::Sprite>("Battle/Sprites/Enemies/" + id), definition->portrait.get()}) {
      ASSERT_NE(sprite, nullptr) << id;
      // The sprite's own part of its texture, so that pixels outside it on a shared sheet are not
      // counted.
      const engine::Rect rect = sprite->rect();
      int clear = 0;
      std::set<std::uint32_t> colours;
      for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.yMax()); ++y)
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.xMax()); ++x) {
          const engine::Color32 pixel = sprite->texture()->GetPixel32(x, y);
          // Only alpha 0 counts as clear; a half-transparent edge belongs to the figure.
          if (pixel.a == 0) ++clear;
          // Packs the four 8-bit channels into one number, red on top, so that the set counts
          // distinct colours: opaque red becomes 0xFF0000FF. Widening each channel before the
          // shift keeps a high red value out of the sign bit of an int. Alpha is part of the
          // number, so a clear pixel adds a colour too.
          colours.insert(std::uint32_t{pixel.r} << 24 | std::uint32_t{pixel.g} << 16 | std::uint32_t{pixel.b} << 8 |
                         pixel.a);
        }
      const int area = static_cast<int>(rect.width * rect.height);
      // The portrait is excused from the shape test, so it may fill its frame; the colour test
      // below holds for both.
      if (sprite != definition->portrait.get()) {
        // Whole-number limits: a 64 by 64 picture has an area of 4096, so it needs more than 819
        // and fewer than 3276 clear pixels.
        EXPECT_GT(clear, area / 5) << id;
        EXPECT_LT(clear, area * 4 / 5) << id;
      }
      EXPECT_GE(colours.size(), 5u) << id;
    }
  }
}

TEST_F(BattleContentTest, TheUnitAndVisualControllersHaveTheStatesTheBattlePlays) {
  ExpectUnitController(Text(kUnitControllerPath));
  // These two are held to the step state alone, not to the full list of action states.
  for (std::string_view path : {kUnitVisualControllerPath, kEnemyVisualControllerPath}) {
    const auto* controller = Resources::Load<AnimatorController>(path);
    ASSERT_NE(controller, nullptr) << path;
    ExpectStepState(*controller, Text(path));
  }
}

TEST_F(BattleContentTest, EverySkillHasASequenceThatDealsItsHitsAndFinishesOnce) {
  const nlohmann::json rules = Fixture(sandbox::kBattleRules);
  for (const auto& [id, skill] : rules["skills"].items()) ExpectSequence(Text(kSkillSequencePath) + id);
  // The allies' own skills come from the fallback folder.
  for (const auto& [name, ally] : rules["allies"].items())
    if (ally.contains("skill"))
      ExpectSequence(Text(kSkillSequenceFallbackPath) + ally["skill"]["id"].get<std::string>());
}

TEST_F(BattleContentTest, TheBattleItemsAndTheUnitsOutfitsHaveTheirAssets) {
  const nlohmann::json rules = Fixture(sandbox::kBattleRules);
  for (const auto& [key, item] : rules["items"].items()) {
    const auto* visual = Resources::LoadKeyed<core::SpriteItemAsset3>(kItemVisualFolder, key);
    ASSERT_NE(visual, nullptr) << key;
    EXPECT_TRUE(visual->sprite) << key;
  }
  // The player's look joins those of the allies, so one loop checks the outfits of both.
  std::vector<nlohmann::json> looks{PlayerDocument()};
  for (const auto& [name, ally] : rules["allies"].items()) looks.push_back(ally);
  for (const nlohmann::json& look : looks) {
    const std::string slot3 = look["outfit3"].get<std::string>();
    const std::string slot4 = look["outfit4"].get<std::string>();
    // A slot may have nothing in it; only a named item must have its asset. The two slots load
    // different asset types from different folders, so an item of one does not serve the other.
    if (!slot3.empty()) {
      EXPECT_NE(Resources::LoadKeyed<core::AnimatedItemAssetA>(kSlotThreeItemFolder, slot3), nullptr) << slot3;
    }
    if (!slot4.empty()) {
      EXPECT_NE(Resources::LoadKeyed<core::AnimatedItemAssetB>(kSlotFourItemFolder, slot4), nullptr) << slot4;
    }
  }
}

}  // namespace
