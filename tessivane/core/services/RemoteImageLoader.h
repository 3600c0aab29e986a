#pragma once
// RemoteImageLoader: the picture service of the screens that show players. It fetches a player's
// picture from the game server by user id, keeps one sprite per user id while it lives (the
// placeholder after a failed download, so an id is not asked for again), and uploads the player's
// own picture as a multipart form. One per scene; it does not survive scene loads.
//
// Choices:
// - The picture address ends with the frame time, so every download names a fresh address.
// - A picture counts only when the request succeeded, the reply declares a picture content type and
//   it decodes to a texture at least 2 pixels wide; anything else caches the placeholder, silently.
//   Without a configuration nothing is downloaded: the placeholder is shown but not cached.
// - Two loads of one id before its download ends start two downloads; the last to end decides.
// - The upload refuses files over the server's limit and a missing session before sending, and a
//   reply it cannot read is logged: in each case the callback hears (false, the failure text), so
//   the screen that waits on it never hangs. A reply check that changes scene calls no callback.
// - Sprites and textures made here are never destroyed by the service: windows that outlive the
//   scene (the feed's) may still show them.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace tessivane::core {

// The picture, or the placeholder.
using SpriteCallback = std::function<void(engine::Ref<engine::Sprite> sprite)>;
// (true, the server's message) after a success, else (false, why).
using UploadCallback = std::function<void(bool success, const std::string& text)>;

class RemoteImageLoader : public engine::MonoBehaviour {
 public:
  static inline engine::Ref<RemoteImageLoader> Instance;

  // Set in the scene: shown at once by every LoadImage, and kept for an id whose picture cannot be had.
  engine::Ref<engine::Sprite> defaultSprite;
  // One entry per user id asked for: the picture, or defaultSprite after a failed download.
  std::map<int32_t, engine::Ref<engine::Sprite>> cache;

  void Awake() override;

  // The target shows the placeholder at once, then the picture as soon as it is known (at once from
  // the cache). A target destroyed meanwhile is left alone.
  void LoadImage(int32_t userId, engine::Image* target);
  // Shows `sprite` on the target if the target still exists.
  static void OnPictureReady(const engine::Ref<engine::Image>& target, engine::Ref<engine::Sprite> sprite);
  // Calls back exactly once while the service lives: at once with a cached sprite, else when the
  // download ends. The callback may be empty.
  void GetSprite(int32_t userId, SpriteCallback callback);
  // Posts the file (its whole bytes, its name without folders) as the player's picture.
  void Upload(std::vector<uint8_t> fileBytes, std::string fileName, UploadCallback callback);
  void ClearCache();

  engine::Task DownloadRoutine(int32_t userId, SpriteCallback callback);
  engine::Task UploadRoutine(std::vector<uint8_t> fileBytes, std::string fileName, UploadCallback callback);

  // Base address, path, user id, the second fixed text and the frame time.
  static std::string PictureUrl(const std::string& baseUrl, int32_t userId, float frameTime);
};

}  // namespace tessivane::core
