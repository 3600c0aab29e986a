#pragma once
// Small scenes for compositor, camera and collider tests. With SolidSprite's default of one pixel per
// unit and PixelCamera, one world unit is one output pixel and pixel (x, y) has its centre at world
// (x + 0.5 - width / 2, y + 0.5 - height / 2).

#include <string>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "tests/support/MathPrinters.h"

namespace testing_support {

inline engine::Texture2D* SolidTexture(int width, int height, engine::Color32 colour) {
  auto* texture = engine::NewObject<engine::Texture2D>(width, height);
  texture->SetPixels32(std::vector<engine::Color32>(static_cast<std::size_t>(width) * height, colour));
  texture->Apply();
  return texture;
}

inline engine::Sprite* SolidSprite(int width, int height, engine::Color32 colour, float pixelsPerUnit = 1.0f,
                                   engine::Vector2 pivot = {0.5f, 0.5f}) {
  engine::Texture2D* texture = SolidTexture(width, height, colour);
  return engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)),
                                pivot, pixelsPerUnit);
}

inline engine::SpriteRenderer* AddSprite(const std::string& name, engine::Sprite* sprite, engine::Vector3 position,
                                         engine::Color tint = engine::Color::white()) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetPosition(position);
  auto* renderer = go->AddComponent<engine::SpriteRenderer>();
  renderer->sprite = sprite;
  renderer->color = tint;
  return renderer;
}

// An orthographic main camera at z = -10 drawing into a width x height render texture, cleared to
// opaque black, one world unit per pixel.
inline engine::Camera* PixelCamera(int width, int height) {
  engine::GameObject* go = engine::GameObject::Create("Camera");
  go->tag = "MainCamera";
  go->transform()->SetPosition({0, 0, -10});
  auto* camera = go->AddComponent<engine::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = height / 2.0f;
  camera->clearFlags = engine::CameraClearFlags::SolidColor;
  camera->backgroundColor = engine::Color::black();
  camera->targetTexture = engine::NewObject<engine::RenderTexture>(width, height);
  return camera;
}

}  // namespace testing_support
