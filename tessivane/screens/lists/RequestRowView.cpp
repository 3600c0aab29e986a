/*
 * Fills a row with a player's data and points its buttons at the caller's actions. Both Show
 * methods store the actions first, then fill the labels and picture, set which buttons are
 * visible, and route the clicks. A row can be shown again for another request, in either
 * direction, because old listeners are dropped before new ones are added.
 */
#include "tessivane/screens/lists/RequestRowView.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "tessivane/core/services/RemoteImageLoader.h"

namespace tessivane::lists {

namespace {

// Clearing first keeps one action per button; otherwise a reused row would also run its earlier
// request's action. The listener holds its own copy of the action, and an empty action makes the
// click do nothing.
void Route(const engine::Ref<engine::Button>& button, const RequestRowView* owner,
           const RequestRowView::Action& action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(owner, [action] {
    if (action) action();
  });
}

void Show(const engine::Ref<engine::Button>& button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

}  // namespace

void RequestRowView::Fill(int32_t userId, const std::string& name, int32_t level) {
  if (nameLabel) nameLabel->SetText(name);
  if (levelLabel) levelLabel->SetText(std::to_string(level));
  if (core::RemoteImageLoader::Instance && picture)
    core::RemoteImageLoader::Instance->LoadImage(userId, picture.get());
}

void RequestRowView::ShowIncoming(int32_t userId, const std::string& name, int32_t level, Action onAccept,
                                  Action onDecline) {
  first_ = std::move(onAccept);
  second_ = std::move(onDecline);
  Fill(userId, name, level);
  Show(acceptButton, true);
  Show(declineButton, true);
  Route(acceptButton, this, first_);
  Route(declineButton, this, second_);
}

void RequestRowView::ShowOutgoing(int32_t userId, const std::string& name, int32_t level, Action onCancel) {
  first_ = nullptr;
  second_ = std::move(onCancel);
  Fill(userId, name, level);
  Show(acceptButton, false);
  Show(declineButton, true);
  // The hidden accept button must not keep an earlier incoming request's action either.
  if (acceptButton) acceptButton->onClick.RemoveAllListeners();
  Route(declineButton, this, second_);
}

}  // namespace tessivane::lists
