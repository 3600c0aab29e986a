// The character prefab dressed in the fixture player's shipped outfit: the animated layers take their
// sprites from their items' clips, so the aura shows on the rig and not only on display cards.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "content/appearance/CharacterRigPrefab.h"
#include "engine/Engine.h"
#include "sandbox/GameServer.h"
#include "tessivane/appearance/CharacterRig.h"
#include "tessivane/appearance/LookCatalog.h"
#include "tessivane/core/data/LookAssets.h"
#include "tests/support/PlayerFixture.h"

namespace {

using tessivane::appearance::CharacterRig;
using tessivane::appearance::LookCatalog;
using tessivane::appearance::LookCategory;
using tessivane::core::AnimatedItemAssetB;

class RigAnimatedSpriteTest : public testing_support::PlayerTest {
 protected:
  engine::PlayerOptions Options() override {
    engine::PlayerOptions options;
    options.resourcesFolder = content::ResourcesFolder();
    return options;
  }
};

TEST_F(RigAnimatedSpriteTest, TheFixturePlayersAuraShowsItsClipsFrames) {
  std::ifstream in(sandbox::DefaultFixturesFolder() / "core" / "core_players.json");
  const nlohmann::json players = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(players.is_object());
  const nlohmann::json& outfit = players["1001"];
  const std::string auraKey = outfit.value("outfit4", std::string());
  auto* aura = LookCatalog::FindAs<AnimatedItemAssetB>(LookCategory::AnimatedB, auraKey);
  ASSERT_NE(aura, nullptr) << auraKey;
  ASSERT_TRUE(aura->animated && aura->controller && !aura->hiddenOnRig) << auraKey << " is not an animated aura";

  content::RegisterAll();
  auto* rig = engine::Instantiate(engine::Prefab(std::string(content::appearance::kCharacterRigPrefab)))
                  ->GetComponent<CharacterRig>();
  ASSERT_NE(rig, nullptr);
  rig->ApplyOutfit(outfit.value("outfit1", std::string()), outfit.value("outfit2", std::string()),
                   outfit.value("outfit3", std::string()), auraKey);
  player->Frame();

  engine::SpriteRenderer* layerB = rig->layerBRenderer.get();
  ASSERT_TRUE(layerB->enabled());
  EXPECT_EQ(layerB->sprite.get(), aura->sprite.get()) << "the clip starts on the item's own sprite";
  EXPECT_TRUE(rig->layerARenderer->sprite) << "the companion keeps a sprite too";

  // The clip moves on to its other frames and loops back to the first.
  const engine::AnimationClip* clip =
      layerB->GetComponent<engine::Animator>()->GetCurrentAnimatorClipInfo(0)[0].clip;
  ASSERT_GE(clip->spriteKeyframes().size(), 2u);
  const double frame = player->deterministicClock()->frameSeconds();
  // A couple of frames past each key, clear of rounding in the summed frame times.
  const double second = clip->spriteKeyframes()[1].time;
  player->RunFrames(static_cast<int>(second / frame) + 2);
  EXPECT_EQ(layerB->sprite.get(), clip->spriteKeyframes()[1].sprite.get());
  EXPECT_NE(layerB->sprite.get(), aura->sprite.get());
  player->RunFrames(static_cast<int>((clip->length - second) / frame) + 2);
  EXPECT_EQ(layerB->sprite.get(), aura->sprite.get());
  EXPECT_EQ(log.Count(engine::LogType::Warning) + log.Count(engine::LogType::Error), 0);
}

}  // namespace
