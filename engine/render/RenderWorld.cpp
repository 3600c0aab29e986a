/*
 * Holds the render state of the current world, reached through Get or GetIfAny. The default sprite
 * material and the screen buffer are made when first asked for and then reused.
 */
#include "engine/render/RenderWorld.h"

#include "engine/render/Screen.h"

namespace engine::detail {

RenderWorld::RenderWorld()
    : layers{{"Default", 0}},
      screenWidth(Screen::kDefaultWidth),
      screenHeight(Screen::kDefaultHeight),
      fullScreenMode(static_cast<int>(FullScreenMode::Windowed)) {}

RenderWorld::~RenderWorld() = default;

RenderWorld& RenderWorld::Get() { return CurrentWorld().Module<RenderWorld>(); }

RenderWorld* RenderWorld::GetIfAny() {
  World* world = CurrentWorldOrNull();
  return world ? &world->Module<RenderWorld>() : nullptr;
}

Material* RenderWorld::SpriteDefaultMaterial() {
  if (!spriteDefault) {
    spriteDefault = std::make_unique<Material>(Shader::Find(Shader::kSpritesDefault));
    spriteDefault->name = "Sprites-Default";
  }
  return spriteDefault.get();
}

Color32* RenderWorld::ScreenPixels() {
  const std::size_t size = static_cast<std::size_t>(screenWidth) * static_cast<std::size_t>(screenHeight);
  // A changed pixel count refills the whole buffer with opaque black and may move it, so a pointer
  // from an earlier call must not be kept across a resize.
  if (screenBuffer.size() != size) screenBuffer.assign(size, Color32(0, 0, 0, 255));
  return screenBuffer.data();
}

}  // namespace engine::detail
