#pragma once
// FeedScreen: the docked window of one private conversation. FeedService clones it, opens it with
// ShowEntry, expands it with ShowTextEntry and destroys it through RemoveRow; every conversation
// request goes through the service, only the presence notice is the window's own. It shows the
// conversation's entries as bubbles with a line for each new day, polls for newer entries, loads older
// pages at the top of the scroll view, sends, sends the read notice whenever its entries come into
// view, and shows an unread badge while collapsed.
//
// Choices:
// - An entry whose id is not above the newest one shown is not added at the bottom again: polls may
//   overlap with each other and with a send, and a reload asks for the same page again.
// - A reply that comes after the window was destroyed is dropped.
// - The log gets the size of a text being sent, never the text (entries are private).
// - The presence notice runs as a routine of the window that only keeps the request alive until it
//   ends; nothing waits for it.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/runtime/Coroutine.h"
#include "engine/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RichInputField.h"
#include "engine/ui/ScrollRect.h"
#include "tessivane/core/services/FeedRecords.h"

namespace tessivane::core {

// A date and time as the server writes it; the calendar day and the time of day.
struct FeedTimestamp {
  std::chrono::year_month_day day;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class FeedScreen : public engine::MonoBehaviour {
 public:
  // Set in the prefab.
  engine::Ref<engine::Button> toggleButton;
  engine::Ref<engine::Image> avatarImage;
  engine::Ref<engine::RichText> nameLabel;
  engine::Ref<engine::GameObject> unreadBadge;
  engine::Ref<engine::RichText> unreadCountLabel;
  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::RichText> lastActiveLabel;
  engine::Ref<engine::GameObject> body;
  engine::Ref<engine::ScrollRect> scrollView;
  engine::Ref<engine::Transform> content;
  engine::Ref<engine::RichInputField> inputField;
  engine::Ref<engine::Button> sendButton;
  engine::Color ownBubbleColour = engine::Color32(30, 136, 229, 255);
  engine::Color otherBubbleColour = engine::Color32(66, 66, 66, 255);

  int32_t partnerId = 0;
  std::string partnerName;
  // True while the body is shown. A new window is expanded, so the unread poll leaves its partner out
  // until the player collapses it.
  bool expanded = true;
  // The id bounds of the entries shown; 0: none yet.
  int32_t newestMessageId = 0;
  int32_t oldestMessageId = 0;
  bool hasOlder = false;
  bool loadingOlder = false;
  int32_t ownId = 0;
  engine::Coroutine pollRoutine;
  // Entry bubbles and day lines, top to bottom.
  std::vector<engine::Ref<engine::GameObject>> rows;
  std::string lastDayKey;
  engine::Ref<engine::LayoutElement> sizeElement;

  // Binds a freshly cloned window to its partner and starts it. Called once, by FeedService::AddRow.
  void ShowEntry(int32_t peerId, std::string peerName);
  // Expands the window (FeedService::AddRow on an open row, Toggle).
  void ShowTextEntry();
  void Collapse();
  void Toggle();
  bool IsExpanded() const { return expanded; }
  void Send();
  // Asks for the newest page again.
  void Reload();
  void OnScrolled(engine::Vector2 position);
  void LoadOlder();
  void AppendMessage(const FeedMessage& message);
  void PrependMessage(const FeedMessage& message);
  void SeparateDay(const FeedMessage& message);
  void AddDaySeparator(const std::string& label);
  void ShowUnreadBadge(int32_t count);
  void SetLastActive(const std::string& secondsText);
  void Close();
  void SendPresenceNotice();

  engine::Task PollLoop();
  engine::Task ScrollToBottom();

  void OnPageLoaded(const FeedPageReply* reply);
  void OnPolled(const FeedPageReply* reply);
  void OnOlderLoaded(const FeedPageReply* reply);
  void OnSent(const FeedSendReply* reply, const std::string& text);

  void OnDestroy() override;
  void OnApplicationQuit() override { SendPresenceNotice(); }
  void OnApplicationPause(bool paused) override {
    if (paused) SendPresenceNotice();
  }

  // The day lines read the date with the invariant culture and show it in the client's (the same).
  // Empty for a text that is not a date.
  static std::string DayKey(std::string_view dateText);
  std::string FormatDayLabel(std::string_view dateText) const;
  static std::string FormatDayLabel(std::string_view dateText, std::chrono::year_month_day today);
  static std::optional<FeedTimestamp> ParseTimestamp(std::string_view dateText);
  static std::chrono::year_month_day LocalToday();
  // The last-active line for a text of whole seconds.
  static std::string LastActiveText(std::string_view secondsText);

 private:
  // False when the entry is already shown.
  bool AppendNew(const FeedMessage& message);
  engine::Task PresenceRoutine();
  engine::LayoutElement* SizeElement();
  void SetHeight(float height);
  void Unwire();
};

}  // namespace tessivane::core
