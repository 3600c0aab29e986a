#pragma once
// PlayerListScreen: the popup in which the player manages the players on the account's list. Three
// tabs: a paged player list with a search field, a pane of its own in the detail area, and the
// requests received and sent. Player rows offer remove (after a confirmation), profile, link, chat
// and state; request rows accept and decline, or cancel. The screen also shows the player's own
// picture with a button that picks and uploads a new one, and a counter of linked players.
//
// All list data comes from the list service: the screen asks for a page and redraws on each new page.
//
// Choices:
// - A reply touches the screen or a row only while that still exists; its message shows either way.
// - Enabling again after a disable wires each listener once.
// - The picture is read with the size limit as a cap, so a huge file is never read whole; one that
//   cannot be read is logged and nothing is sent.
// - A page reply without success redraws nothing; the rows shown stay.
// - A successful link reply re-enables the row's link button too, so a row that the reload fails to
//   replace keeps a live button.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "engine/scene/Prefab.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichInputField.h"
#include "tessivane/core/interface/PanelBase.h"
#include "tessivane/core/services/ListRecords.h"

namespace tessivane::lists {

class PlayerRowView;

class PlayerListScreen : public core::PanelBase {
 public:
  engine::Ref<engine::Image> ownPicture;
  engine::Ref<engine::Button> pictureButton;
  engine::Ref<engine::Button> playersTabButton;
  engine::Ref<engine::Button> paneTabButton;
  engine::Ref<engine::Button> leaveButton;
  engine::Ref<engine::Button> requestsTabButton;
  engine::Ref<engine::Transform> rowParent;
  engine::Prefab playerRowPrefab;   // carries a PlayerRowView
  engine::Prefab requestRowPrefab;  // carries a RequestRowView
  engine::Ref<engine::RichInputField> searchField;
  engine::Ref<engine::RichText> pageLabel;
  engine::Ref<engine::Button> nextPageButton;
  engine::Ref<engine::Button> previousPageButton;
  engine::Ref<engine::RichText> linkedCountLabel;
  // Holds at most one detail object: the tab pane or a profile.
  engine::Ref<engine::Transform> detailParent;
  engine::Prefab tabPanePrefab;
  engine::Prefab profilePrefab;  // carries a PlayerProfileView
  engine::Ref<engine::GameObject> confirmPanel;
  engine::Ref<engine::Button> confirmButton;
  engine::Ref<engine::Button> cancelButton;
  engine::Ref<engine::Button> closeButton;

  int32_t page = 1;
  std::vector<engine::Ref<engine::GameObject>> rows;
  // 0: player list, 1: requests.
  int32_t mode = 0;
  int32_t pendingId = 0;
  std::string pendingName;
  std::string searchText;
  engine::Coroutine searchRoutine;

  void OnEnable() override;
  void OnDisable() override;

  void OnListChanged();
  void NextPage();
  void PreviousPage();
  void OnSearchChanged(const std::string& text);
  engine::Task SearchAfterDelay(std::string text);
  void BuildPlayerRows(const core::ListPageReply& reply);
  void BuildRequestRows(const core::ListPageReply& reply);
  void ClearRows();
  void ClearDetail();
  void ShowPlayersTab();
  void ShowPaneTab();
  void ShowRequestsTab();
  void Leave();
  void AskRemove(int32_t id, const std::string& name);
  void ConfirmRemove();
  void CancelRemove();
  void ToggleLink(int32_t id, PlayerRowView* row, const std::string& name);
  void RefreshState(int32_t id, PlayerRowView* row);
  void ShowProfile(int32_t id);
  void OpenChat(int32_t id, const std::string& name);
  void AcceptRequest(int32_t requestId, const std::string& name);
  void DeclineRequest(int32_t requestId);
  void CancelRequest(int32_t requestId);
  void UpdateLinkedCount();
  void Close() override;

  // The own picture.
  void PickPicture();
  engine::Task WaitForFileDialog();
  void UploadPicture(const std::string& path);
  void OnUploadResult(bool success, const std::string& text);

  ENGINE_MESSAGES(PlayerListScreen, core::PanelBase, ENGINE_MESSAGE(NextPage), ENGINE_MESSAGE(PreviousPage),
                  ENGINE_MESSAGE(ShowPlayersTab), ENGINE_MESSAGE(ShowPaneTab), ENGINE_MESSAGE(ShowRequestsTab),
                  ENGINE_MESSAGE(Leave), ENGINE_MESSAGE(PickPicture))

 private:
  void SetTabButtons(bool players, bool pane, bool requests);
  void UnwireAll();
};

}  // namespace tessivane::lists
