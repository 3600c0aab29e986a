/*
 * Fetches players' pictures by user id as sprites and uploads a picture file. A load shows the
 * default sprite, then takes the cached sprite or starts DownloadRoutine, which checks the reply,
 * builds a sprite, caches it and calls back. A failed download caches the default sprite too, so
 * that id is not asked for again until ClearCache or, for the player's own id, a successful
 * upload. UploadRoutine refuses a file that is too big or has no session before anything is sent.
 */
#include "tessivane/core/services/RemoteImageLoader.h"

#include <charconv>
#include <memory>
#include <optional>
#include <utility>

#include "engine/net/DownloadHandler.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Debug.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Time.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/Singleton.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tessivane/core/request/CallbackRequest.h"
#include "tessivane/core/request/RequestTexts.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/core/request/SessionManager.h"
#include "tessivane/core/services/PictureProtocol.h"
#include "tessivane/core/services/PictureUploadReply.h"
#include "tessivane/core/services/ServiceTexts.h"

namespace tessivane::core {

namespace {

// These texts go to the log only; the caller gets the general kPictureUploadFailedText in both
// cases.
constexpr std::string_view kPictureUploadNoSessionError = "Picture upload: no session; nothing sent.";
constexpr std::string_view kPictureUploadTooLargeError =
    "Picture upload: the file is over the size limit; nothing sent.";

}  // namespace

using engine::Debug;

namespace {

// The shortest text that reads back as the same float, with '.' whatever the locale.
std::string FloatText(float value) {
  // Large enough for the shortest text of any float, so the "0" below is only a fallback. 12.5f
  // gives "12.5".
  char text[32];
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  return error == std::errc() ? std::string(text, end) : std::string("0");
}

bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

// The decoded picture when the reply counts as one.
const engine::DecodedImage* ReceivedPicture(const engine::WebRequest& request) {
  if (request.result() != engine::WebRequestResult::Success || request.responseCode() == 404) return nullptr;
  // Refuses a reply such as an HTML error page sent with a success result. The comparison is
  // case-sensitive: "image/png" passes, "Image/png" does not.
  if (!StartsWith(request.GetResponseHeader("Content-Type"), protocol::kPictureContentTypePrefix)) return nullptr;
  const engine::DecodedImage* image = engine::DownloadHandlerTexture::GetContent(request);
  // Only the width is tested: a 1x1 image counts as no picture, a 2x1 image is accepted.
  if (image == nullptr || image->width < 2) return nullptr;
  return image;
}

engine::Sprite* MakeSprite(const engine::DecodedImage& image) {
  engine::Texture2D* texture = engine::Texture2D::FromImage(image);
  if (texture == nullptr) return nullptr;
  const engine::Rect whole(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
  return engine::Sprite::Create(texture, whole, engine::Vector2(0.5f, 0.5f), 100.0f);
}

void Report(const UploadCallback& callback, bool success, const std::string& text) {
  if (callback) callback(success, text);
}

}  // namespace

void RemoteImageLoader::Awake() { ClaimSingleton(this, Instance, Lifetime::Scene); }

// User 7 at frame time 12.5 gives the base address followed by "/picture?user=7&t=12.5". Two
// requests for one user within the same frame share an address.
std::string RemoteImageLoader::PictureUrl(const std::string& baseUrl, int32_t userId, float frameTime) {
  return baseUrl + std::string(protocol::kPicturePath) + std::to_string(userId) +
         std::string(protocol::kPictureTimeText) + FloatText(frameTime);
}

void RemoteImageLoader::LoadImage(int32_t userId, engine::Image* target) {
  if (target == nullptr) {
    Debug::LogError(kPictureNoTargetError, this);
    return;
  }
  // Must come before GetSprite: a cached sprite arrives during that call, and setting the default
  // afterwards would cover it. It also keeps an earlier player's picture from showing during the
  // download.
  target->SetSprite(defaultSprite);
  // The callback may run long after this call, so it holds a Ref that OnPictureReady tests, not
  // the bare pointer.
  engine::Ref<engine::Image> handle = target;
  GetSprite(userId, [handle](engine::Ref<engine::Sprite> sprite) { OnPictureReady(handle, std::move(sprite)); });
}

void RemoteImageLoader::OnPictureReady(const engine::Ref<engine::Image>& target,
                                       engine::Ref<engine::Sprite> sprite) {
  if (target) target->SetSprite(std::move(sprite));
}

// A cached id calls back before this returns. Only finished downloads are in the cache, so a
// second call for an id still loading starts its own download.
void RemoteImageLoader::GetSprite(int32_t userId, SpriteCallback callback) {
  if (auto cached = cache.find(userId); cached != cache.end()) {
    if (callback) callback(cached->second);
    return;
  }
  StartCoroutine(DownloadRoutine(userId, std::move(callback)));
}

void RemoteImageLoader::Upload(std::vector<uint8_t> fileBytes, std::string fileName, UploadCallback callback) {
  StartCoroutine(UploadRoutine(std::move(fileBytes), std::move(fileName), std::move(callback)));
}

void RemoteImageLoader::ClearCache() { cache.clear(); }

engine::Task RemoteImageLoader::DownloadRoutine(int32_t userId, SpriteCallback callback) {
  const ApiConfig* config = ApiConfig::Instance();
  if (config == nullptr) {
    // NOTE: not a failed download, so the placeholder is not cached: nothing was asked of the server,
    // and once the configuration is back a later load of this id fetches the picture.
    Debug::LogError(std::string(kLogNoConfigText), this);
    if (callback) callback(defaultSprite);
    co_return;
  }
  engine::WebRequest request = engine::WebRequest::Get(PictureUrl(config->baseUrl, userId, engine::Time::time()));
  request.SetDownloadHandler(std::make_unique<engine::DownloadHandlerTexture>());
  engine::WebRequestAsyncOperation sending = request.SendWebRequest();
  co_await sending;

  // Stays the default when the request fails, the reply is no picture or no sprite can be made
  // from it.
  engine::Ref<engine::Sprite> sprite = defaultSprite;
  if (const engine::DecodedImage* picture = ReceivedPicture(request)) {
    if (engine::Sprite* made = MakeSprite(*picture)) sprite = made;
  }
  // Comes after MakeSprite, because the decoded picture is read from this request.
  request.Dispose();
  // Stored before the callback runs, so a callback that asks for the same id finds it here and
  // starts no second download.
  cache[userId] = sprite;
  if (callback) callback(sprite);
}

engine::Task RemoteImageLoader::UploadRoutine(std::vector<uint8_t> fileBytes, std::string fileName,
                                              UploadCallback callback) {
  const std::string failed(kPictureUploadFailedText);
  // The limit itself is allowed: 262144 bytes pass, 262145 are refused.
  if (fileBytes.size() > protocol::kMaxPictureUploadBytes) {
    Debug::LogError(kPictureUploadTooLargeError, this);
    Report(callback, false, failed);
    co_return;
  }
  if (!SessionManager::HasSession()) {
    Debug::LogError(kPictureUploadNoSessionError, this);
    Report(callback, false, failed);
    co_return;
  }

  RequestPolicy policy = ServicePolicy(kPictureUploadLabel);
  ServerRequest<PictureUploadReply> request(protocol::kPictureUploadPath, std::move(policy));
  request.AddFile(protocol::kPictureFileField, std::move(fileBytes), fileName, protocol::kPictureContentType);
  CallbackOutcome outcome = CallbackOutcome::None;
  engine::Task send = SendForCallback(&request, &outcome);
  co_await std::move(send);
  if (outcome == CallbackOutcome::Silent) co_return;
  if (outcome == CallbackOutcome::None) {
    Report(callback, false, failed);
    co_return;
  }
  const PictureUploadReply& reply = *request.reply;
  // The cache entry goes before Report, so a callback that reloads the player's own picture
  // already misses the cache.
  if (reply.success) {
    // The next load of the player's own id fetches the new picture.
    if (PlayerDataStore::Instance)
      cache.erase(PlayerDataStore::Instance->userId);
    else
      Debug::LogWarning(std::string(kPictureUploadLabel) + ": PlayerDataStore " + std::string(kLogNoStoreText),
                        this);
  }
  // Here a refusal carries the server's own errorText, unlike the fixed text of the failures
  // above.
  Report(callback, reply.success, reply.success ? reply.message : reply.errorText);
}

}  // namespace tessivane::core
