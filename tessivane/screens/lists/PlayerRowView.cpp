/*
 * Fills one row of the player list and keeps its unread badge current. Setup stores the row's
 * state, draws it through setters that can also be called alone later, wires the five buttons and
 * joins the feed service's UnreadChanged event. Each event makes the row read the count for its
 * stored userId again. Setup may run repeatedly on one row, and OnDestroy leaves the event.
 */
#include "tessivane/screens/lists/PlayerRowView.h"

#include <utility>

#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "tessivane/appearance/Constants.h"
#include "tessivane/core/services/RemoteImageLoader.h"
#include "tessivane/screens/lists/PlayerListScreenTexts.h"

namespace tessivane::lists {

const engine::Color PlayerRowView::activeColour = engine::Color32(255, 255, 255, 255);
// As a fraction of full brightness this is 51/255 = 0.2 for red and 40/255, about 0.16, for green
// and blue, with full alpha.
const engine::Color PlayerRowView::inactiveColour = engine::Color32(51, 40, 40, 255);

namespace {

// Player row: the unread overflow text (100 and more).
constexpr std::string_view kUnreadOverflowText = "99+";
constexpr int kUnreadOverflowAt = 100;

// Clears the button first, so a repeated Setup replaces the former action instead of adding a
// second one to the same press. The action is captured by copy and does not depend on actions_
// staying unchanged. An empty action is allowed: calling an empty std::function would throw, hence
// the test inside.
void Wire(const engine::Ref<engine::Button>& button, const PlayerRowView* owner,
          const PlayerRowView::Action& action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(owner, [action] {
    if (action) action();
  });
}

}  // namespace

void PlayerRowView::Setup(int32_t id, const std::string& name, int32_t level, bool marked, bool isActive,
                          bool isLinked, const std::string& badgeKey, Action onRemove, Action onProfile,
                          Action onLink, Action onChat, Action onState) {
  // The parameters are moved from here on, so the wiring below must read actions_ and not onRemove
  // and the others.
  actions_ = {std::move(onRemove), std::move(onProfile), std::move(onLink), std::move(onChat), std::move(onState)};
  userId = id;
  active = isActive;
  linked = isLinked;
  if (nameLabel) nameLabel->SetText(name);
  if (levelLabel) levelLabel->SetText(std::to_string(level));
  if (core::RemoteImageLoader::Instance && picture)
    core::RemoteImageLoader::Instance->LoadImage(userId, picture.get());
  SetBadge(badgeKey);
  SetLinked(isLinked);
  SetActiveState(isActive);
  if (markedObject) markedObject->SetActive(marked);
  Wire(removeButton, this, actions_.onRemove);
  Wire(profileButton, this, actions_.onProfile);
  Wire(linkButton, this, actions_.onLink);
  Wire(chatButton, this, actions_.onChat);
  Wire(stateButton, this, actions_.onState);
  // Read once by hand, because the event reports changes only and a count that already exists
  // would otherwise stay unseen.
  UpdateUnread(userId);
  core::FeedService* feed = core::FeedService::Instance.get();
  // Compares the service object itself: the same one is not joined twice, and a replaced one is
  // left before the new one is joined. With no service at present, the former subscription is
  // kept.
  if (feed != nullptr && subscribedFeed_.get() != feed) {
    if (subscribedFeed_) subscribedFeed_->UnreadChanged.Remove(this, &PlayerRowView::OnUnreadChanged);
    feed->UnreadChanged.Add(this, &PlayerRowView::OnUnreadChanged);
    subscribedFeed_ = feed;
  }
}

// The link button and the linked marker exclude each other, so a linked row offers no link button.
void PlayerRowView::SetLinked(bool isLinked) {
  linked = isLinked;
  if (linkButton) linkButton->gameObject()->SetActive(!isLinked);
  if (linkedMarker) linkedMarker->SetActive(isLinked);
}

void PlayerRowView::SetLinkInteractable(bool interactable) {
  if (linkButton) linkButton->SetInteractable(interactable);
}

void PlayerRowView::SetActiveState(bool isActive) {
  active = isActive;
  for (const auto& graphic : tintedGraphics)
    if (graphic) graphic->SetColor(isActive ? activeColour : inactiveColour);
}

void PlayerRowView::SetBadge(const std::string& key) {
  // The view points at the constant or into key, and both outlive the load below.
  const std::string_view badge = key.empty() ? appearance::kBadgeDefault : std::string_view(key);
  engine::Sprite* sprite = engine::Resources::LoadKeyed<engine::Sprite>(appearance::kBadgeFolder, badge);
  if (sprite != nullptr && badgeImage) badgeImage->SetSprite(sprite);
}

void PlayerRowView::UpdateUnread(int32_t id) {
  const int32_t count = core::FeedService::Instance ? core::FeedService::Instance->GetUnread(id) : 0;
  if (!unreadBadge) return;
  // Examples: 0 hides the badge, 99 shows "99", and 100 or more shows "99+".
  unreadBadge->SetActive(count > 0);
  if (unreadLabel)
    unreadLabel->SetText(count < kUnreadOverflowAt ? std::to_string(count) : std::string(kUnreadOverflowText));
}

// The event's own counts are ignored; the row asks the service for its player's number, as Setup
// does.
void PlayerRowView::OnUnreadChanged(const core::UnreadCounts&) { UpdateUnread(userId); }

void PlayerRowView::OnDestroy() {
  if (subscribedFeed_) subscribedFeed_->UnreadChanged.Remove(this, &PlayerRowView::OnUnreadChanged);
  subscribedFeed_ = nullptr;
}

}  // namespace tessivane::lists
