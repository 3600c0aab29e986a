/*
 * Checks textures, render textures and sprites, from encoded bytes to pixels and back. Most tests
 * build a small picture whose pixels are known, pass it through one operation and compare exact
 * colours, so a flipped row or shifted column shows up. Refused input must leave the texture as it
 * was and be logged, which is why many tests count log entries. The sprite resource tests write
 * files into a temporary folder that the player is given as its resources folder, then load them
 * by path without the extension.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Image.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "tests/support/PlayerFixture.h"
#include "tests/support/RenderScene.h"
#include "tests/support/TemporaryFolder.h"

using namespace engine;

namespace {

// A 3 x 2 image whose every pixel differs, alpha included.
Texture2D* Pattern() {
  // Red tells the column, green the row and alpha both: pixel (0, 0) is (10, 20, 7, 255) and pixel
  // (2, 1) is (90, 120, 7, 105). Keep all values different if the size changes, or the comparisons
  // below stop noticing swapped pixels.
  auto* texture = NewObject<Texture2D>(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      texture->SetPixel(x, y,
                        Color32(static_cast<uint8_t>(40 * x + 10), static_cast<uint8_t>(100 * y + 20), 7,
                                static_cast<uint8_t>(255 - 30 * (x + 3 * y))));
  return texture;
}

using TextureTest = testing_support::PlayerTest;

TEST_F(TextureTest, PngRoundTripKeepsPixelsAndPutsTheTopRowFirst) {
  Texture2D* source = Pattern();
  const std::vector<uint8_t> png = source->EncodeToPNG();
  ASSERT_GT(png.size(), 8u);
  // A PNG starts with an eight-byte signature whose second to fourth bytes spell PNG.
  EXPECT_EQ(png[1], 'P');

  // Files store the top row first; textures keep the bottom row at y = 0.
  const ImageDecodeResult raw = DecodeImage(png);
  ASSERT_TRUE(raw.image.has_value()) << raw.error;
  // Byte 1 is the green of the first pixel in the file. Green is 120 in row 1 and 20 in row 0, so
  // this comparison fails if the rows are not flipped on encoding.
  EXPECT_EQ(raw.image->pixels[1], source->GetPixel32(0, 1).g);

  // A decoded picture (as downloads give them) makes the same texture.
  Texture2D* downloaded = Texture2D::FromImage(*raw.image);
  ASSERT_NE(downloaded, nullptr);
  EXPECT_EQ(downloaded->GetPixels32(), source->GetPixels32());
  // A 2 x 2 picture at four bytes a pixel needs 16 bytes; with 3 the result is null.
  EXPECT_EQ(Texture2D::FromImage(DecodedImage{2, 2, std::vector<uint8_t>(3)}), nullptr);

  // The starting size of 1 x 1 is different on purpose: loading replaces the size as well as the
  // pixels.
  auto* copy = NewObject<Texture2D>(1, 1);
  ASSERT_TRUE(copy->LoadImage(png));
  EXPECT_EQ(copy->width(), 3);
  EXPECT_EQ(copy->height(), 2);
  EXPECT_EQ(copy->GetPixels32(), source->GetPixels32());
}

TEST_F(TextureTest, LoadImageRefusesBadBytesAndKeepsTheTexture) {
  const std::vector<uint8_t> png = Pattern()->EncodeToPNG();
  std::vector<uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
  std::vector<uint8_t> corrupted = png;
  // The damage starts after the signature and the header chunk, which take 33 bytes, and leaves
  // the final 12-byte end chunk alone. The picture still announces a proper size, so the refusal
  // has to come from the image data.
  for (std::size_t i = 40; i < corrupted.size() - 12; ++i) corrupted[i] ^= 0x5A;
  std::vector<uint8_t> wide(4 * 4097, 255);
  const std::vector<uint8_t> tooWide = detail::EncodePng(4097, 1, wide.data());
  // A JPEG whose Huffman table claims 16 x 255 symbols (the format allows 256).
  std::vector<uint8_t> hostileJpeg = {0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x13, 0x00};
  hostileJpeg.insert(hostileJpeg.end(), 16 + 64, 0xFF);
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {{"empty", {}},
               {"hostile jpeg", hostileJpeg},
               {"text", {'h', 'e', 'l', 'l', 'o'}},
               {"truncated", truncated},
               {"corrupted", corrupted},
               {"over the size limit", tooWide}};
  Texture2D* texture = testing_support::SolidTexture(2, 2, Color32(1, 2, 3, 4));
  for (const auto& c : cases) {
    // Clearing for each case makes the count below belong to that case alone.
    log.Clear();
    EXPECT_FALSE(texture->LoadImage(c.bytes)) << c.what;
    EXPECT_EQ(log.Count(LogType::Error), 1) << c.what;
    // Size and pixels are both checked, since a failed load must not leave a resized or
    // half-filled texture.
    EXPECT_EQ(texture->width(), 2) << c.what;
    EXPECT_EQ(texture->GetPixel32(1, 1), Color32(1, 2, 3, 4)) << c.what;
  }
}

TEST_F(TextureTest, GetPixelWrapsOrClampsByWrapMode) {
  Texture2D* texture = Pattern();  // 3 wide
  struct Case {
    TextureWrapMode mode;
    int x;
    int expectedX;
  };
  // With a width of 3, Repeat takes 4 to 1 and -1 to 2. Mirror runs 0 1 2 2 1 0 and starts again
  // every 6 columns, so 3 gives 2 and 7 gives 1. MirrorOnce reflects only about zero, so -2 gives
  // 1, and beyond that it clamps, so 9 gives 2.
  const Case cases[] = {{TextureWrapMode::Repeat, 4, 1},    {TextureWrapMode::Repeat, -1, 2},
                        {TextureWrapMode::Clamp, 7, 2},     {TextureWrapMode::Clamp, -3, 0},
                        {TextureWrapMode::Mirror, 3, 2},    {TextureWrapMode::Mirror, -1, 0},
                        {TextureWrapMode::Mirror, 7, 1},    {TextureWrapMode::MirrorOnce, -2, 1},
                        {TextureWrapMode::MirrorOnce, 9, 2}};
  for (const Case& c : cases) {
    texture->wrapMode = c.mode;
    EXPECT_EQ(texture->GetPixel32(c.x, 0), texture->GetPixel32(c.expectedX, 0))
        << static_cast<int>(c.mode) << " x " << c.x;
  }
}

TEST_F(TextureTest, WritesOfTheWrongShapeAreRefused) {
  Texture2D* texture = Pattern();
  const std::vector<Color32> before = texture->GetPixels32();
  // The texture has 6 pixels, so arrays of 5 and 7 are both refused whole, with nothing written.
  // The block two lines down has the right number of colours but would need column 3.
  texture->SetPixels(std::vector<Color>(5, Color::red()));
  texture->SetPixels32(std::vector<Color32>(7));
  texture->SetPixels(2, 1, 2, 2, std::vector<Color>(4, Color::red()));  // runs off the edge
  texture->SetPixel(3, 0, Color::red());                                // silently outside
  EXPECT_EQ(texture->GetPixels32(), before);
  // Three refusals are logged; the single pixel written at column 3 is dropped without a message.
  EXPECT_EQ(log.Count(LogType::Error), 3);
  EXPECT_TRUE(texture->GetPixels(1, 1, 3, 1).empty());

  // The second argument gives up the readable copy. Reads after this return a zero colour and log
  // an error, so it has to follow the checks on the pixels.
  texture->Apply(false, true);
  EXPECT_FALSE(texture->isReadable());
  EXPECT_EQ(texture->GetPixel32(0, 0), Color32(0, 0, 0, 0));
  EXPECT_TRUE(log.Contains(LogType::Error, "not readable"));
  // A zero width is the one refusal here that throws, because a constructor has no result to
  // return.
  EXPECT_THROW(NewObject<Texture2D>(0, 4), std::invalid_argument);
}

TEST_F(TextureTest, ReadPixelsCopiesFromTheActiveRenderTexture) {
  Camera* camera = testing_support::PixelCamera(8, 6);
  testing_support::AddSprite("Red", testing_support::SolidSprite(2, 2, Color32(255, 0, 0, 255)), {0, 0, 0});
  camera->Render();  // red at pixels 3..4, 2..3

  auto* copy = NewObject<Texture2D>(4, 4);
  RenderTexture::SetActive(camera->targetTexture.get());
  // Pixel (x, y) of the copy comes from (x + 2, y + 1) of the source. So (1, 1) comes from (3, 2)
  // and (2, 2) from (4, 3), the two corners of the red square, while (0, 0) and (3, 3) fall on the
  // black background.
  copy->ReadPixels(Rect(2, 1, 4, 4), 0, 0);
  copy->Apply();
  EXPECT_EQ(copy->GetPixel32(0, 0), Color32(0, 0, 0, 255));
  EXPECT_EQ(copy->GetPixel32(1, 1), Color32(255, 0, 0, 255));
  EXPECT_EQ(copy->GetPixel32(2, 2), Color32(255, 0, 0, 255));
  EXPECT_EQ(copy->GetPixel32(3, 3), Color32(0, 0, 0, 255));
  EXPECT_EQ(log.Count(LogType::Warning), 0);

  // Partly outside the source and the destination: the rest is copied and one warning given.
  auto* edge = NewObject<Texture2D>(4, 4);
  // Only source columns 6 and 7 and rows 4 and 5 exist, so the copy fills (1, 1) to (2, 2). Pixel
  // (3, 2) would come from (8, 5) and keeps the zero it was created with.
  edge->ReadPixels(Rect(6, 4, 4, 4), 1, 1);
  EXPECT_EQ(edge->GetPixel32(1, 1), Color32(0, 0, 0, 255));
  EXPECT_EQ(edge->GetPixel32(3, 2), Color32(0, 0, 0, 0));  // source column 8 does not exist
  EXPECT_EQ(log.Count(LogType::Warning), 1);

  // A destroyed active texture is never read: the screen is read instead.
  Object::DestroyImmediate(camera->targetTexture.get());
  EXPECT_EQ(RenderTexture::active(), nullptr);
  // With no target texture the camera draws to the screen, which is also what ReadPixels uses when
  // no render texture is active.
  camera->targetTexture = nullptr;
  camera->Render();  // into the 1280 x 720 screen buffer
  auto* fromScreen = NewObject<Texture2D>(2, 2);
  // The rectangle straddles the middle of the screen at (640, 360), where the sprite at the origin
  // is drawn.
  fromScreen->ReadPixels(Rect(639, 359, 2, 2), 0, 0);
  EXPECT_EQ(fromScreen->GetPixel32(0, 0), Color32(255, 0, 0, 255));
}

TEST_F(TextureTest, TemporaryRenderTexturesAreReused) {
  RenderTexture* a = RenderTexture::GetTemporary(16, 8);
  RenderTexture* b = RenderTexture::GetTemporary(16, 8);
  EXPECT_NE(a, b);
  RenderTexture::ReleaseTemporary(a);
  // A released texture is handed out again for the same size. While it was still held, the second
  // request had to get another one.
  EXPECT_EQ(RenderTexture::GetTemporary(16, 8), a);
  EXPECT_NE(RenderTexture::GetTemporary(8, 8), a);
  auto* plain = NewObject<RenderTexture>(4, 4);
  // Releasing a texture that did not come from GetTemporary gives a warning.
  RenderTexture::ReleaseTemporary(plain);
  EXPECT_TRUE(log.Contains(LogType::Warning, "not a temporary"));
}

class SpriteResourcesTest : public testing_support::PlayerTest {
 protected:
  engine::PlayerOptions Options() override {
    // The subfolder has to exist before any test writes, because opening an output stream does not
    // create directories.
    std::filesystem::create_directories(folder / "Looks");
    engine::PlayerOptions options;
    options.resourcesFolder = folder.string();
    return options;
  }
  void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Binary mode keeps newline bytes from being translated on platforms that do so, which would
    // spoil a PNG. The stream is a temporary, so the file is flushed and closed by the end of the
    // statement and can be loaded straight after.
    std::ofstream(folder / path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void Write(const std::string& path, const std::string& text) { std::ofstream(folder / path) << text; }
  // This must stay above the folder member: members are initialised in the order they are
  // declared, and the path is read from this one.
  testing_support::TemporaryFolder temporary;
  std::filesystem::path folder = temporary.path();
};

TEST_F(SpriteResourcesTest, APngBecomesATextureAndACentredSprite) {
  std::vector<uint8_t> pixels(4 * 40 * 20, 200);
  Write("Looks/sheet.png", detail::EncodePng(40, 20, pixels.data()));
  Sprite* sprite = Resources::Load<Sprite>("Looks/sheet");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->name, "sheet");
  ASSERT_NE(sprite->texture(), nullptr);
  // Sprite and texture loaded from one path share a single texture object.
  EXPECT_EQ(sprite->texture(), Resources::Load<Texture2D>("Looks/sheet"));
  EXPECT_EQ(sprite->rect(), Rect(0, 0, 40, 20));
  // The pivot is reported in pixels, so the centre of 40 x 20 is (20, 10). At 100 pixels per unit
  // the size is 0.4 by 0.2 units.
  EXPECT_EQ(sprite->pivot(), Vector2(20, 10));
  EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 100.0f);
  EXPECT_TRUE(test_support::Near(sprite->bounds().size(), {0.4f, 0.2f, 0}, 1e-6f));
}

TEST_F(SpriteResourcesTest, JsonSpritesCutRectanglesOutOfATexture) {
  std::vector<uint8_t> pixels(4 * 64 * 32, 90);
  Write("Looks/atlas.png", detail::EncodePng(64, 32, pixels.data()));
  Write("Looks/hat.json", R"({"type": "Sprite", "fields": {"texture": "Looks/atlas",
      "rect": {"x": 32, "y": 0, "width": 16, "height": 32}, "pivot": {"x": 0.5, "y": 0}, "pixelsPerUnit": 16,
      "border": {"left": 1, "bottom": 2, "right": 3, "top": 4}}})");
  // The rectangle ends at column 76 in a texture 64 wide.
  Write("Looks/outside.json", R"({"type": "Sprite", "fields": {"texture": "Looks/atlas",
      "rect": {"x": 60, "y": 0, "width": 16, "height": 16}}})");
  Write("Looks/orphan.json", R"({"type": "Sprite", "fields": {"texture": "Looks/missing"}})");
  // Left and right borders of 10 add up to 20, more than the 16 pixels of the rectangle.
  Write("Looks/wideborder.json", R"({"type": "Sprite", "fields": {"texture": "Looks/atlas",
      "rect": {"x": 0, "y": 0, "width": 16, "height": 16}, "border": {"left": 10, "right": 10}}})");
  Write("Looks/broken.png", std::string("\x89PNG not really"));

  Sprite* hat = Resources::Load<Sprite>("Looks/hat");
  ASSERT_NE(hat, nullptr);
  EXPECT_EQ(hat->rect(), Rect(32, 0, 16, 32));
  // The file gives the pivot as a fraction of the rectangle: 0.5 of 16 pixels is 8, counted from
  // the rectangle's own corner and not from the atlas.
  EXPECT_EQ(hat->pivot(), Vector2(8, 0));
  EXPECT_TRUE(test_support::Near(hat->bounds().center, {0, 1, 0}, 1e-6f));  // 32 px at 16 per unit, from the foot
  // Borders come back in the order left, bottom, right, top.
  EXPECT_EQ(hat->border(), Vector4(1, 2, 3, 4));

  for (const char* bad : {"Looks/outside", "Looks/orphan", "Looks/broken", "Looks/wideborder"}) {
    log.Clear();
    EXPECT_EQ(Resources::Load<Sprite>(bad), nullptr) << bad;
    // One error per bad file, even where the cause lies in a texture that the sprite refers to.
    EXPECT_EQ(log.Count(LogType::Error), 1) << bad;
  }
}

TEST_F(TextureTest, SpriteCreateRefusesBadInput) {
  Texture2D* texture = testing_support::SolidTexture(8, 8, Color32(1, 1, 1, 1));
  EXPECT_EQ(Sprite::Create(nullptr, Rect(0, 0, 1, 1), {0.5f, 0.5f}), nullptr);
  // Columns 4 to 8 would be needed, but the last one is 7.
  EXPECT_EQ(Sprite::Create(texture, Rect(4, 4, 5, 4), {0.5f, 0.5f}), nullptr);
  EXPECT_EQ(Sprite::Create(texture, Rect(0, 0, 8, 8), {0.5f, 0.5f}, 0.0f), nullptr);
  // Bottom 5 and top 4 make 9, one more than the height of 8. A negative border is refused as
  // well, on the next line.
  EXPECT_EQ(Sprite::Create(texture, Rect(0, 0, 8, 8), {0.5f, 0.5f}, 100, Vector4(0, 5, 0, 4)), nullptr);
  EXPECT_EQ(Sprite::Create(texture, Rect(0, 0, 8, 8), {0.5f, 0.5f}, 100, Vector4(-1, 0, 0, 0)), nullptr);
  EXPECT_EQ(log.Count(LogType::Error), 5);
  EXPECT_NE(Sprite::Create(texture, Rect(0, 0, 8, 8), {0.5f, 0.5f}), nullptr);
}

}  // namespace
