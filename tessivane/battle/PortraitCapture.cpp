/*
 * Turns a character prefab into a still sprite within one call, using a camera that draws on
 * request. Capture builds and dresses a temporary object, and Render photographs it and copies the
 * pixels into a lasting texture. Sprite and texture are recorded together in portraits_, from
 * which Release and OnDestroy free them. Callers get a plain pointer that must not be used after
 * either of those has run.
 */
#include "tessivane/battle/PortraitCapture.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/math/ColorUtility.h"
#include "engine/math/Quaternion.h"
#include "engine/render/RenderTexture.h"
#include "tessivane/appearance/CharacterRig.h"
#include "tessivane/battle/ScreenConstants.h"
#include "tessivane/core/Singleton.h"

namespace tessivane::battle {

void PortraitCapture::Awake() {
  if (!core::ClaimSingleton(this, Instance, core::Lifetime::Scene)) return;
  // Turned off so that it draws no frames by itself; Render calls it by hand when a picture is
  // wanted.
  if (captureCamera) captureCamera->SetEnabled(false);
}

void PortraitCapture::OnDestroy() {
  // A second instance that lost the claim in Awake must not clear the reference to the one in use.
  if (Instance.get() == this) Instance = nullptr;
  for (const Portrait& portrait : portraits_) {
    if (portrait.sprite) engine::Object::Destroy(portrait.sprite.get());
    if (portrait.texture) engine::Object::Destroy(portrait.texture.get());
  }
  portraits_.clear();
}

engine::Sprite* PortraitCapture::Capture(const engine::Prefab& prefab, std::string_view colourKey,
                                         std::string_view colourHtml, std::string_view slot1,
                                         std::string_view slot2, std::string_view slot3, std::string_view slot4) {
  if (!prefab || !captureCamera) return nullptr;
  engine::GameObject* instance = engine::Instantiate(prefab, spawnPosition, engine::Quaternion::identity());
  if (instance == nullptr) return nullptr;
  instance->name = std::string(kPortraitInstanceName);
  if (auto* rig = instance->GetComponent<appearance::CharacterRig>()) {
    engine::Color colour = engine::Color::white();
    if (!colourHtml.empty()) engine::ColorUtility::TryParseHtmlString(colourHtml, colour);
    rig->SetPartColour(colourKey, colour);
    rig->ApplyOutfit(slot1, slot2, slot3, slot4);
  }
  // A step of zero time poses the dressed rig now, because the picture is taken before the next
  // frame could do it.
  if (auto* animator = instance->GetComponent<engine::Animator>()) animator->Update(0.0f);
  engine::Sprite* sprite = Render(instance);
  engine::Object::Destroy(instance);
  return sprite;
}

engine::Sprite* PortraitCapture::Render(engine::GameObject* target) {
  engine::Transform* camera = captureCamera->transform();
  const engine::Vector3 at = target->transform()->position();
  // Aims 1.5 units above the target's origin and keeps the camera's own depth: the default spawn
  // point (100, 100, 0) gives x 100 and y 101.5.
  camera->SetPosition({at.x, at.y + 1.5f, camera->position().z});

  auto* renderTexture = engine::NewObject<engine::RenderTexture>(width, height, 24,
                                                                 engine::RenderTextureFormat::ARGB32);
  captureCamera->targetTexture = renderTexture;
  captureCamera->Render();
  // ReadPixels copies from the active render texture, so this has to come after the drawing and
  // before the copy.
  engine::RenderTexture::SetActive(renderTexture);
  auto* texture = engine::NewObject<engine::Texture2D>(width, height, engine::TextureFormat::ARGB32, false, false);
  texture->ReadPixels(engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0, 0);
  texture->Apply(true, false);
  // The active slot and the camera both let go of the render texture before it is released and
  // destroyed.
  engine::RenderTexture::SetActive(nullptr);
  captureCamera->targetTexture = nullptr;
  renderTexture->Release();
  engine::Object::Destroy(renderTexture);

  engine::Sprite* sprite = engine::Sprite::Create(
      texture, engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), {0.5f, 0.5f}, 100.0f);
  if (sprite == nullptr) {
    // The texture is not in portraits_ yet, so neither Release nor OnDestroy would free it.
    engine::Object::Destroy(texture);
    return nullptr;
  }
  portraits_.push_back({sprite, texture});
  return sprite;
}

void PortraitCapture::Release(engine::Sprite* portrait) {
  if (portrait == nullptr) return;
  auto it = std::find_if(portraits_.begin(), portraits_.end(),
                         [portrait](const Portrait& p) { return p.sprite.Identity() == portrait; });
  if (it == portraits_.end()) return;
  if (it->sprite) engine::Object::Destroy(it->sprite.get());
  if (it->texture) engine::Object::Destroy(it->texture.get());
  portraits_.erase(it);
}

}  // namespace tessivane::battle
