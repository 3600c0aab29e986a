#pragma once
// PortraitCapture: a small picture of a dressed character for the action-time track. It builds the
// unit prefab off the field, dresses it, renders it once through its own camera and returns a sprite
// of the pixels.
//
// Edge cases:
// - The capture owns the textures of the portraits it makes: Release frees one, and every portrait
//   still held is freed when the capture goes with its scene, so no texture outlives the battle.

#include <string_view>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Prefab.h"

namespace tessivane::battle {

class PortraitCapture : public engine::MonoBehaviour {
 public:
  static inline engine::Ref<PortraitCapture> Instance;

  engine::Ref<engine::Camera> captureCamera;
  int width = 68;
  int height = 140;
  engine::Vector3 spawnPosition{100.0f, 100.0f, 0.0f};

  void Awake() override;
  void OnDestroy() override;

  // None without a prefab or a camera.
  engine::Sprite* Capture(const engine::Prefab& prefab, std::string_view colourKey, std::string_view colourHtml,
                          std::string_view slot1, std::string_view slot2, std::string_view slot3,
                          std::string_view slot4);
  engine::Sprite* Render(engine::GameObject* target);
  // Frees a portrait made here (its sprite and texture); anything else is left alone.
  void Release(engine::Sprite* portrait);
  int HeldPortraits() const { return static_cast<int>(portraits_.size()); }

 private:
  struct Portrait {
    engine::Ref<engine::Sprite> sprite;
    engine::Ref<engine::Texture2D> texture;
  };
  std::vector<Portrait> portraits_;
};

}  // namespace tessivane::battle
