/*
 * Turns a typed id into one found player and one action on that player. Search checks the id and
 * asks the list service; OnSearchResult stores the match in found, and SetupAction gives the
 * action button its job from the relation string. A send goes straight out, but an accept needs a
 * request id, which is looked up on the service's current page and, failing that, after page 1 was
 * loaded. Send and accept callbacks carry a panel handle and the name, so their popup can be built
 * even when the panel is gone.
 */
#include "tessivane/screens/lists/PlayerSearchPanel.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Debug.h"
#include "engine/platform/TextTools.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/services/ListDataService.h"
#include "tessivane/core/services/RemoteImageLoader.h"
#include "tessivane/screens/lists/PlayerSearchProtocol.h"
#include "tessivane/screens/lists/PlayerSearchTexts.h"

namespace tessivane::lists {

using core::AppOverlay;
using core::ListDataService;
using engine::Ref;

namespace {

// Every popup of the panel stays for the overlay's default time.
constexpr float kDefaultMessageTime = -1.0f;

void Popup(std::string_view text) { AppOverlay::ShowMessage(text, kDefaultMessageTime); }

// The reply's own message, or `fallback` when there is no reply or it says nothing.
template <class Reply>
void PopupMessageOr(const Reply* reply, std::string_view fallback) {
  Popup(reply != nullptr && !reply->message.empty() ? std::string_view(reply->message) : fallback);
}

// The request id of `userId`'s incoming request on the list service's current page.
std::optional<int32_t> IncomingRequestOf(int32_t userId) {
  // Reads the instance directly and not through ListService, so a missing service is not logged
  // here. No service, no page and no matching entry all give none, which Accept answers by trying
  // to load a page.
  ListDataService* lists = ListDataService::Instance.get();
  if (lists == nullptr || !lists->CurrentPage) return std::nullopt;
  // The first entry with this user id settles the answer, even when its request id is negative;
  // later entries are not looked at.
  for (const core::ListPendingEntry& entry : lists->CurrentPage->incoming) {
    if (entry.userId != userId) continue;
    // A negative id names no request the server could answer.
    if (entry.requestId < 0) return std::nullopt;
    return entry.requestId;
  }
  return std::nullopt;
}

// The popup of a send or an accept; true when the server took it.
bool ReportSent(const core::ListActionReply* reply, const std::string& name) {
  // The result tells OnSent whether to change the panel. The function itself touches no panel, so
  // the callback can also use it after the panel closed.
  if (reply == nullptr || !reply->success) {
    PopupMessageOr(reply, kSearchSendFailedText);
    return false;
  }
  Popup(std::string(kSearchSentPrefix) + name + std::string(kSearchSentSuffix));
  return true;
}

// The counterpart of ReportSent for an accept; true lets OnAccepted move the button on to the
// related state.
bool ReportAccepted(const core::ListActionReply* reply, const std::string& name) {
  if (reply == nullptr || !reply->success) {
    PopupMessageOr(reply, kSearchAcceptFailedText);
    return false;
  }
  Popup(std::string(kSearchAcceptedPrefix) + name + std::string(kSearchAcceptedSuffix));
  return true;
}

// Logs a missing service in one place, so callers simply return on null.
ListDataService* ListService() {
  ListDataService* lists = ListDataService::Instance.get();
  if (lists == nullptr) engine::Debug::LogError(kSearchNoListServiceText);
  return lists;
}

}  // namespace

// Hides the result area until a search succeeds. The action button gets no listener here, because
// its job is known only once SetupAction has seen a relation.
void PlayerSearchPanel::Start() {
  SetShown(PictureHolder(), false);
  if (nameLabel) SetShown(nameLabel->gameObject(), false);
  if (actionButton) SetShown(actionButton->gameObject(), false);
  if (searchButton) searchButton->onClick.AddListener(this, &PlayerSearchPanel::Search);
  if (closeButton) closeButton->onClick.AddListener(this, &PlayerSearchPanel::Close);
}

void PlayerSearchPanel::OnDestroy() {
  for (const Ref<engine::Button>& button : {searchButton, actionButton, closeButton})
    if (button) button->onClick.RemoveAllListeners();
}

std::optional<int32_t> PlayerSearchPanel::ParseId(std::string_view text) {
  text = engine::Trim(text);
  bool negative = false;
  // Takes off one sign at most: in "+-5" the second sign reaches the digit loop and is refused
  // there.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Catches empty text, text of blanks alone and a lone sign, which would otherwise pass the loop
  // and count as 0.
  if (text.empty()) return std::nullopt;
  // Gathered as a negative number, so the most negative 32-bit value parses too.
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // "42" runs 0, -4, -42 and is turned into 42 after the loop.
    value = value * 10 - (c - '0');
    // Tested after every digit, so the value before a step is never below -2147483648 and the next
    // step reaches -21474836489 at the lowest, well within 64 bits. However long the input,
    // nothing overflows.
    if (value < std::numeric_limits<int32_t>::min()) return std::nullopt;
  }
  if (!negative) {
    value = -value;
    // The positive range is one shorter: "2147483648" passes the loop as -2147483648 and is
    // refused only here, while "-2147483648" is accepted.
    if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

void PlayerSearchPanel::Search() {
  // A missing input field counts as empty text and so ends in the invalid id popup.
  const std::optional<int32_t> id = ParseId(idInput ? idInput->text() : std::string());
  // ParseId accepts 0 and negative numbers, so "0" and "-5" are turned away here, before any
  // request is made.
  if (!id || *id <= 0) {
    Popup(kSearchInvalidIdText);
    return;
  }
  ListDataService* lists = ListService();
  if (lists == nullptr) return;
  const Ref<PlayerSearchPanel> self(this);
  lists->SearchByNumber(*id, [self](const core::ListSearchReply* reply) {
    if (self) self->OnSearchResult(reply);
  });
}

void PlayerSearchPanel::OnSearchResult(const core::ListSearchReply* reply) {
  // A successful reply without players counts as not found. The old result is hidden, so no
  // earlier player stays on screen beside the popup. found keeps its former value, but the button
  // that would act on it is hidden.
  if (reply == nullptr || !reply->success || reply->players.empty()) {
    HideResult();
    PopupMessageOr(reply, kSearchNotFoundText);
    return;
  }
  // Only the first match is used, even if the reply holds several.
  found = reply->players.front();
  const std::string name = found->displayName.empty() ? found->accountName : found->displayName;
  SetShown(PictureHolder(), true);
  if (nameLabel) {
    SetShown(nameLabel->gameObject(), true);
    nameLabel->SetText(name);
  }
  if (actionButton) SetShown(actionButton->gameObject(), true);
  if (core::RemoteImageLoader* pictures = core::RemoteImageLoader::Instance.get(); pictures != nullptr && picture)
    pictures->LoadImage(found->id, picture.get());
  // Undoes what ShowPending did for an earlier result; the button itself was shown again above.
  if (pendingMark) SetShown(pendingMark->gameObject(), false);
  // Must come before SetupAction, which only adds listeners: otherwise one press would also run
  // the action of the previous search.
  if (actionButton) actionButton->onClick.RemoveAllListeners();
  SetupAction(found->relation, name);
}

void PlayerSearchPanel::SetupAction(const std::string& relation, const std::string& name) {
  if (relation == protocol::kSearchRelationUnrelated) {
    SetActionText(kSearchSendText);
    if (actionButton) {
      // Needed because an earlier result may have left the button disabled in the related case.
      actionButton->SetInteractable(true);
      // The name is copied, since the parameter ends with this call while the press comes later.
      // The plain this relies on OnDestroy removing the listener.
      actionButton->onClick.AddListener(this, [this, name] { SendRequestTo(name); });
    }
  } else if (relation == protocol::kSearchRelationIncoming) {
    SetActionText(kSearchAcceptText);
    if (actionButton) {
      actionButton->SetInteractable(true);
      actionButton->onClick.AddListener(this, [this, name] { Accept(name); });
    }
  } else if (relation == protocol::kSearchRelationPending) {
    ShowPending();
  } else if (relation == protocol::kSearchRelationRelated) {
    SetActionText(kSearchRelatedText);
    // The button stays visible but cannot be pressed. After an accept its listener is still
    // attached, and being disabled is what keeps it from sending again.
    if (actionButton) actionButton->SetInteractable(false);
  }
}

void PlayerSearchPanel::SetActionText(std::string_view text) {
  for (const Ref<engine::RichText>& label : {actionText1, actionText2, actionText3})
    if (label) label->SetText(text);
}

void PlayerSearchPanel::HideResult() {
  SetShown(PictureHolder(), false);
  if (pendingMark) SetShown(pendingMark->gameObject(), false);
  if (nameLabel) SetShown(nameLabel->gameObject(), false);
  if (actionButton) SetShown(actionButton->gameObject(), false);
}

void PlayerSearchPanel::Close() {
  HideResult();
  engine::Object::Destroy(gameObject());
}

void PlayerSearchPanel::SendRequestTo(const std::string& name) {
  ListDataService* lists = ListService();
  // The id to send is taken from found, so without a stored match there is nothing to request.
  if (lists == nullptr || !found) return;
  const Ref<PlayerSearchPanel> self(this);
  // The coroutine runs on the service and not on the panel, so destroying the panel does not stop
  // a request under way.
  lists->StartCoroutine(lists->SendRequest(std::string(protocol::kSearchSendRequestPath),
                                           std::string(protocol::kSearchUserIdField), std::to_string(found->id),
                                           [self, name](const core::ListActionReply* reply) {
                                             if (self) {
                                               self->OnSent(reply, name);
                                             } else {
                                               ReportSent(reply, name);
                                             }
                                           }));
}

void PlayerSearchPanel::OnSent(const core::ListActionReply* reply, const std::string& name) {
  // Only a send the server took replaces the button with the pending mark; after a failure the
  // button stays for another try.
  if (ReportSent(reply, name)) ShowPending();
}

void PlayerSearchPanel::Accept(const std::string& name) {
  if (!found) return;
  // Copied out of found, because another search may replace that value before the page arrives.
  const int32_t userId = found->id;
  // The page already held by the service is tried first, which saves a load when it lists the
  // request.
  if (const std::optional<int32_t> requestId = IncomingRequestOf(userId)) {
    AcceptRequest(*requestId, name);
    return;
  }
  ListDataService* lists = ListService();
  if (lists == nullptr) return;
  const Ref<PlayerSearchPanel> self(this);
  // The service hands over none after a transport failure; the page it kept is searched then.
  lists->FetchPage(
      1,
      [self, userId, name](const core::ListPageReply*) {
        if (self) {
          self->OnRequestsLoaded(userId, name);
        } else {
          AcceptLoaded(nullptr, userId, name);
        }
      },
      std::string());
}

void PlayerSearchPanel::OnRequestsLoaded(int32_t userId, const std::string& name) {
  AcceptLoaded(this, userId, name);
}

// Runs after the load, with a handle that may be empty and is only passed on, never used here. A
// request that is still missing ends in a popup and not in another load, so an accept loads at
// most one page.
void PlayerSearchPanel::AcceptLoaded(const Ref<PlayerSearchPanel>& self, int32_t userId, const std::string& name) {
  if (const std::optional<int32_t> requestId = IncomingRequestOf(userId)) {
    SendAccept(self, *requestId, name);
  } else {
    Popup(kSearchRequestNotFoundText);
  }
}

void PlayerSearchPanel::AcceptRequest(int32_t requestId, const std::string& name) {
  // this becomes a temporary handle that lasts for the call; the callback in SendAccept keeps its
  // own copy.
  SendAccept(this, requestId, name);
}

// Both ways to a request id, the page at hand and the loaded one, end here. The handle is tested
// when the reply arrives, not before sending.
void PlayerSearchPanel::SendAccept(const Ref<PlayerSearchPanel>& self, int32_t requestId, const std::string& name) {
  ListDataService* lists = ListService();
  if (lists == nullptr) return;
  // Closed meanwhile: the accept still goes out, and its popup needs no panel.
  lists->SendChoice(requestId, true, [self, name](const core::ListActionReply* reply) {
    if (self) {
      self->OnAccepted(reply, name);
    } else {
      ReportAccepted(reply, name);
    }
  });
}

void PlayerSearchPanel::OnAccepted(const core::ListActionReply* reply, const std::string& name) {
  // The new relation is applied locally instead of searching again; in that state SetupAction
  // changes only the text and disables the button.
  if (ReportAccepted(reply, name)) SetupAction(std::string(protocol::kSearchRelationRelated), name);
}

// Swaps the button for the mark. It serves both a relation reported as pending and a request just
// sent, and the next successful search reverses it.
void PlayerSearchPanel::ShowPending() {
  if (actionButton) SetShown(actionButton->gameObject(), false);
  if (pendingMark) SetShown(pendingMark->gameObject(), true);
}

// Accepts null, so the result of PictureHolder can be passed in unchecked.
void PlayerSearchPanel::SetShown(engine::GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

// Gives null when the picture is missing or has no parent, and the picture area is then neither
// shown nor hidden.
engine::GameObject* PlayerSearchPanel::PictureHolder() const {
  if (!picture) return nullptr;
  engine::Transform* parent = picture->transform()->parent();
  return parent != nullptr ? parent->gameObject() : nullptr;
}

}  // namespace tessivane::lists
