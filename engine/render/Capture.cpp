#include "engine/render/Capture.h"

#include "engine/platform/Debug.h"
#include "engine/render/Camera.h"

namespace engine {

bool CaptureMainCamera(const std::string& pngPath) {
  Camera* camera = Camera::main();
  if (camera == nullptr) {
    Debug::LogError("There is no main camera to capture.");
    return false;
  }
  return camera->CaptureToPng(pngPath);
}

}  // namespace engine
