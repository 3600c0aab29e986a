#pragma once
// The render module's per-player state: the live renderers, masks and cameras, sorting layers,
// shaders, the active render texture, the screen and its buffer. Engine-internal.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SlotList.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/runtime/World.h"

namespace engine {

class Camera;
class Sprite;
class SpriteMask;
class SpriteRenderer;
class Transform;

namespace detail {

struct SortingLayerEntry {
  std::string name;
  int id;
};

struct RenderWorld : WorldModule {
  RenderWorld();
  ~RenderWorld() override;

  SlotList<SpriteRenderer> spriteRenderers;
  SlotList<SpriteMask> masks;
  std::vector<Camera*> cameras;  // creation order

  std::vector<SortingLayerEntry> layers;
  std::set<std::string> warnedLayerNames;

  std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders;
  std::unique_ptr<Material> spriteDefault;

  Ref<RenderTexture> active;
  std::vector<Ref<RenderTexture>> temporaryPool;

  int screenWidth;
  int screenHeight;
  bool fullScreen = false;
  int fullScreenMode;
  std::vector<Color32> screenBuffer;

  // The world of the live player; throws when none runs.
  static RenderWorld& Get();
  // nullptr when no player runs.
  static RenderWorld* GetIfAny();
  Material* SpriteDefaultMaterial();
  // The screen buffer at the current screen size.
  Color32* ScreenPixels();
};

// The sprite's corners (flips applied) through the transform, as an axis-aligned box.
Bounds SpriteWorldBounds(const Sprite* sprite, bool flipX, bool flipY, const Transform* transform);

}  // namespace detail
}  // namespace engine
