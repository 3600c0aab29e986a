#pragma once
// MailDetailPopup: one mail of the mailbox: title, sending date, body and attachments (up to three
// currency amounts and a list of items, each drawn by an item row display), with buttons to claim
// the attachments, delete the mail and go back to the mailbox. Opening an unread mail tells the
// server it has been read.
//
// The mailbox opens the popup through the popup host and then calls Setup, which rebuilds everything
// and rebinds the buttons (it may be called again). A successful claim marks the shown mail claimed
// and refreshes both stores behind the loading overlay. A reply whose `message` is the session-end
// text leaves for the sign-in scene.

#include <map>
#include <optional>
#include <string>
#include <string_view>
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

class MailDetailPopup : public core::PanelBase {
 public:
  engine::Ref<engine::RichText> titleLabel;
  engine::Ref<engine::RichText> sentAtLabel;
  engine::Ref<engine::RichText> bodyLabel;
  engine::Ref<engine::GameObject> attachmentRow;
  // Carries a LayeredDisplayB.
  engine::Prefab attachmentPrefab;
  engine::Ref<core::PopupHost> popupHost;
  engine::Ref<engine::Button> claimButton;
  engine::Ref<engine::Button> deleteButton;
  engine::Ref<engine::Button> backButton;
  engine::Prefab backPopupPrefab;
  std::optional<MailEntry> entry;
  std::vector<engine::Ref<engine::GameObject>> spawnedAttachments;
  std::map<std::string, ItemLook, std::less<>> lookIndex;

  void Show() override;
  void Setup(const MailEntry& mail);
  void BuildAttachments(const std::optional<MailAttachments>& attachments);
  void AddAttachment(std::string_view kind, std::string_view key, int amount);
  void Claim();
  void Delete();
  void GoBack();
  engine::Task ClaimRequest(int id);
  engine::Task DeleteRequest(int id);
  engine::Task MarkReadRequest(int id);
  static std::string MarkReadUrl();
  static std::string ClaimUrl();
  static std::string DeleteUrl();
  // True (and the expiry scene loading) when the reply's `message` is the session-end text.
  static bool HandleSessionEnd(std::string_view text);
  static void LoadExpiryScene();
  static std::string FormatSentAt(std::string_view text);
  static std::string LookKey(std::string_view kind, std::string_view key);

  ENGINE_MESSAGES(MailDetailPopup, core::PanelBase, ENGINE_MESSAGE(Claim), ENGINE_MESSAGE(Delete),
                  ENGINE_MESSAGE(GoBack))
};

}  // namespace tessivane::panels
