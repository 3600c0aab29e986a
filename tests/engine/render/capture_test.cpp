/*
 * Captures the main camera's view to a PNG, decodes the file again and checks size, orientation
 * and failure handling. The files go to a temporary folder, and failures are judged by the return
 * value and the player's log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/Image.h"
#include "engine/render/Capture.h"
#include "tests/support/PlayerFixture.h"
#include "tests/support/RenderScene.h"
#include "tests/support/TemporaryFolder.h"

using namespace engine;

namespace {

class CaptureTest : public testing_support::PlayerTest {
 protected:
  DecodedImage Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ImageDecodeResult decoded = DecodeImage(bytes);
    EXPECT_TRUE(decoded.image.has_value()) << decoded.error;
    return decoded.image.value_or(DecodedImage{});
  }
  // Decoded rows run from the top down, four bytes a pixel, whereas world y points up.
  static Color32 At(const DecodedImage& image, int x, int rowFromTop) {
    const uint8_t* p = image.pixels.data() + (static_cast<std::size_t>(rowFromTop) * image.width + x) * 4;
    return Color32(p[0], p[1], p[2], p[3]);
  }
  testing_support::TemporaryFolder temporary;
  // Initialised from the member above, so the two must stay in this order.
  std::filesystem::path folder = temporary.path();
};

TEST_F(CaptureTest, WritesWhatTheMainCameraSeesTheRightWayUp) {
  Camera* camera = testing_support::PixelCamera(8, 6);
  // Red across the bottom three rows.
  testing_support::AddSprite("Floor", testing_support::SolidSprite(8, 3, Color32(255, 0, 0, 255)), {0, -1.5f, 0});
  const auto file = folder / "view.png";
  ASSERT_TRUE(CaptureMainCamera(file.string()));
  const DecodedImage image = Read(file);
  EXPECT_EQ(image.width, 8);
  EXPECT_EQ(image.height, 6);
  // The 6-high view spans y -3..3 and the sprite -3..0, so the top row is background and the
  // bottom row red.
  EXPECT_EQ(At(image, 0, 0), Color32(0, 0, 0, 255));
  EXPECT_EQ(At(image, 7, 5), Color32(255, 0, 0, 255));

  // Without a target the camera sees the screen's size.
  camera->targetTexture = nullptr;
  ASSERT_TRUE(CaptureMainCamera(file.string()));
  EXPECT_EQ(Read(file).width, 1280);
  // The second capture replaced the first under the same name and left no other file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

TEST_F(CaptureTest, FailsWithAnErrorAndNoFile) {
  EXPECT_FALSE(CaptureMainCamera((folder / "none.png").string()));
  EXPECT_TRUE(log.Contains(LogType::Error, "no main camera"));
  EXPECT_FALSE(std::filesystem::exists(folder / "none.png"));

  testing_support::PixelCamera(4, 4);
  // Drops the error of the first failure, so that the count below covers this one alone.
  log.Clear();
  EXPECT_FALSE(CaptureMainCamera((folder / "missing" / "dir" / "x.png").string()));
  EXPECT_EQ(log.Count(LogType::Error), 1);
}

}  // namespace
