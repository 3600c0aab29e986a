#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/samples/TextEffectsScene.h"
#include "engine/core/FindObjects.h"
#include "tessivane/samples/text/VertexEffect.h"
#include "tests/support/PlayerFixture.h"

using namespace engine;

namespace {

class ShowcaseScene : public testing_support::PlayerTest {};

TEST_F(ShowcaseScene, RunsItsEffectsWithoutAnError) {
  content::RegisterAll();
  ASSERT_TRUE(player->Boot(content::samples::kTextEffectsScene));
  player->RunSeconds(6);
  EXPECT_EQ(FindObjectsOfType<tessivane::samples::VertexEffect>().size(), 4u);
  EXPECT_EQ(log.Count(LogType::Error), 0);
  EXPECT_EQ(log.Count(LogType::Exception), 0);
  EXPECT_EQ(log.Count(LogType::Warning), 0);
}

}  // namespace
