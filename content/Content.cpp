#include "content/Content.h"

#include "content/demo/DemoScene.h"

namespace content {

void RegisterAll() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterDemoScene();
}

const char* ResourcesFolder() { return TESSIVANE_RESOURCES_DIR; }

const char* FirstScene() { return kDemoScene; }

}  // namespace content
