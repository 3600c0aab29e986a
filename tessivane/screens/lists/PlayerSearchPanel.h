#pragma once
// PlayerSearchPanel: looks another player up by user id and shows the picture, the name and one action
// that follows the relation the server reports: send a request, accept theirs, a pending mark, or a
// dead button when the two are already listed. Every request goes through the list service.
//
// Choices where the design is silent or unsound:
// - A reply that arrives after the panel was closed still shows its popup for a send or an accept (the
//   server acted), but touches no element; a late lookup reply is dropped.
// - An accept whose request has to be reloaded first accepts the player the button was for, even when
//   another search finished meanwhile.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichInputField.h"
#include "tessivane/core/services/ListRecords.h"

namespace tessivane::lists {

class PlayerSearchPanel : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::RichInputField> idInput;
  engine::Ref<engine::Button> searchButton;
  // Shown and hidden through its parent object.
  engine::Ref<engine::Image> picture;
  engine::Ref<engine::RichText> nameLabel;
  engine::Ref<engine::Button> actionButton;
  // All three always get the same text.
  engine::Ref<engine::RichText> actionText1;
  engine::Ref<engine::RichText> actionText2;
  engine::Ref<engine::RichText> actionText3;
  engine::Ref<engine::Graphic> pendingMark;
  engine::Ref<engine::Button> closeButton;
  // The player of the last successful search.
  std::optional<core::ListMatch> found;

  void Start() override;
  void OnDestroy() override;

  // Looks up the typed id; an id that is not a positive 32-bit number shows a popup instead.
  void Search();
  void OnSearchResult(const core::ListSearchReply* reply);
  // Applies the relation code: the action's text, whether it can be pressed and what it does.
  void SetupAction(const std::string& relation, const std::string& name);
  void SetActionText(std::string_view text);
  void HideResult();
  void Close();
  void SendRequestTo(const std::string& name);
  void Accept(const std::string& name);
  void AcceptRequest(int32_t requestId, const std::string& name);
  void OnSent(const core::ListActionReply* reply, const std::string& name);
  void OnAccepted(const core::ListActionReply* reply, const std::string& name);
  // After page 1 was reloaded: accepts `userId`'s request when the page now holds it.
  void OnRequestsLoaded(int32_t userId, const std::string& name);

  // The trimmed text as a 32-bit integer with one optional sign; none when it is not one.
  static std::optional<int32_t> ParseId(std::string_view text);

  ENGINE_MESSAGES(PlayerSearchPanel, engine::MonoBehaviour, ENGINE_MESSAGE(Search), ENGINE_MESSAGE(Close))

 private:
  void ShowPending();
  // Accepts `userId`'s request from the current page, or reports it missing; `self` may be gone.
  static void AcceptLoaded(const engine::Ref<PlayerSearchPanel>& self, int32_t userId, const std::string& name);
  static void SendAccept(const engine::Ref<PlayerSearchPanel>& self, int32_t requestId, const std::string& name);
  static void SetShown(engine::GameObject* object, bool shown);
  engine::GameObject* PictureHolder() const;
};

}  // namespace tessivane::lists
