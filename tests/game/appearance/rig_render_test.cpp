#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/appearance/CharacterRigPrefab.h"
#include "tessivane/appearance/CharacterRig.h"
#include "tessivane/appearance/Constants.h"
#include "tests/support/PlayerFixture.h"
#include "tests/support/RenderScene.h"

using namespace engine;
using tessivane::appearance::CharacterRig;
using testing_support::SolidSprite;
namespace core = tessivane::core;
namespace looks = tessivane::appearance;

namespace {

const Color32 kBlack(0, 0, 0, 255), kBlue(0, 0, 255, 255), kYellow(255, 255, 0, 255), kRed(255, 0, 0, 255),
    kGreen(0, 255, 0, 255), kMagenta(255, 0, 255, 255), kWhite(255, 255, 255, 255);

template <class T>
T* AddAsset(std::string_view folder, const std::string& key) {
  auto asset = std::make_unique<T>();
  asset->key = key;
  asset->OnEnable();
  return Resources::Add(std::string(folder) + "/" + key, std::move(asset));
}

// A dressed rig seen by a 20 x 20 pixel camera (one unit per pixel, origin at the centre), back to
// front: a 16-unit blue halo (layer B) with a 6-unit mask over its lower-left, a 10-unit yellow flat
// part behind the figure, a 6-unit white figure part tinted red, a 2-unit green flat part in front of
// it, and a 2-unit magenta companion (layer A) at (2, 2).
class RigRenderTest : public testing_support::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    camera = testing_support::PixelCamera(20, 20);
    rig = content::appearance::BuildCharacterRig(nullptr)->GetComponent<CharacterRig>();

    auto* costume = AddAsset<core::VariantSpriteAsset>(looks::kFolderVariantSprite, "costume_paint");
    costume->flat17First->sprite = SolidSprite(10, 10, kYellow);  // flat renderer 1: behind the figure
    costume->flat1First->sprite = SolidSprite(2, 2, kGreen);      // flat renderer 5: in front of it

    auto* figure = AddAsset<core::FigureAsset>(looks::kFolderFigure, "figure_paint");
    figure->pair1First = core::LookPart{SolidSprite(6, 6, kWhite), {}, {1, 1, 1}, {}};

    auto* companion = AddAsset<core::AnimatedItemAssetA>(looks::kFolderAnimatedA, "companion_paint");
    companion->sprite = SolidSprite(2, 2, kMagenta);
    companion->rigPosition = {2, 2, 0};

    auto* halo = AddAsset<core::AnimatedItemAssetB>(looks::kFolderAnimatedB, "halo_paint");
    halo->sprite = SolidSprite(16, 16, kBlue);
    halo->maskSprite = SolidSprite(6, 6, kWhite);
    halo->maskPosition = {-5, -5, 0};

    rig->SetPartColour("classic", Color::red());
    rig->ApplyOutfit("costume_paint", "figure_paint", "companion_paint", "halo_paint");
    camera->Render();
  }

  // The pixel whose centre is at world (x, y).
  Color32 At(float x, float y) const {
    return camera->targetTexture->GetPixel32(static_cast<int>(x - 0.5f + 10), static_cast<int>(y - 0.5f + 10));
  }

  Camera* camera = nullptr;
  CharacterRig* rig = nullptr;
};

TEST_F(RigRenderTest, LayersDrawInTheirStackAndTheHaloMaskCutsOnlyTheHalo) {
  EXPECT_EQ(At(0.5f, 0.5f), kGreen);    // front flat part over the figure
  EXPECT_EQ(At(2.5f, 2.5f), kMagenta);  // layer A over the figure
  EXPECT_EQ(At(-2.5f, 2.5f), kRed);     // the figure, in the rig's tint, over the back flat part
  EXPECT_EQ(At(4.5f, 4.5f), kYellow);   // the back flat part over the halo
  EXPECT_EQ(At(7.5f, 7.5f), kBlue);     // the halo behind everything
  EXPECT_EQ(At(-7.5f, -7.5f), kBlack);  // the halo cut by its mask
  EXPECT_EQ(At(-2.5f, -2.5f), kRed);    // under the mask, but not on the halo's layer
  EXPECT_EQ(At(-4.5f, -4.5f), kYellow);
}

TEST_F(RigRenderTest, HiddenPartsDrawNothingAndComeBackWhole) {
  rig->HideAllParts();
  camera->Render();
  EXPECT_EQ(At(0.5f, 0.5f), kBlack);
  EXPECT_EQ(At(7.5f, 7.5f), kBlack);

  rig->RestoreParts(nullptr);
  camera->Render();
  EXPECT_EQ(At(0.5f, 0.5f), kGreen);
  EXPECT_EQ(At(7.5f, 7.5f), kBlue);
  EXPECT_EQ(At(-7.5f, -7.5f), kBlack);  // layer B's mask was never turned off
}

}  // namespace
