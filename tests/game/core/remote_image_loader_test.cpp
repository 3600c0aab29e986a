// The picture service against the loopback game server: one download per user id while the service
// lives, every kind of failed download caching the placeholder, and the multipart upload with the
// exact sections the server received.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "sandbox/Sandbox.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/Protocol.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/services/PictureProtocol.h"
#include "tessivane/core/services/RemoteImageLoader.h"
#include "tessivane/core/services/ServiceTexts.h"
#include "tests/support/CoreSocialFixture.h"

namespace {

using engine::Ref;
using engine::Sprite;
using sandbox::Reply;
using sandbox::ScriptedReply;
using tessivane::core::RemoteImageLoader;
namespace protocol = tessivane::core::protocol;

std::string Text(std::string_view text) { return std::string(text); }

// Encodes a blank picture; the tests tell pictures apart by their size alone.
std::vector<uint8_t> Png(int width, int height) {
  engine::Texture2D texture(width, height);
  return texture.EncodeToPNG();
}

// Runs the picture service with a 2 by 2 placeholder, which differs in size from the pictures the
// tests expect, and offers helpers that wait for the network before they return.
class RemoteImageLoaderTest : public testing_support::CoreSocialTest {
 public:
  void SetUp() override {
    CoreSocialTest::SetUp();
    placeholderTexture = engine::NewObject<engine::Texture2D>(2, 2);
    placeholder = Sprite::Create(placeholderTexture, engine::Rect(0, 0, 2, 2), engine::Vector2(0.5f, 0.5f));
    loader = engine::GameObject::Create("Pictures")->AddComponent<RemoteImageLoader>();
    loader->defaultSprite = placeholder;
    // Written directly, without a fetch, so the service knows which cached picture is the player's
    // own when an upload succeeds.
    tessivane::core::PlayerDataStore::Instance->userId = testing_support::kFixtureUserId;
  }
  // The sprite GetSprite hands over once the network settled (none when the callback did not run).
  std::optional<Ref<Sprite>> Get(int32_t userId) {
    // Two layers: no value means the callback did not run, while a held empty reference means it
    // ran without a sprite.
    std::optional<Ref<Sprite>> got;
    loader->GetSprite(userId, [&got](Ref<Sprite> sprite) { got = sprite; });
    EXPECT_TRUE(SettleAll());
    return got;
  }
  std::size_t Downloads() const { return server->RequestsTo(Text(protocol::kPictureRoute)).size(); }
  struct Uploaded {
    bool called = false;
    bool success = false;
    std::string text;
  };
  // The callback writes into a local, so the wait must finish before the result is returned. If
  // the callback does not run, called stays false.
  Uploaded Upload(std::vector<uint8_t> bytes, std::string name = "me.png") {
    Uploaded result;
    loader->Upload(std::move(bytes), std::move(name), [&result](bool success, const std::string& text) {
      result = {true, success, text};
    });
    EXPECT_TRUE(SettleAll());
    return result;
  }

  // Public, because the arranging lambdas of the upload cases reach the fixture through a plain
  // reference to this class.
  void ScriptUpload(const std::string& path, const ScriptedReply& reply) { server->Script("POST", path, reply); }

  engine::Texture2D* placeholderTexture = nullptr;
  Sprite* placeholder = nullptr;
  Ref<RemoteImageLoader> loader;
};

TEST_F(RemoteImageLoaderTest, PictureAddressEndsWithTheFrameTime) {
  // The time is written without padding: 12.5 stays 12.5 and 0 has no decimals. One third needs
  // 0.33333334, since fewer digits would read back as another float.
  EXPECT_EQ(RemoteImageLoader::PictureUrl("http://h", 7, 12.5f), "http://h/picture?user=7&t=12.5");
  EXPECT_EQ(RemoteImageLoader::PictureUrl("http://h", -1, 0.0f), "http://h/picture?user=-1&t=0");
  EXPECT_EQ(RemoteImageLoader::PictureUrl("", 1001, 1.0f / 3.0f), "/picture?user=1001&t=0.33333334");

  // Lets some frames pass so the clock has moved on from its start value.
  player->RunFrames(30);
  // Read before the call, because the address carries the time of the request and Get lets more
  // frames run while it waits.
  const float requestTime = engine::Time::time();
  ASSERT_TRUE(Get(1002).has_value());
  const std::vector<sandbox::Request> received = server->RequestsTo(Text(protocol::kPictureRoute));
  ASSERT_EQ(received.size(), 1u);
  ASSERT_EQ(received[0].query.size(), 2u);
  EXPECT_EQ(received[0].query[0], (std::pair<std::string, std::string>{Text(protocol::kPictureUserQuery), "1002"}));
  EXPECT_EQ(received[0].query[1].first, Text(protocol::kPictureTimeQuery));
  // The shortest text that reads back as the same float.
  EXPECT_EQ(std::stof(received[0].query[1].second), requestTime);
  EXPECT_EQ(received[0].method, "GET");
  EXPECT_TRUE(received[0].body.empty());
}

TEST_F(RemoteImageLoaderTest, PictureIsDownloadedOnceAndThenComesFromTheCache) {
  std::optional<Ref<Sprite>> first = Get(1001);
  ASSERT_TRUE(first && *first);
  const Sprite& sprite = **first;
  EXPECT_NE(&sprite, placeholder);
  EXPECT_EQ(sprite.texture()->width(), 8);
  EXPECT_EQ(sprite.rect().width, 8.0f);
  EXPECT_EQ(sprite.rect().height, 8.0f);
  EXPECT_EQ(sprite.pixelsPerUnit(), 100.0f);
  // The pivot is in pixels: the middle of an 8 by 8 picture is 4, 4.
  EXPECT_EQ(sprite.pivot(), engine::Vector2(4.0f, 4.0f));

  bool atOnce = false;
  // The flag is checked without waiting, which proves that a cached picture is handed over within
  // the call.
  loader->GetSprite(1001, [&](Ref<Sprite> cached) { atOnce = cached == *first; });
  EXPECT_TRUE(atOnce);
  // A cached id with no callback must be accepted and must not start a download.
  loader->GetSprite(1001, nullptr);
  ASSERT_TRUE(SettleAll());
  EXPECT_EQ(Downloads(), 1u);
  EXPECT_EQ(Errors(), 0);
}

// One way for a download to fail; without a script the server gives its own answer for that user.
struct FailedDownload {
  const char* name;
  int32_t user;
  std::optional<ScriptedReply> script;
};

TEST_F(RemoteImageLoaderTest, EveryFailedDownloadCachesThePlaceholderSilently) {
  // Encodes the same picture twice, once for the bytes and once for the length. Both temporaries
  // live until the string has copied them.
  const std::string png(reinterpret_cast<const char*>(Png(4, 4).data()), Png(4, 4).size());
  // Where a content type or a status is at fault, the body is still a valid PNG, so only that one
  // property can cause the failure.
  const FailedDownload cases[] = {
      {"no picture (404)", 4242, std::nullopt},
      {"one pixel wide", 1009, std::nullopt},
      {"other content type", 1002, ScriptedReply::Respond(Reply::Text(png, "application/octet-stream"))},
      {"no content type", 1003, ScriptedReply::Respond(Reply::Text(png, ""))},
      {"not a picture", 1004, ScriptedReply::Respond(Reply::Text("<html></html>", "image/png"))},
      {"server error", 1005, ScriptedReply::Respond(Reply::Text(png, "image/png", 500))},
      {"dropped connection", 1006, ScriptedReply::DropConnection()},
  };
  for (const FailedDownload& c : cases) {
    if (c.script) server->Script("GET", Text(protocol::kPictureRoute), *c.script);
    std::optional<Ref<Sprite>> got = Get(c.user);
    // These scripts are set without a count, so they are removed before they can answer the next
    // case.
    server->ClearScripts();
    ASSERT_TRUE(got.has_value()) << c.name;
    EXPECT_EQ(got->get(), placeholder) << c.name;
    EXPECT_EQ(loader->cache.at(c.user).get(), placeholder) << c.name;
  }
  EXPECT_EQ(Errors(), 0);

  // Not asked for again while the entry stays; asked again after ClearCache.
  const std::size_t downloads = Downloads();
  // User 1002 failed above and now has the placeholder cached, so this call adds no download.
  // After ClearCache the server's own picture comes through.
  ASSERT_TRUE(Get(1002).has_value());
  EXPECT_EQ(Downloads(), downloads);
  loader->ClearCache();
  std::optional<Ref<Sprite>> again = Get(1002);
  EXPECT_EQ(Downloads(), downloads + 1);
  ASSERT_TRUE(again && *again);
  EXPECT_NE(again->get(), placeholder);
}

// The second call comes before the first result is cached, so the two do not share a download.
// Each callback gets its own sprite, and the cache ends up holding the later one.
TEST_F(RemoteImageLoaderTest, TwoLoadsOfANewIdRunTwoDownloadsAndBothHearBack) {
  std::vector<Ref<Sprite>> got;
  loader->GetSprite(1003, [&](Ref<Sprite> sprite) { got.push_back(sprite); });
  loader->GetSprite(1003, [&](Ref<Sprite> sprite) { got.push_back(sprite); });
  ASSERT_TRUE(SettleAll());
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(Downloads(), 2u);
  for (const Ref<Sprite>& sprite : got) {
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture()->width(), 16);
  }
  EXPECT_EQ(loader->cache.at(1003), got[1]);
}

TEST_F(RemoteImageLoaderTest, ImageShowsThePlaceholderAtOnceThenThePicture) {
  auto* image = engine::GameObject::Create("Avatar")->AddComponent<engine::Image>();
  loader->LoadImage(1002, image);
  // Checked before any waiting: the placeholder is set within the call.
  EXPECT_EQ(image->sprite().get(), placeholder);
  ASSERT_TRUE(SettleAll());
  ASSERT_TRUE(image->sprite());
  EXPECT_EQ(image->sprite(), loader->cache.at(1002));
  EXPECT_NE(image->sprite().get(), placeholder);

  // From the cache, within the call and without a request.
  auto* second = engine::GameObject::Create("Avatar2")->AddComponent<engine::Image>();
  loader->LoadImage(1002, second);
  EXPECT_EQ(second->sprite(), loader->cache.at(1002));
  EXPECT_EQ(Downloads(), 1u);
}

TEST_F(RemoteImageLoaderTest, ImageDestroyedBeforeItsPictureArrivesIsLeftAlone) {
  auto* image = engine::GameObject::Create("Avatar")->AddComponent<engine::Image>();
  loader->LoadImage(1003, image);
  // Destroyed while the download is still open. The picture must still reach the cache, without an
  // error from the missing image.
  engine::Object::Destroy(image->gameObject());
  ASSERT_TRUE(SettleAll());
  ASSERT_EQ(loader->cache.count(1003), 1u);
  EXPECT_NE(loader->cache.at(1003).get(), placeholder);
  EXPECT_EQ(Errors(), 0);

  loader->LoadImage(1003, nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, tessivane::core::kPictureNoTargetError));
}

TEST_F(RemoteImageLoaderTest, DownloadStopsWithTheServiceAndCallsNoOneBack) {
  // Holds the reply back for 300 milliseconds, so the service is destroyed while its download is
  // open.
  server->Script("GET", Text(protocol::kPictureRoute), ScriptedReply::Stall(std::chrono::milliseconds(300)));
  bool called = false;
  loader->GetSprite(1001, [&](Ref<Sprite>) { called = true; });
  // Waits until the request has really started; destroying the service before that would prove
  // nothing about stopping one.
  ASSERT_TRUE(RunUntil([&] { return server->RequestCount() > 0 || engine::WebRequest::InFlightCount() > 0; }));
  engine::Object::Destroy(loader->gameObject());
  ASSERT_TRUE(SettleAll());
  EXPECT_FALSE(called);
  EXPECT_EQ(engine::WebRequest::InFlightCount(), 0u);
}

TEST_F(RemoteImageLoaderTest, UploadPostsTheSessionThenTheFileAndForgetsOnlyTheOwnPicture) {
  // Two pictures are cached, the player's own and another, so the test can see that only entry
  // 1001 is dropped.
  ASSERT_TRUE(Get(1001).has_value());
  ASSERT_TRUE(Get(1002).has_value());
  const std::vector<uint8_t> picture = Png(5, 3);
  const Uploaded result = Upload(picture, "portrait.png");
  EXPECT_TRUE(result.called);
  EXPECT_TRUE(result.success);
  EXPECT_EQ(result.text, "Picture saved.");

  const std::vector<sandbox::Request> received = server->RequestsTo(Text(protocol::kPictureUploadPath));
  ASSERT_EQ(received.size(), 1u);
  ASSERT_EQ(received[0].sections.size(), 2u);
  const sandbox::Section& session = received[0].sections[0];
  EXPECT_EQ(session.name, Text(protocol::kSessionField));
  EXPECT_EQ(session.data, Text(testing_support::kFixtureSession));
  EXPECT_TRUE(session.fileName.empty());
  const sandbox::Section& file = received[0].sections[1];
  EXPECT_EQ(file.name, Text(protocol::kPictureFileField));
  EXPECT_EQ(file.fileName, "portrait.png");
  EXPECT_EQ(file.contentType, Text(protocol::kPictureContentType));
  EXPECT_EQ(file.data, std::string(picture.begin(), picture.end()));
  // Only the start is compared, because the boundary text follows it.
  EXPECT_EQ(received[0].Header("Content-Type").rfind("multipart/form-data; boundary=", 0), 0u);

  EXPECT_EQ(loader->cache.count(1001), 0u);
  EXPECT_EQ(loader->cache.count(1002), 1u);
  std::optional<Ref<Sprite>> fresh = Get(1001);
  ASSERT_TRUE(fresh && *fresh);
  // Width 5 is that of the uploaded 5 by 3 picture, so the new download did not return the earlier
  // one, which was 8 wide.
  EXPECT_EQ((*fresh)->texture()->width(), 5);
  EXPECT_FALSE(log.Contains(testing_support::kFixtureSession));
}

// Entry 1001 is absent, so there is nothing to forget; the count of 1 shows that the other picture
// was left in place.
TEST_F(RemoteImageLoaderTest, UploadWhenTheOwnPictureIsNotCachedStillSucceeds) {
  ASSERT_TRUE(Get(1002).has_value());
  const Uploaded result = Upload(Png(2, 2));
  EXPECT_TRUE(result.success);
  EXPECT_EQ(result.text, "Picture saved.");
  EXPECT_EQ(loader->cache.size(), 1u);
}

// One way for an upload to end badly: whether a request went out, whether the caller heard back,
// what it heard, and whether an error was logged.
struct UploadEnd {
  const char* name;
  std::function<void(RemoteImageLoaderTest&)> arrange;
  std::vector<uint8_t> bytes;
  bool sent;
  bool called;
  std::string text;  // what the callback hears (success is false in every case)
  bool logsError;
};

TEST_F(RemoteImageLoaderTest, UploadThatFailsReportsWhyOrStaysSilentForASceneChange) {
  const std::string failed = Text(tessivane::core::kPictureUploadFailedText);
  // An unsuccessful reply carrying exactly this message stands for an expired session, not for an
  // ordinary refusal with a text to show.
  const std::string expired = R"({"success":false,"message":")" + Text(tessivane::core::kSessionExpiredMessage) +
                              R"("})";
  const std::string path = Text(protocol::kPictureUploadPath);
  const auto script = [path](ScriptedReply reply) {
    return [path, reply](RemoteImageLoaderTest& test) { test.ScriptUpload(path, reply); };
  };
  // A refusal passes on the server's own words and logs nothing, while technical failures give the
  // general text and an error line. One byte over the limit, or no session, stops the upload
  // before it is sent. Expiry comes last because it takes the service away, which the next round
  // would need.
  const UploadEnd cases[] = {
      {"refused by the server", {}, {1, 2, 3}, true, true, "The file is not a PNG picture.", false},
      {"dropped connection", script(ScriptedReply::DropConnection()), Png(2, 2), true, true, failed, true},
      {"unreadable reply", script(ScriptedReply::Respond(Reply::Text("oops", "text/plain"))), Png(2, 2), true, true,
       failed, true},
      {"over the size limit",
       {},
       std::vector<uint8_t>(protocol::kMaxPictureUploadBytes + 1, 7),
       false,
       true,
       failed,
       true},
      {"no session", [](RemoteImageLoaderTest&) { tessivane::core::SessionManager::Instance->ClearSession(); },
       Png(2, 2), false, true, failed, true},
      {"session expired", script(ScriptedReply::Respond(Reply::Text(expired, "application/json"))), Png(2, 2), true,
       false, "", false},
  };
  for (const UploadEnd& c : cases) {
    // Signs in again each round, since one of the cases clears the session.
    SignIn();
    log.Clear();
    server->ClearRequests();
    // Puts the player's own picture in the cache, so the check at the end can show that a failed
    // upload does not drop it.
    ASSERT_TRUE(Get(1001).has_value());
    if (c.arrange) c.arrange(*this);
    const Uploaded result = Upload(c.bytes);
    server->ClearScripts();
    EXPECT_EQ(!server->RequestsTo(path).empty(), c.sent) << c.name;
    EXPECT_EQ(result.called, c.called) << c.name;
    EXPECT_FALSE(result.success) << c.name;
    EXPECT_EQ(result.text, c.text) << c.name;
    EXPECT_EQ(Errors() > 0, c.logsError) << c.name;
    // The expired session left for another scene, and the scene's service went with it.
    ASSERT_EQ(static_cast<bool>(loader), c.called) << c.name;
    if (loader) {
      EXPECT_EQ(loader->cache.count(1001), 1u) << c.name;
    }
  }
}

TEST_F(RemoteImageLoaderTest, ServiceIsASingletonOfItsScene) {
  engine::Ref<engine::GameObject> second = engine::GameObject::Create("Pictures2");
  second->AddComponent<RemoteImageLoader>();
  // The duplicate's object is gone after a frame, while the first service stays the instance.
  player->Frame();
  EXPECT_FALSE(second);
  EXPECT_EQ(RemoteImageLoader::Instance.get(), loader.get());
  engine::SceneManager::RegisterScene("CoreSocial.Next", [] {});
  engine::SceneManager::LoadScene("CoreSocial.Next");
  player->Frame();
  player->Frame();
  // The service does not outlive its scene, so the instance reads as empty once the next scene is
  // in place.
  EXPECT_FALSE(RemoteImageLoader::Instance);
}

}  // namespace
