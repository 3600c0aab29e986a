/*
 * Draws the screen or the main camera into a fresh pixel buffer and saves it as a PNG file. Both
 * routes end in WritePicture, which flips the rows, encodes them and writes the file. Failures are
 * logged where they happen and come back as false.
 */
#include "engine/render/Capture.h"

#include <algorithm>
#include <cstdint>

#include "engine/platform/Debug.h"
#include "engine/platform/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/Compositor.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Screen.h"

namespace engine {

bool CaptureScreen(const std::string& pngPath) {
  int width = 0, height = 0;
  const std::vector<Color32> pixels = detail::DrawScreen(width, height);
  return detail::WritePicture(pngPath, pixels, width, height);
}

bool CaptureMainCamera(const std::string& pngPath) {
  Camera* camera = Camera::main();
  if (camera == nullptr) {
    Debug::LogError("There is no main camera to capture.");
    return false;
  }
  return camera->CaptureToPng(pngPath);
}

namespace detail {

std::vector<Color32> DrawScreen(int& width, int& height) {
  width = Screen::width();
  height = Screen::height();
  // The contents need no preparation, since RenderScreen fills the whole buffer with black before
  // it draws.
  std::vector<Color32> pixels(static_cast<std::size_t>(width) * height);
  RenderScreen({pixels.data(), width, height});
  return pixels;
}

bool WritePicture(const std::string& pngPath, const std::vector<Color32>& pixels, int width, int height) {
  std::vector<uint8_t> topDown(pixels.size() * 4);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint8_t*>(pixels.data() + static_cast<std::size_t>(y) * width);
    // The buffer starts with the bottom row while the encoder is given the top row first, so with
    // height 3 row 0 goes to row 2. Copying whole rows as bytes relies on Color32 being four
    // bytes, and pixels must hold width * height of them.
    std::copy(row, row + rowBytes, topDown.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes);
  }
  const std::vector<uint8_t> png = EncodePng(width, height, topDown.data());
  // An empty result is how the encoder's failure shows, so it is caught before a file is written.
  if (png.empty()) {
    Debug::LogError("The picture could not be encoded as PNG.");
    return false;
  }
  const Result<void> written = Files::WriteFileAtomic(pngPath,
                                                      std::string_view(reinterpret_cast<const char*>(png.data()),
                                                                       png.size()));
  if (!written) {
    Debug::LogError("The picture could not be written to '" + pngPath + "': " + written.error());
    return false;
  }
  return true;
}

}  // namespace detail
}  // namespace engine
