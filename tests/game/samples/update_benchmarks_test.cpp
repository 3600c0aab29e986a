#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "tessivane/samples/text/Constants.h"
#include "tessivane/samples/text/UpdateBenchmarks.h"
#include "tessivane/samples/text/UpdateBenchmarksTexts.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using namespace tessivane::samples;

namespace {

class Benchmarks : public testing_support::UiTest {
 protected:
  Material* AddMaterial(std::string_view path) {
    auto material = std::make_unique<Material>(Shader::Find("Sprites/Default"));
    return Resources::Add(std::string(path), std::move(material));
  }
};

TEST_F(Benchmarks, AWorldLabelCountsToAThousandAndSwapsItsMaterialOnEach999) {
  Material* second = AddMaterial(kBenchmarkMaterialPathA);
  auto* benchmark = GameObject::Create("bench")->AddComponent<TextUpdateBenchmark>();
  player->Frame();
  WorldRichText* label = benchmark->label.get();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->fontSize(), 48);
  EXPECT_EQ(label->alignment(), TextAlignment::Center);
  EXPECT_TRUE(label->autoSizeTextContainer());
  EXPECT_EQ(label->textWrappingMode(), TextWrappingMode::NoWrap);
  Material* first = label->fontSharedMaterial();
  ASSERT_EQ(benchmark->firstMaterial.get(), first);
  EXPECT_EQ(label->text(), "The count is: 0");

  std::vector<int> swappedAt;
  Material* before = first;
  for (int frame = 1; frame < 2100; ++frame) {
    player->Frame();
    if (label->fontSharedMaterial() != before) {
      swappedAt.push_back(frame);
      before = label->fontSharedMaterial();
      EXPECT_EQ(label->text(), "The count is: 999");
    }
    if (frame == 1000) {
      EXPECT_EQ(label->text(), "The count is: 0");
    }
  }
  EXPECT_EQ(swappedAt, (std::vector<int>{999, 1999}));
  EXPECT_EQ(before, first);
  (void)second;
}

TEST_F(Benchmarks, ATextMeshCountsWithTheLegacyFontAndKeepsItsMaterial) {
  auto* font = Resources::Add(std::string(kLegacyFontPath), std::make_unique<Font>("Legacy"));
  font->material = AddMaterial("Fonts/Legacy Material");
  auto* benchmark = GameObject::Create("bench")->AddComponent<TextUpdateBenchmark>();
  benchmark->labelKind = 1;
  player->RunFrames(1001);
  TextMesh* mesh = benchmark->textMesh.get();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->font.get(), font);
  EXPECT_EQ(mesh->anchor, TextAnchor::MiddleCenter);
  EXPECT_EQ(mesh->fontSize, 48);
  EXPECT_EQ(mesh->text, "The count is: 0");
  EXPECT_EQ(benchmark->GetComponent<Renderer>()->sharedMaterial(), font->material.get());
}

TEST_F(Benchmarks, TheCanvasBenchmarkCountsOnALabelOrAPlainText) {
  auto* onLabel =
      MakeRect("label", canvas->transform(), 0, 0, 100, 40)->gameObject()->AddComponent<UiTextUpdateBenchmark>();
  auto* onText =
      MakeRect("text", canvas->transform(), 0, 0, 100, 40)->gameObject()->AddComponent<UiTextUpdateBenchmark>();
  onText->labelKind = 1;
  player->RunFrames(6);
  EXPECT_EQ(onLabel->label->text(), "The count is: 5");
  EXPECT_EQ(onLabel->label->fontSize(), 48);
  EXPECT_EQ(onText->plainText->text(), "The count is: 5");
  EXPECT_EQ(onText->plainText->alignment, TextAnchor::MiddleCenter);
  // Without its second material the label keeps its own, with a warning.
  EXPECT_TRUE(log.Contains(LogType::Warning, "no second material"));
}

TEST_F(Benchmarks, AnUnknownKindRunsAndBuildsNothing) {
  auto* benchmark = GameObject::Create("bench")->AddComponent<TextUpdateBenchmark>();
  benchmark->labelKind = 5;
  player->RunFrames(3);
  EXPECT_EQ(benchmark->gameObject()->GetComponents<Component>().size(), 2u);
  EXPECT_EQ(benchmark->runningCoroutineCount(), 1);
}

TEST_F(Benchmarks, TheElapsedTimeStartsAtZeroAndWrapsAtAThousand) {
  auto* elapsed = GameObject::Create("time")->AddComponent<ElapsedTimeLabel>();
  player->Frame();
  EXPECT_EQ(elapsed->label->text(), "0.00");
  player->RunFrames(59);
  EXPECT_EQ(elapsed->label->text(), "0.98");
  elapsed->elapsed = 999.99f;
  player->Frame();
  player->Frame();
  EXPECT_EQ(elapsed->label->text(), "0.01");
}

TEST_F(Benchmarks, TheFrameNumberCountsUnlessPaused) {
  auto* frames = GameObject::Create("frames")->AddComponent<FrameNumberLabel>();
  player->Frame();
  ASSERT_TRUE(frames->label);
  EXPECT_NE(dynamic_cast<WorldRichText*>(frames->label.get()), nullptr);
  EXPECT_EQ(frames->label->fontSize(), 120);
  EXPECT_GT(frames->label->rectSize().x, 0);
  player->RunFrames(4);
  EXPECT_EQ(frames->label->text(), "4");
  frames->paused = true;
  player->RunFrames(4);
  EXPECT_EQ(frames->label->text(), "4");
  EXPECT_EQ(frames->frameNumber, 5);

  auto* own =
      MakeRect("canvas frames", canvas->transform(), 0, 0, 10, 10)->gameObject()->AddComponent<CanvasRichText>();
  auto* onCanvas = own->gameObject()->AddComponent<FrameNumberLabel>();
  onCanvas->useCanvasLabel = 1;
  player->Frame();
  EXPECT_EQ(onCanvas->label.get(), own);
}

}  // namespace
