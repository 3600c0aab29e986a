// The feed, list and picture services as the content builds them, against the game server: the
// player opens a conversation from the list, its entries become bubbles, the peer's picture arrives,
// a sent entry comes back from the server, and the unread counts follow.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/core/SocialServices.h"
#include "engine/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tessivane/core/services/FeedBubble.h"
#include "tessivane/core/services/FeedService.h"
#include "tessivane/core/services/ListDataService.h"
#include "tessivane/core/services/RemoteImageLoader.h"
#include "tests/support/CoreServicesFixture.h"

namespace {

using tessivane::core::FeedBubble;
using tessivane::core::FeedPageReply;
using tessivane::core::FeedScreen;
using tessivane::core::FeedSendReply;
using tessivane::core::FeedService;
using tessivane::core::ListDataService;
using tessivane::core::ListPageReply;
using tessivane::core::RemoteImageLoader;

// The fixture builds the services and signs in, and the test then follows one peer through them.
// The first list page yields the peer's id, which keys the unread count, the window, the picture
// and the messages. Requests are started, awaited with Settle, and then judged by the replies that
// the callbacks copied out. Later steps use what earlier ones fetched, so their order matters.
constexpr int32_t kFixtureUser = 1001;

class SocialServicesTest : public testing_support::CoreServicesTest {
 protected:
  void SetUp() override {
    CoreServicesTest::SetUp();
    BuildServices();
    content::core::BuildSocialServices();
    content::core::BuildPictureService();
    SignIn();
    player->Frame();
    // A failed check here keeps the test body from running, so the body can dereference the three
    // instances without testing them again.
    ASSERT_TRUE(FeedService::Instance && ListDataService::Instance && RemoteImageLoader::Instance);
  }
  // A window's entry area: the bubbles of one conversation, as the window would lay them.
  std::vector<FeedBubble*> ShowEntries(const FeedPageReply& page, engine::Transform* content, int32_t ownId) {
    std::vector<FeedBubble*> bubbles;
    for (const auto& entry : page.messages) {
      auto* bubble = engine::Instantiate<FeedBubble>(FeedService::Instance->BubblePrefab(), content);
      // The sender's id alone decides whether a bubble counts as the player's own, and with that
      // its colour.
      const bool own = entry.senderId == ownId;
      bubble->Show(entry.text, own,
                   own ? engine::Color(0.1f, 0.5f, 0.9f, 1.0f) : engine::Color(0.3f, 0.3f, 0.3f, 1.0f));
      bubbles.push_back(bubble);
    }
    return bubbles;
  }
};

TEST_F(SocialServicesTest, ConversationOpensFromTheListWithItsEntriesAndThePeersPicture) {
  ListDataService& lists = *ListDataService::Instance;
  FeedService& feed = *FeedService::Instance;
  lists.FetchPage(1, nullptr, "");
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(lists.CurrentPage && lists.CurrentPage->success);
  const auto& peer = lists.CurrentPage->players.front();
  ASSERT_EQ(peer.id, 1002);
  // The first poll counted Bram's two unread entries.
  EXPECT_EQ(feed.GetUnread(peer.id), 2);

  // Opening the row drops the count from 2 to 0 at once, before MarkRead is called below.
  feed.AddRow(peer.id, peer.displayName);
  ASSERT_TRUE(feed.HasRow(peer.id));
  EXPECT_EQ(feed.GetUnread(peer.id), 0);
  FeedScreen* window = feed.rows.Find(peer.id)->get();
  EXPECT_EQ(window->transform()->parent()->gameObject()->name, content::core::kFeedWindowsName);

  auto* avatar = engine::GameObject::Create("Avatar", window->transform())->AddComponent<engine::Image>();
  RemoteImageLoader::Instance->LoadImage(peer.id, avatar);
  std::optional<FeedPageReply> page;
  // The reply is copied, so the page can still be read once the callback has returned.
  feed.Fetch(peer.id, 0, 0, [&](const FeedPageReply* reply) { page = *reply; });
  feed.MarkRead(peer.id, nullptr);
  // One wait covers the picture, the page and the read mark started above.
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(page && page->success);
  EXPECT_NE(avatar->sprite(), RemoteImageLoader::Instance->defaultSprite);
  EXPECT_EQ(avatar->sprite()->texture()->width(), 8);

  auto* content = engine::GameObject::Create("Entries", window->transform())->AddComponent<engine::RectTransform>();
  content->SetSizeDelta({300.0f, 400.0f});
  std::vector<FeedBubble*> bubbles = ShowEntries(*page, content, kFixtureUser);
  player->Frame();
  ASSERT_EQ(bubbles.size(), 4u);
  for (FeedBubble* bubble : bubbles) {
    const auto& back = *bubble->background->rectTransform();
    EXPECT_LE(back.rect().width, 200.0f);
    // An own bubble keeps 8 from the right edge, the peer's starts 4 from the left. In this
    // content, 300 wide, an own bubble of width 200 sits at 300 - 200 - 8 = 92.
    EXPECT_EQ(back.anchoredPosition().x, bubble->isOwn ? 300.0f - back.rect().width - 8.0f : 4.0f);
  }
  EXPECT_TRUE(bubbles[1]->isOwn);

  std::optional<FeedSendReply> sent;
  feed.Send(peer.id, "On my way.", [&](const FeedSendReply* reply) { sent = *reply; });
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(sent && sent->success);
  std::optional<FeedPageReply> newer;
  // Asking from the last id of the first page leaves out the four entries already shown, so the
  // sent one comes alone.
  feed.Fetch(peer.id, page->messages.back().id, 0, [&](const FeedPageReply* reply) { newer = *reply; });
  ASSERT_TRUE(Settle());
  ASSERT_TRUE(newer);
  ASSERT_EQ(newer->messages.size(), 1u);
  EXPECT_EQ(newer->messages[0].text, "On my way.");

  // Read and expanded: the next poll counts only Dara.
  player->RunSeconds(15.0);
  ASSERT_TRUE(Settle());
  // A peer whose entries were read has no key in the map at all, rather than a key with the count
  // 0.
  EXPECT_EQ(feed.unreadCounts, (tessivane::core::UnreadCounts{{1004, 1}}));
  EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

}  // namespace
