/*
 * Drives the player list popup around the list service's current page. Enabling subscribes to
 * PageChanged, asks for page 1 and wires the controls; paging, search and tab changes then ask the
 * service for a page, and OnListChanged redraws the rows for the current mode. Row buttons call
 * back into the screen, which sends the action and shows the reply's outcome as a message.
 * Callbacks hold engine references and test them before use, since a reply can arrive after the
 * screen or row is gone. The own picture takes a separate path: dialog, capped read, upload,
 * reload.
 */
#include "tessivane/screens/lists/PlayerListScreen.h"

#include <filesystem>
#include <utility>

#include "engine/platform/Debug.h"
#include "engine/platform/FileDialog.h"
#include "engine/platform/Files.h"
#include "engine/platform/TextTools.h"
#include "engine/scene/SceneManager.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/interface/PopupHost.h"
#include "tessivane/core/services/FeedService.h"
#include "tessivane/core/services/ListDataService.h"
#include "tessivane/core/services/ListProtocol.h"
#include "tessivane/core/services/RemoteImageLoader.h"
#include "tessivane/core/services/ServiceTexts.h"
#include "tessivane/screens/lists/PlayerListProtocol.h"
#include "tessivane/screens/lists/PlayerListScreenTexts.h"
#include "tessivane/screens/lists/PlayerListTexts.h"
#include "tessivane/screens/lists/PlayerProfileView.h"
#include "tessivane/screens/lists/PlayerRowView.h"
#include "tessivane/screens/lists/RequestRowView.h"

namespace tessivane::lists {

namespace {

constexpr float kDefaultMessageSeconds = -1.0f;
constexpr std::string_view kNoListServiceError = "PlayerListScreen: no list service; nothing requested.";
constexpr std::string_view kNoFeedServiceWarning = "PlayerListScreen: no chat service; the chat is not opened.";
constexpr std::string_view kNoRowViewError = "PlayerListScreen: a row prefab carries no row view.";
constexpr std::string_view kNoPictureServiceError = "PlayerListScreen: no picture service; nothing uploaded.";
constexpr std::string_view kUnreadablePictureError = "PlayerListScreen: the picture cannot be read: ";

// Logs a missing service itself, so callers only have to return on null. OnListChanged and
// NextPage read the instance directly and stay silent instead.
core::ListDataService* Lists() {
  core::ListDataService* lists = core::ListDataService::Instance.get();
  if (lists == nullptr) engine::Debug::LogError(kNoListServiceError);
  return lists;
}

void Message(const std::string& text) { core::AppOverlay::ShowMessage(text, kDefaultMessageSeconds); }

// The text of an action's reply: success text, the reply's message, or the shared failure text.
std::string ActionText(const core::ListActionReply* reply, const std::string& successText) {
  // A null reply has no message to read, so it must be handled before the other two cases. A
  // refused reply passes its own message on, with the shared failure text as the fallback.
  if (reply == nullptr) return std::string(kListActionFailedText);
  if (reply->success) return successText;
  return FailureText(&reply->message, kListActionFailedText);
}

// Switches the button's whole game object, not just its interactable state, so a hidden button
// leaves the screen.
void ShowObject(const engine::Ref<engine::Button>& button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

// Drops every runtime listener on the button, including one that other code added. Listeners meant
// to last must not be put on this screen's buttons from elsewhere.
void Unwire(const engine::Ref<engine::Button>& button) {
  if (button) button->onClick.RemoveAllListeners();
}

// Shared by both upload outcomes, so a failure reads the same whether or not the screen still
// exists when the reply arrives.
std::string PictureFailurePrefix() { return std::string(core::kPictureUploadLabel) + ": "; }

}  // namespace

void PlayerListScreen::OnEnable() {
  if (core::RemoteImageLoader::Instance && ownPicture && core::PlayerDataStore::Instance)
    core::RemoteImageLoader::Instance->LoadImage(core::PlayerDataStore::Instance->userId, ownPicture.get());
  if (core::ListDataService::Instance) {
    // Subscribed before the fetch, so a page that arrives at once is not missed. OnDisable removes
    // this one handler; unlike the buttons, it is not cleared by UnwireAll.
    core::ListDataService::Instance->PageChanged.Add(this, &PlayerListScreen::OnListChanged);
    core::ListDataService::Instance->FetchPage(1, nullptr, std::string());
  } else {
    engine::Debug::LogError(kNoListServiceError, this);
  }
  // Enabling again must not double the listeners.
  UnwireAll();
  if (playersTabButton) playersTabButton->onClick.AddListener(this, &PlayerListScreen::ShowPlayersTab);
  if (paneTabButton) paneTabButton->onClick.AddListener(this, &PlayerListScreen::ShowPaneTab);
  if (leaveButton) leaveButton->onClick.AddListener(this, &PlayerListScreen::Leave);
  if (requestsTabButton) requestsTabButton->onClick.AddListener(this, &PlayerListScreen::ShowRequestsTab);
  if (nextPageButton) nextPageButton->onClick.AddListener(this, &PlayerListScreen::NextPage);
  if (previousPageButton) previousPageButton->onClick.AddListener(this, &PlayerListScreen::PreviousPage);
  if (searchField)
    searchField->onValueChanged.AddListener(this, [this](std::string text) { OnSearchChanged(text); });
  if (pictureButton) pictureButton->onClick.AddListener(this, &PlayerListScreen::PickPicture);
  if (confirmButton) confirmButton->onClick.AddListener(this, &PlayerListScreen::ConfirmRemove);
  if (cancelButton) cancelButton->onClick.AddListener(this, &PlayerListScreen::CancelRemove);
  // A removal question left open when the screen was disabled does not show again.
  if (confirmPanel) confirmPanel->SetActive(false);
  if (closeButton) {
    closeButton->onClick.AddListener(this, [this] {
      // Closing goes through the popup host when one is found; the screen closes itself only when
      // it was opened without a host.
      if (core::PopupHost* host = core::PopupHost::FindFirst()) {
        host->Close();
      } else {
        Close();
      }
    });
  }
  ShowObject(playersTabButton, false);
  UpdateLinkedCount();
}

void PlayerListScreen::OnDisable() {
  if (core::ListDataService::Instance)
    core::ListDataService::Instance->PageChanged.Remove(this, &PlayerListScreen::OnListChanged);
  UnwireAll();
}

void PlayerListScreen::UnwireAll() {
  // A button that gets a listener in OnEnable must also be in this list, or each enable adds one
  // more call per click.
  for (const auto& button : {playersTabButton, paneTabButton, leaveButton, requestsTabButton, nextPageButton,
                             previousPageButton, pictureButton, confirmButton, cancelButton, closeButton})
    Unwire(button);
  if (searchField) searchField->onValueChanged.RemoveAllListeners();
}

void PlayerListScreen::OnListChanged() {
  core::ListDataService* lists = core::ListDataService::Instance.get();
  // An unsuccessful page leaves rows, page number and labels as they are, so paging continues from
  // the last good page.
  if (lists == nullptr || !lists->CurrentPage || !lists->CurrentPage->success) return;
  // Rows are built from a copy: an action of a new row may replace the service's page at once.
  const core::ListPageReply reply = *lists->CurrentPage;
  // The request view returns before page is updated. The number keeps pointing at the player page
  // last drawn, which ToggleLink uses for its reload.
  if (mode != 0) {
    BuildRequestRows(reply);
    return;
  }
  page = reply.page;
  BuildPlayerRows(reply);
}

void PlayerListScreen::BuildPlayerRows(const core::ListPageReply& reply) {
  ClearRows();
  // A row placed outside the screen may outlive it; its actions then do nothing.
  const engine::Ref<PlayerListScreen> self(this);
  for (const core::ListMemberEntry& item : reply.players) {
    const std::string name = ShownName(item.displayName, item.accountName);
    const std::string idText = std::to_string(item.id);
    // The linked ids are text, so the number is compared in decimal: id 42 is linked when either
    // field holds "42". An empty field matches no row, because a converted number has at least one
    // digit.
    const bool isLinked = idText == reply.firstLinkedId || idText == reply.secondLinkedId;
    engine::GameObject* clone = engine::Instantiate(playerRowPrefab, rowParent.get());
    if (clone == nullptr) continue;
    // Recorded before the component check, so ClearRows also removes a clone that turns out to
    // have no row view.
    rows.emplace_back(clone);
    auto* row = clone->GetComponent<PlayerRowView>();
    if (row == nullptr) {
      engine::Debug::LogError(kNoRowViewError, this);
      continue;
    }
    // The callbacks run long after this loop, when item and the reply are gone, so they capture
    // copies of the id and name.
    const int32_t id = item.id;
    // The row can be destroyed by a redraw while its request is still running. The reference lets
    // the reply detect that, where a plain pointer would dangle.
    engine::Ref<PlayerRowView> rowRef(row);
    row->Setup(
        id, name, item.level, item.marked, item.active, isLinked, item.badgeKey,
        [self, id, name] {
          if (self) self->AskRemove(id, name);
        },
        [self, id] {
          if (self) self->ShowProfile(id);
        },
        [self, id, rowRef, name] {
          if (self) self->ToggleLink(id, rowRef.get(), name);
        },
        [self, id, name] {
          if (self) self->OpenChat(id, name);
        },
        [self, id, rowRef] {
          if (self) self->RefreshState(id, rowRef.get());
        });
  }
  if (pageLabel)
    pageLabel->SetText(reply.pageCount < 1
                           ? std::string(kNoPagesText)
                           : FormatText(kPageFormat, std::to_string(reply.page), std::to_string(reply.pageCount)));
  // The buttons follow the reply's range: on page 1 of 3 only next shows, on page 2 both, on page
  // 3 only previous. With a page count of 0 next stays hidden.
  ShowObject(previousPageButton, reply.page > 1);
  ShowObject(nextPageButton, reply.page < reply.pageCount);
  UpdateLinkedCount();
}

void PlayerListScreen::BuildRequestRows(const core::ListPageReply& reply) {
  ClearRows();
  const engine::Ref<PlayerListScreen> self(this);
  // Creates and records one row for either direction. Null means that the clone or its view is
  // missing, and the loops then skip that entry and go on with the rest.
  const auto make = [this]() -> RequestRowView* {
    engine::GameObject* clone = engine::Instantiate(requestRowPrefab, rowParent.get());
    if (clone == nullptr) return nullptr;
    rows.emplace_back(clone);
    auto* row = clone->GetComponent<RequestRowView>();
    if (row == nullptr) engine::Debug::LogError(kNoRowViewError, this);
    return row;
  };
  for (const core::ListPendingEntry& item : reply.incoming) {
    RequestRowView* row = make();
    if (row == nullptr) continue;
    const std::string name = ShownName(item.displayName, item.accountName);
    // Accepting and declining go by the request's id, while the row is shown with the user's id;
    // the two must not be swapped.
    const int32_t requestId = item.requestId;
    row->ShowIncoming(
        item.userId, name, item.level,
        [self, requestId, name] {
          if (self) self->AcceptRequest(requestId, name);
        },
        [self, requestId] {
          if (self) self->DeclineRequest(requestId);
        });
  }
  for (const core::ListPendingEntry& item : reply.outgoing) {
    RequestRowView* row = make();
    if (row == nullptr) continue;
    const int32_t requestId = item.requestId;
    row->ShowOutgoing(item.userId, ShownName(item.displayName, item.accountName), item.level, [self, requestId] {
      if (self) self->CancelRequest(requestId);
    });
  }
  // The page label doubles as the request counter: 3 incoming and 1 outgoing give "3 received, 1
  // sent". Requests are not paged here, so both page buttons are hidden below.
  if (pageLabel)
    pageLabel->SetText(FormatText(kRequestCountFormat, std::to_string(reply.incoming.size()),
                                  std::to_string(reply.outgoing.size())));
  ShowObject(previousPageButton, false);
  ShowObject(nextPageButton, false);
}

void PlayerListScreen::ClearRows() {
  // An entry may already be gone if its object was destroyed elsewhere, hence the test. Clearing
  // the vector afterwards keeps the next build from holding references to old rows.
  for (const auto& row : rows)
    if (row) engine::Object::Destroy(row.get());
  rows.clear();
}

void PlayerListScreen::ClearDetail() {
  if (!detailParent) return;
  // Counts down from the last child, so the indexes still to visit stay valid even if a child
  // leaves the parent during the loop.
  for (int i = detailParent->childCount() - 1; i >= 0; --i)
    engine::Object::Destroy(detailParent->GetChild(i)->gameObject());
}

void PlayerListScreen::NextPage() {
  core::ListDataService* lists = core::ListDataService::Instance.get();
  // The page number does not move here but in OnListChanged, once the reply is in. Two quick
  // presses on page 2 therefore both ask for page 3 rather than skipping to 4.
  if (lists == nullptr || !lists->CurrentPage || page >= lists->CurrentPage->pageCount) return;
  lists->FetchPage(page + 1, nullptr, searchText);
}

void PlayerListScreen::PreviousPage() {
  if (page < 2) return;
  if (core::ListDataService* lists = Lists()) lists->FetchPage(page - 1, nullptr, searchText);
}

void PlayerListScreen::OnSearchChanged(const std::string& text) {
  // Each change cancels the wait before it. Typing "a" and 0.1 seconds later "ab" sends one
  // request, for "ab", 0.3 seconds after the second change.
  if (searchRoutine) StopCoroutine(searchRoutine);
  searchRoutine = StartCoroutine(SearchAfterDelay(std::string(engine::Trim(text))));
}

// Takes the text by value because the coroutine outlives the call that started it; a reference
// would dangle after the wait.
engine::Task PlayerListScreen::SearchAfterDelay(std::string text) {
  co_await engine::WaitForSeconds(kSearchDelaySeconds);
  // Set only after the wait, so a page change made in the meantime still uses the search that the
  // shown rows belong to.
  searchText = std::move(text);
  if (core::ListDataService* lists = Lists()) lists->FetchPage(1, nullptr, searchText);
}

// Callers pass false for the tab being opened, so its own button disappears and the other two
// remain as ways out.
void PlayerListScreen::SetTabButtons(bool players, bool pane, bool requests) {
  ShowObject(playersTabButton, players);
  ShowObject(paneTabButton, pane);
  ShowObject(requestsTabButton, requests);
}

void PlayerListScreen::ShowPlayersTab() {
  ClearDetail();
  // Set before the fetch, because OnListChanged picks the row type from mode when the page
  // arrives.
  mode = 0;
  SetTabButtons(false, true, true);
  if (core::ListDataService* lists = Lists()) lists->FetchPage(1, nullptr, std::string());
}

void PlayerListScreen::ShowPaneTab() {
  // Mode is left alone: the pane fills only the detail area, and a page that arrives meanwhile
  // still redraws the rows of the last list tab.
  ClearDetail();
  SetTabButtons(true, false, true);
  engine::Instantiate(tabPanePrefab, detailParent.get());
}

void PlayerListScreen::ShowRequestsTab() {
  ClearDetail();
  SetTabButtons(true, true, false);
  mode = 1;
  core::ListDataService* lists = Lists();
  if (lists == nullptr) return;
  // One page reply carries both the players and the requests, so a good page already held is drawn
  // without another fetch. Otherwise the fetch ends in OnListChanged, which builds request rows
  // because mode is already 1.
  if (lists->CurrentPage && lists->CurrentPage->success) {
    const core::ListPageReply reply = *lists->CurrentPage;
    BuildRequestRows(reply);
  } else {
    lists->FetchPage(1, nullptr, std::string());
  }
}

void PlayerListScreen::Leave() { engine::SceneManager::LoadScene(std::string(kPlayerListLeaveScene)); }

void PlayerListScreen::AskRemove(int32_t id, const std::string& name) {
  pendingId = id;
  pendingName = name;
  // ConfirmRemove switched the button off for the previous removal, so each new question has to
  // switch it on again.
  if (confirmButton) confirmButton->SetInteractable(true);
  if (confirmPanel) confirmPanel->SetActive(true);
}

void PlayerListScreen::CancelRemove() {
  if (confirmPanel) confirmPanel->SetActive(false);
}

void PlayerListScreen::ConfirmRemove() {
  // Blocks a second press, which would send the same removal twice.
  if (confirmButton) confirmButton->SetInteractable(false);
  if (confirmPanel) confirmPanel->SetActive(false);
  core::ListDataService* lists = Lists();
  if (lists == nullptr) return;
  // The name asked about, even if another removal is asked before the reply.
  const std::string done = std::string(kRemovedPrefix) + pendingName + std::string(kRemovedSuffix);
  lists->SendEntryActionC(pendingId,
                          [done](const core::ListActionReply* reply) { Message(ActionText(reply, done)); });
}

void PlayerListScreen::ToggleLink(int32_t id, PlayerRowView* row, const std::string& name) {
  // Held off until the reply, since a second toggle sent meanwhile would undo the first.
  if (row != nullptr) row->SetLinkInteractable(false);
  core::ListDataService* lists = Lists();
  if (lists == nullptr) return;
  engine::Ref<PlayerListScreen> screen(this);
  engine::Ref<PlayerRowView> rowRef(row);
  lists->FetchItemC(id, [screen, rowRef, name](const core::ListStatusReply* reply) {
    if (reply != nullptr && reply->success) {
      // The call is a toggle, so success alone does not tell the direction; the status code
      // decides between the linked and unlinked texts.
      const bool isLinked = reply->statusCode == kLinkedStatusCode;
      if (rowRef) {
        rowRef->SetLinked(isLinked);
        // A row the reload does not replace (it failed) keeps a live link button.
        rowRef->SetLinkInteractable(true);
      }
      Message(isLinked ? std::string(kLinkedPrefixA) + name + std::string(kLinkedSuffixA)
                       : std::string(kUnlinkedPrefixB) + name + std::string(kUnlinkedSuffixB));
      // Reloads the page and search in use when the reply arrives, not those from the moment of
      // the click, so a user who has paged on is not taken back.
      if (screen && core::ListDataService::Instance)
        core::ListDataService::Instance->FetchPage(screen->page, nullptr, screen->searchText);
      return;
    }
    Message(LinkFailureText(reply));
    if (rowRef) rowRef->SetLinkInteractable(true);
  });
}

void PlayerListScreen::RefreshState(int32_t id, PlayerRowView* row) {
  core::ListDataService* lists = Lists();
  if (lists == nullptr) return;
  engine::Ref<PlayerRowView> rowRef(row);
  lists->SendEntryToggle(id, [rowRef](const core::ListToggleReply* reply) {
    // Captures the row alone, as nothing else on the screen changes. A failed reply leaves the
    // shown state as it was and gives no message.
    if (reply != nullptr && reply->success && rowRef) rowRef->SetActiveState(reply->active);
  });
}

void PlayerListScreen::ShowProfile(int32_t id) {
  // Empties the detail area first, so a profile replaces the tab pane or the profile opened before
  // it.
  ClearDetail();
  engine::GameObject* clone = engine::Instantiate(profilePrefab, detailParent.get());
  if (clone == nullptr) return;
  if (auto* profile = clone->GetComponent<PlayerProfileView>()) {
    profile->Show(id);
  } else {
    engine::Debug::LogError(kNoRowViewError, this);
  }
}

void PlayerListScreen::OpenChat(int32_t id, const std::string& name) {
  if (core::FeedService::Instance) {
    core::FeedService::Instance->AddRow(id, name);
  } else {
    engine::Debug::LogWarning(kNoFeedServiceWarning, this);
  }
}

void PlayerListScreen::AcceptRequest(int32_t requestId, const std::string& name) {
  core::ListDataService* lists = Lists();
  if (lists == nullptr) return;
  // The finished sentence is built now and captured alone, so the reply needs neither the screen
  // nor the row to show it.
  const std::string done = std::string(kAcceptedPrefix) + name + std::string(kAcceptedSuffix);
  lists->SendChoice(requestId, true,
                    [done](const core::ListActionReply* reply) { Message(ActionText(reply, done)); });
}

void PlayerListScreen::DeclineRequest(int32_t requestId) {
  core::ListDataService* lists = Lists();
  if (lists == nullptr) return;
  // The same call as accepting, with false as the choice. The text names no player, so only the
  // request id is needed.
  lists->SendChoice(requestId, false, [](const core::ListActionReply* reply) {
    Message(ActionText(reply, std::string(kDeclinedText)));
  });
}

void PlayerListScreen::CancelRequest(int32_t requestId) {
  core::ListDataService* lists = Lists();
  if (lists == nullptr) return;
  // The coroutine is started on the list service rather than on this screen, unlike the search and
  // file dialog ones. The id goes out as decimal text under the entry id field.
  lists->StartCoroutine(lists->SendRequest(std::string(core::protocol::kListActionBPath),
                                           std::string(core::protocol::kEntryIdField), std::to_string(requestId),
                                           [](const core::ListActionReply* reply) {
                                             Message(ActionText(reply, std::string(kCancelledText)));
                                           }));
}

void PlayerListScreen::UpdateLinkedCount() {
  int count = 0;
  if (core::ListDataService::Instance && core::ListDataService::Instance->CurrentPage) {
    const core::ListPageReply& reply = *core::ListDataService::Instance->CurrentPage;
    // Each non-empty id counts one, so "17" and an empty field give 1, and the result stays
    // between 0 and 2. Before the first page arrives the label shows 0.
    count = (reply.firstLinkedId.empty() ? 0 : 1) + (reply.secondLinkedId.empty() ? 0 : 1);
  }
  if (linkedCountLabel) linkedCountLabel->SetText(FormatText(kLinkedCountFormat, std::to_string(count)));
}

void PlayerListScreen::Close() { PanelBase::Close(); }

void PlayerListScreen::PickPicture() {
  engine::FileDialog::SetFilters(
      {engine::FileFilter{std::string(kPictureFilterName),
                          {std::string(kPictureExtension1), std::string(kPictureExtension2),
                           std::string(kPictureExtension3)}}});
  engine::FileDialog::SetDefaultFilter(kPictureExtension1);
  StartCoroutine(WaitForFileDialog());
}

engine::Task PlayerListScreen::WaitForFileDialog() {
  engine::LoadDialogRequest request;
  request.pickFolders = false;
  request.allowMultipleSelection = false;
  request.title = std::string(kPictureDialogTitle);
  request.loadButtonText = std::string(kPictureLoadButtonText);
  engine::FileDialog::ShowLoadDialog(std::move(request));
  // The dialog reports through static state, so its result is read only after it has closed. A
  // cancelled dialog ends the coroutine without an upload.
  co_await engine::WaitWhile([] { return engine::FileDialog::IsOpen(); });
  if (engine::FileDialog::Succeeded() && !engine::FileDialog::ChosenPaths().empty())
    UploadPicture(engine::FileDialog::ChosenPaths().front());
}

void PlayerListScreen::UploadPicture(const std::string& path) {
  engine::Result<std::vector<uint8_t>> bytes = engine::Files::ReadBytes(path, kPictureMaxBytes);
  if (!bytes) {
    std::error_code error;
    // The failed read alone does not say whether size was the reason, so the file's size is asked
    // for separately. The error_code overload reports a vanished file without throwing; that case
    // goes to the log, and only an oversized file gets a popup.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > kPictureMaxBytes) {
      Message(std::string(kPictureTooLargeText));
    } else {
      engine::Debug::LogError(std::string(kUnreadablePictureError) + bytes.error(), this);
    }
    return;
  }
  // Checked again on the bytes in hand, so the upload limit does not rest on how the reader treats
  // its cap.
  if (bytes.value().size() > kPictureMaxBytes) {
    Message(std::string(kPictureTooLargeText));
    return;
  }
  core::RemoteImageLoader* pictures = core::RemoteImageLoader::Instance.get();
  if (pictures == nullptr) {
    engine::Debug::LogError(kNoPictureServiceError, this);
    return;
  }
  // Only the last path component is sent: "photos/me.png" becomes "me.png", which keeps the user's
  // folder names out of the upload.
  std::string fileName = std::filesystem::path(path).filename().string();
  engine::Ref<PlayerListScreen> screen(this);
  pictures->Upload(std::move(bytes.value()), std::move(fileName), [screen](bool success, const std::string& text) {
    if (screen) {
      screen->OnUploadResult(success, text);
    } else {
      Message(success ? std::string(kPictureSavedText) : PictureFailurePrefix() + text);
    }
  });
}

void PlayerListScreen::OnUploadResult(bool success, const std::string& text) {
  if (!success) {
    Message(PictureFailurePrefix() + text);
    return;
  }
  // Loads the picture again under the same user id, so the screen shows the new one without being
  // reopened.
  if (core::RemoteImageLoader::Instance && ownPicture && core::PlayerDataStore::Instance)
    core::RemoteImageLoader::Instance->LoadImage(core::PlayerDataStore::Instance->userId, ownPicture.get());
  Message(std::string(kPictureSavedText));
}

}  // namespace tessivane::lists
