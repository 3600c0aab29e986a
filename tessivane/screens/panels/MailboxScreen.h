#pragma once
// MailboxScreen: the player's mails one server page at a time, a row per mail (title, sending date,
// and a badge that wobbles while the mail is unread or its attachments unclaimed), a page indicator
// and buttons to the previous and next page. A row opens the mail in the detail popup, which takes
// the mailbox's place in the popup host; going back opens a new mailbox on page 1.
//
// Every failure but the end of the session empties the list (the empty-mailbox text, no page
// buttons) and tells the player why; an ended session leaves for the sign-in scene.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/runtime/Coroutine.h"
#include "engine/scene/Prefab.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "tessivane/core/interface/PanelBase.h"
#include "tessivane/core/interface/PopupHost.h"
#include "tessivane/screens/panels/MailRecords.h"

namespace tessivane::panels {

class MailboxScreen : public core::PanelBase {
 public:
  engine::Ref<engine::Transform> rowParent;
  // A button on its root; children at the title, date and badge paths of Constants.h.
  engine::Prefab rowPrefab;
  engine::Ref<core::PopupHost> popupHost;
  engine::Ref<engine::Button> prevButton;
  engine::Ref<engine::Button> nextButton;
  engine::Ref<engine::RichText> pageLabel;
  engine::Prefab detailPopupPrefab;
  int page = 1;
  int pageCount = 1;
  std::vector<MailEntry> entries;
  // Keyed by the row object; only compared, never followed.
  std::map<const engine::GameObject*, engine::Coroutine> badgeAnimations;

  void Awake() override;
  void OnDestroy() override;
  void Show() override;

  void PreviousPage() { ChangePage(-1); }
  void NextPage() { ChangePage(1); }
  void ChangePage(int delta);
  void ClosePopup();
  engine::Task LoadPage();
  void BuildRows();
  void SetRowBadge(engine::GameObject* row, bool animate);
  void StopRowBadge(engine::GameObject* row);
  engine::Task RowBadgeWobble(engine::Ref<engine::Transform> badge, engine::Ref<engine::GameObject> row);
  void OpenDetail(const MailEntry& mail);
  static std::string FormatSentAt(std::string_view text);
  static void LoadExpiryScene();
  static std::string ListUrl();

  ENGINE_MESSAGES(MailboxScreen, core::PanelBase, ENGINE_MESSAGE(PreviousPage), ENGINE_MESSAGE(NextPage),
                  ENGINE_MESSAGE(ChangePage), ENGINE_MESSAGE(ClosePopup))
};

}  // namespace tessivane::panels
