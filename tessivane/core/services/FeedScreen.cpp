/*
 * Runs one open conversation: FeedService hands reply pages to the On... callbacks, which turn
 * entries into rows under content. The first page, polls and sent entries go through AppendNew and
 * land at the bottom; older pages go through PrependMessage and land at the top. The two id bounds
 * steer both paths: newestMessageId filters repeats and marks where a poll starts, oldestMessageId
 * marks where the next older page ends. ShowEntry has to come first, as it sets the ids, hooks up
 * the controls and starts the poll loop that Unwire stops. The date functions turn the server's
 * time text into day keys and labels.
 */
#include "tessivane/core/services/FeedScreen.h"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <utility>

#include "engine/platform/Debug.h"
#include "engine/platform/TextTools.h"
#include "engine/scene/Prefab.h"
#include "engine/text/Markup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "tessivane/core/Constants.h"
#include "tessivane/core/TextFormat.h"
#include "tessivane/core/data/PlayerDataStore.h"
#include "tessivane/core/interface/AppOverlay.h"
#include "tessivane/core/request/ApiConfig.h"
#include "tessivane/core/request/ServerRequest.h"
#include "tessivane/core/request/SessionManager.h"
#include "tessivane/core/services/FeedBubble.h"
#include "tessivane/core/services/FeedProtocol.h"
#include "tessivane/core/services/FeedService.h"
#include "tessivane/core/services/RemoteImageLoader.h"
#include "tessivane/core/services/ServiceTexts.h"

namespace tessivane::core {

namespace {

constexpr std::string_view kFeedPresenceLabel = "Feed presence";
// Rows (entries and day lines) kept after an entry is added at the bottom.
constexpr int kFeedWindowMaxRows = 100;
// Vertical scroll position from which the older page is asked for (1 is the top).
constexpr float kFeedWindowTopPosition = 0.99f;
// From this count the badge shows kFeedBadgeOverflowText.
constexpr int kFeedBadgeOverflowCount = 100;
constexpr std::string_view kFeedBadgeOverflowText = "99+";
constexpr std::string_view kFeedActiveMinutesFormat = "Active {} min ago";
constexpr std::string_view kFeedActiveHoursFormat = "Active {} h ago";
constexpr std::string_view kFeedActiveDaysFormat = "Active {} d ago";
// The trailing space joins the prefix to the time of day that follows, as in "Today 09:07".
constexpr std::string_view kFeedTodayPrefix = "Today ";
constexpr std::string_view kFeedYesterdayPrefix = "Yesterday ";
// strftime patterns (C locale): one key per calendar day; time of day; a date of this year ("Dec 5");
// of another year ("Dec 5, 2025").
constexpr const char* kFeedDayKeyPattern = "%Y-%m-%d";
constexpr const char* kFeedTimePattern = "%H:%M";
// The dash in %-d, an extension to standard strftime, drops the padding, so the fifth of a month
// reads 5 and not 05.
constexpr const char* kFeedDatePattern = "%b %-d";
constexpr const char* kFeedDateYearPattern = "%b %-d, %Y";
// Send puts the byte count between these two pieces: five ASCII letters log "Chat window: sending
// 5 bytes".
constexpr std::string_view kFeedWindowSendPrefix = "Chat window: sending ";
constexpr std::string_view kFeedWindowSendSuffix = " bytes";

}  // namespace

using engine::Debug;
using engine::RectTransform;
namespace chrono = std::chrono;

namespace {

// Seconds between polls for a round that finds no FeedService to ask.
constexpr float kDefaultPollSeconds = 5.0f;
std::string Flag(bool value) { return value ? "true" : "false"; }

// Reads `count` digits at `at` into `value`.
bool Digits(std::string_view text, std::size_t& at, std::size_t count, int& value) {
  // A failed read leaves `at` where it was, but `value` may already hold some digits: "7x" with a
  // count of 2 fails with value 7.
  if (at + count > text.size()) return false;
  value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  at += count;
  return true;
}

// One or two digits (the invariant culture's month and day may go without a leading zero).
bool ShortNumber(std::string_view text, std::size_t& at, int& value) {
  // The character after the current one decides the length: "12/05" reads 12, while "1/5" reads 1
  // because a slash follows.
  if (at + 1 < text.size() && text[at + 1] >= '0' && text[at + 1] <= '9') return Digits(text, at, 2, value);
  return Digits(text, at, 1, value);
}

// Moves on only when c is the next character. Optional parts rely on this: after a miss the
// position is unchanged and the caller can carry on.
bool Take(std::string_view text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

// std::tm counts years from 1900 and months from 0, so 2025-12-05 becomes year 125, month 11, day
// 5. The day of the year stays 0; none of the patterns above reads it.
std::tm ToTm(const FeedTimestamp& stamp) {
  std::tm parts{};
  parts.tm_year = static_cast<int>(stamp.day.year()) - 1900;
  parts.tm_mon = static_cast<int>(static_cast<unsigned>(stamp.day.month())) - 1;
  parts.tm_mday = static_cast<int>(static_cast<unsigned>(stamp.day.day()));
  parts.tm_hour = stamp.hour;
  parts.tm_min = stamp.minute;
  parts.tm_sec = stamp.second;
  // c_encoding numbers the days from Sunday as 0, the same way as tm_wday.
  parts.tm_wday = static_cast<int>(chrono::weekday(chrono::sys_days(stamp.day)).c_encoding());
  return parts;
}

std::string Format(const char* pattern, const FeedTimestamp& stamp) {
  const std::tm parts = ToTm(stamp);
  char text[64];
  // strftime returns the length without the terminator, or 0 when the text does not fit, which
  // would give an empty string. The longest pattern here yields about a dozen characters.
  const std::size_t length = std::strftime(text, sizeof text, pattern, &parts);
  return std::string(text, length);
}

// Wraps a member function as a service callback. Reply is deduced from the method's parameter, so
// the same helper serves each handler that takes just a reply.
template <class Reply>
auto Into(engine::Ref<FeedScreen> window, void (FeedScreen::*method)(const Reply*)) {
  // The Ref is tested when the reply arrives, not when the request starts, because the window may
  // be destroyed in between.
  return [window, method](const Reply* reply) {
    if (window) ((*window).*method)(reply);
  };
}

}  // namespace

// --- opening ---

void FeedScreen::ShowEntry(int32_t peerId, std::string peerName) {
  partnerId = peerId;
  partnerName = std::move(peerName);
  // Without a player store the own id is 0, and entries from any other sender id are then drawn as
  // the peer's.
  ownId = PlayerDataStore::Instance ? PlayerDataStore::Instance->userId : 0;

  // Names and messages are the players' own text: shown as written, never as markup.
  if (nameLabel) nameLabel->SetText(engine::EscapeRichText(partnerName));
  if (lastActiveLabel) lastActiveLabel->SetText("");
  if (RemoteImageLoader::Instance && avatarImage)
    RemoteImageLoader::Instance->LoadImage(partnerId, avatarImage.get());
  if (unreadBadge) unreadBadge->SetActive(false);

  if (toggleButton) toggleButton->onClick.AddListener(this, &FeedScreen::Toggle);
  if (closeButton) closeButton->onClick.AddListener(this, &FeedScreen::Close);
  if (sendButton) sendButton->onClick.AddListener(this, &FeedScreen::Send);
  // The submitted text is ignored because Send reads and trims the field itself, the same way as
  // for the button.
  if (inputField) inputField->onSubmit.AddListener(this, [this](const std::string&) { Send(); });

  Debug::Log("Chat window: opening the conversation with " + std::to_string(partnerId), this);
  if (FeedService* feed = FeedService::Instance.get()) {
    // Two zeros ask for the newest page: the service leaves out an id field that is not above 0.
    feed->Fetch(partnerId, 0, 0, Into(engine::Ref<FeedScreen>(this), &FeedScreen::OnPageLoaded));
    feed->MarkRead(partnerId, nullptr);
  }
  pollRoutine = StartCoroutine(PollLoop());
  // Scroll events that come before the first page load nothing, since hasOlder is still false.
  if (scrollView) scrollView->onValueChanged.AddListener(this, &FeedScreen::OnScrolled);
  Debug::Log("Chat window: partner " + std::to_string(partnerId) + " (" + partnerName + "), own id " +
                 std::to_string(ownId),
             this);
}

// Rows and id bounds stay as they are; the page runs through OnPageLoaded again and adds only ids
// above newestMessageId.
void FeedScreen::Reload() {
  Debug::Log("Chat window: reloading the conversation with " + std::to_string(partnerId), this);
  if (FeedService* feed = FeedService::Instance.get())
    feed->Fetch(partnerId, 0, 0, Into(engine::Ref<FeedScreen>(this), &FeedScreen::OnPageLoaded));
}

void FeedScreen::OnPageLoaded(const FeedPageReply* reply) {
  // Null means the request brought no usable reply; a reply without success is a refusal that
  // carries the server's message. Both leave the rows untouched.
  if (reply == nullptr) {
    Debug::LogError(kFeedWindowPageFailedError, this);
    return;
  }
  if (!reply->success) {
    Debug::LogError(std::string(kFeedWindowPageRefusedPrefix) + reply->message, this);
    return;
  }
  Debug::Log("Chat window: page of " + std::to_string(reply->messages.size()) + " entries, older ones " +
                 Flag(reply->hasOlder),
             this);
  SetLastActive(reply->lastActiveSeconds);
  hasOlder = reply->hasOlder;
  // An empty key matches no day, so the first dated entry added from this page gets a day line
  // above it.
  lastDayKey.clear();
  // The page must run from oldest to newest, because AppendNew compares with the highest id so
  // far: 11, 12, 13 adds all three, while 13 first would shut out the other two.
  for (const FeedMessage& message : reply->messages) AppendNew(message);
  StartCoroutine(ScrollToBottom());
}

// --- rows ---

bool FeedScreen::AppendNew(const FeedMessage& message) {
  if (message.id <= newestMessageId) return false;
  // The day line is added before the bubble because both go to the bottom, and the line belongs
  // above the entry.
  SeparateDay(message);
  AppendMessage(message);
  return true;
}

void FeedScreen::AppendMessage(const FeedMessage& message) {
  // The bounds move before the prefab is looked up, so an entry that cannot be drawn is still
  // counted as received and the next poll does not ask for it again.
  newestMessageId = std::max(newestMessageId, message.id);
  // 0 stands for no entry yet, so the first id is taken whatever its value.
  if (oldestMessageId == 0 || message.id < oldestMessageId) oldestMessageId = message.id;

  FeedService* feed = FeedService::Instance.get();
  if (feed == nullptr || !content) return;
  engine::GameObject* clone = engine::Instantiate(feed->BubblePrefab(), content.get());
  FeedBubble* bubble = clone == nullptr ? nullptr : clone->GetComponentInChildren<FeedBubble>(true);
  if (bubble == nullptr) {
    Debug::LogError("Chat window: the bubble prefab is not set or has no FeedBubble.", this);
    // The clone already sits under content, so it is destroyed here; otherwise an empty row that
    // `rows` does not know would stay in the window.
    if (clone != nullptr) engine::Object::Destroy(clone);
    return;
  }
  const bool mine = message.senderId == ownId;
  // The text is escaped so that tags typed by a player appear as characters instead of styling the
  // bubble.
  bubble->Show(engine::EscapeRichText(message.text), mine, mine ? ownBubbleColour : otherBubbleColour);

  rows.emplace_back(clone);
  // The row at the top goes first, be it a bubble or a day line. Its Ref is tested because the
  // object may be gone already, but its place in the list is removed either way.
  if (rows.size() > static_cast<std::size_t>(kFeedWindowMaxRows)) {
    if (rows.front()) engine::Object::Destroy(rows.front().get());
    rows.erase(rows.begin());
  }
  Debug::Log("Chat window: entry " + std::to_string(message.id) + " from " + std::to_string(message.senderId) +
                 ", own " + Flag(mine) + ", rows " + std::to_string(rows.size()),
             this);
}

// The counterpart of AppendMessage for older pages. newestMessageId is left alone, and the row
// limit is not applied, since trimming from the top would remove the row just added.
void FeedScreen::PrependMessage(const FeedMessage& message) {
  if (oldestMessageId == 0 || message.id < oldestMessageId) oldestMessageId = message.id;

  FeedService* feed = FeedService::Instance.get();
  if (feed == nullptr || !content) return;
  engine::GameObject* clone = engine::Instantiate(feed->BubblePrefab(), content.get());
  FeedBubble* bubble = clone == nullptr ? nullptr : clone->GetComponentInChildren<FeedBubble>(true);
  if (bubble == nullptr) {
    Debug::LogError("Chat window: the bubble prefab is not set or has no FeedBubble.", this);
    if (clone != nullptr) engine::Object::Destroy(clone);
    return;
  }
  // The sibling order has to match `rows`, where the clone also goes to the front.
  clone->transform()->SetAsFirstSibling();
  const bool mine = message.senderId == ownId;
  bubble->Show(engine::EscapeRichText(message.text), mine, mine ? ownBubbleColour : otherBubbleColour);
  rows.insert(rows.begin(), engine::Ref<engine::GameObject>(clone));
}

void FeedScreen::SeparateDay(const FeedMessage& message) {
  const std::string key = DayKey(message.sentAt);
  // A text that is not a date gives an empty key: the entry gets no day line, and the last key
  // stays in force for the entries after it.
  if (key.empty() || key == lastDayKey) return;
  AddDaySeparator(FormatDayLabel(message.sentAt));
  lastDayKey = key;
}

void FeedScreen::AddDaySeparator(const std::string& label) {
  FeedService* feed = FeedService::Instance.get();
  if (feed == nullptr || !content) return;
  engine::GameObject* clone = engine::Instantiate(feed->NoticePrefab(), content.get());
  if (clone == nullptr) {
    Debug::LogError("Chat window: the day line prefab is not set or not registered.", this);
    return;
  }
  if (auto* text = clone->GetComponentInChildren<engine::RichText>(true)) {
    text->SetText(label);
    text->SetAlignment(engine::TextAlignment::Center);
  }
  // The line takes the width of content so that centred text sits in the middle of the window; its
  // height stays as in the prefab.
  auto* rect = dynamic_cast<RectTransform*>(clone->transform());
  auto* parent = dynamic_cast<RectTransform*>(content.get());
  if (rect != nullptr && parent != nullptr) rect->SetSizeDelta({parent->rect().width, rect->sizeDelta().y});
  rows.emplace_back(clone);
}

// --- header ---

void FeedScreen::ShowUnreadBadge(int32_t count) {
  // A count of 99 shows as "99", and 100 or more shows as "99+".
  if (unreadBadge) unreadBadge->SetActive(true);
  if (unreadCountLabel)
    unreadCountLabel->SetText(count < kFeedBadgeOverflowCount ? std::to_string(count)
                                                              : std::string(kFeedBadgeOverflowText));
}

void FeedScreen::SetLastActive(const std::string& secondsText) {
  if (lastActiveLabel) lastActiveLabel->SetText(LastActiveText(secondsText));
}

std::string FeedScreen::LastActiveText(std::string_view secondsText) {
  // from_chars does not skip leading whitespace, so the text is trimmed first.
  const std::string_view digits = engine::Trim(secondsText);
  int32_t n = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The whole text has to be a number that fits 32 bits. "", "12 min" and "3000000000" all end
  // here, as does any count from seven days (604800 seconds) up.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || n >= 604800)
    return std::string(kFeedActiveLongAgoText);
  // Integer division rounds down within each band: 299 is still the "now" text, 3599 gives 59 min,
  // 7199 gives 1 h and 604799 gives 6 d.
  if (n < 300) return std::string(kFeedActiveNowText);
  if (n < 3600) return FillPlaceholder(kFeedActiveMinutesFormat, n / 60);
  if (n < 86400) return FillPlaceholder(kFeedActiveHoursFormat, n / 3600);
  return FillPlaceholder(kFeedActiveDaysFormat, n / 86400);
}

void FeedScreen::Close() {
  // The service has to drop its row along with the window, so closing goes through it; the window
  // destroys itself only when there is no service.
  if (FeedService* feed = FeedService::Instance.get()) {
    feed->RemoveRow(partnerId);
  } else {
    engine::Object::Destroy(gameObject());
  }
}

// --- collapse and expand ---

engine::LayoutElement* FeedScreen::SizeElement() {
  // Looked up on first use and kept. While the component is not found, each call looks again, and
  // the caller has to handle null.
  if (!sizeElement) sizeElement = GetComponent<engine::LayoutElement>();
  return sizeElement.get();
}

void FeedScreen::SetHeight(float height) {
  // Minimum and preferred height are set together, so the layout has no range to shrink or stretch
  // the window between them.
  if (engine::LayoutElement* size = SizeElement()) {
    size->SetMinHeight(height);
    size->SetPreferredHeight(height);
  }
  if (auto* rect = dynamic_cast<RectTransform*>(transform())) rect->SetSizeDelta({rect->sizeDelta().x, height});
  // The parent is marked for a new layout because the height of this window affects how its
  // neighbours are placed. At the root the parent is null, the cast gives null and the step is
  // skipped.
  if (auto* parent = dynamic_cast<RectTransform*>(transform()->parent()))
    engine::LayoutRebuilder::MarkLayoutForRebuild(parent);
  Debug::Log("Chat window: height " + std::to_string(static_cast<int>(height)), this);
}

void FeedScreen::Collapse() {
  Debug::Log("Chat window: collapse, expanded " + Flag(expanded), this);
  // The flag reaches beyond this class: FeedService::ApplyUnread counts the partner again once it
  // is false, and OnPolled switches from read notices to the badge.
  expanded = false;
  if (body) body->SetActive(false);
  SetHeight(kFeedWindowCollapsedHeight);
}

void FeedScreen::ShowTextEntry() {
  expanded = true;
  if (body) body->SetActive(true);
  if (unreadBadge) unreadBadge->SetActive(false);
  SetHeight(kFeedWindowExpandedHeight);
  // Polls that arrived while the window was collapsed sent no read notice, so it is sent now that
  // the entries are visible.
  if (FeedService* feed = FeedService::Instance.get()) feed->MarkRead(partnerId, nullptr);
  StartCoroutine(ScrollToBottom());
}

void FeedScreen::Toggle() {
  Debug::Log("Chat window: toggle, expanded " + Flag(expanded), this);
  if (expanded) {
    Collapse();
  } else {
    ShowTextEntry();
  }
}

// --- polling ---

engine::Task FeedScreen::PollLoop() {
  for (;;) {
    FeedService* feed = FeedService::Instance.get();
    // The wait comes first because ShowEntry has already asked for a page. The interval is read
    // each round, so a changed setting applies from the next wait.
    co_await engine::WaitForSeconds(feed != nullptr ? feed->WindowRefreshSeconds() : kDefaultPollSeconds);
    // The service is looked up again after the wait, as it may have been destroyed meanwhile.
    feed = FeedService::Instance.get();
    // Polling needs a known entry to start after; with an id of 0 Fetch would leave the field out
    // and ask for the newest page.
    if (newestMessageId > 0 && feed != nullptr)
      feed->Fetch(partnerId, newestMessageId, 0, Into(engine::Ref<FeedScreen>(this), &FeedScreen::OnPolled));
  }
}

void FeedScreen::OnPolled(const FeedPageReply* reply) {
  if (reply == nullptr || !reply->success || reply->messages.empty()) return;
  SetLastActive(reply->lastActiveSeconds);
  int32_t fromPartner = 0;
  for (const FeedMessage& message : reply->messages) {
    // AppendNew has to stand first in the condition so that own entries are added too. With 41 as
    // the newest id, a page of 41, 42 (own) and 43 adds two rows and counts one.
    if (AppendNew(message) && message.senderId != ownId) ++fromPartner;
  }
  if (expanded) {
    StartCoroutine(ScrollToBottom());
    if (FeedService* feed = FeedService::Instance.get()) feed->MarkRead(partnerId, nullptr);
  } else if (fromPartner > 0) {
    ShowUnreadBadge(fromPartner);
  }
}

engine::Task FeedScreen::ScrollToBottom() {
  // A bubble gets its size one frame after Show, so scrolling at once would use the old height of
  // the content.
  co_await engine::NextFrame();
  engine::Canvas::ForceUpdateCanvases();
  // 0 is the bottom of the scroll range and 1 the top.
  if (scrollView) scrollView->SetVerticalNormalizedPosition(0.0f);
}

// --- older pages ---

void FeedScreen::OnScrolled(engine::Vector2 position) {
  if (position.y >= kFeedWindowTopPosition && hasOlder && !loadingOlder) LoadOlder();
}

void FeedScreen::LoadOlder() {
  // An id of 0 would be left out of the request and bring the newest page instead of an older one.
  // The loading flag is tested here as well because LoadOlder can be called directly.
  if (oldestMessageId <= 0 || loadingOlder) return;
  FeedService* feed = FeedService::Instance.get();
  if (feed == nullptr) return;
  loadingOlder = true;
  feed->Fetch(partnerId, 0, oldestMessageId, Into(engine::Ref<FeedScreen>(this), &FeedScreen::OnOlderLoaded));
}

void FeedScreen::OnOlderLoaded(const FeedPageReply* reply) {
  // Cleared before the reply is examined, so that a failed page can be asked for again by the next
  // scroll to the top.
  loadingOlder = false;
  if (reply == nullptr || !reply->success) return;
  hasOlder = reply->hasOlder;
  // The page is oldest first and each row goes to the very top, so it is walked backwards: for 11,
  // 12, 13 the order of insertion is 13, 12, 11, which leaves 11 on top.
  for (auto message = reply->messages.rbegin(); message != reply->messages.rend(); ++message)
    PrependMessage(*message);
}

// --- sending ---

void FeedScreen::Send() {
  // The trimmed text is copied within this statement, while the temporary string it comes from
  // still exists.
  const std::string text(engine::Trim(inputField ? inputField->text() : std::string()));
  Debug::Log(std::string(kFeedWindowSendPrefix) + std::to_string(text.size()) + std::string(kFeedWindowSendSuffix),
             this);
  if (text.empty()) return;
  FeedService* feed = FeedService::Instance.get();
  if (feed == nullptr) return;
  if (sendButton) sendButton->SetInteractable(false);
  // The field is emptied at once, so the callback carries its own copy of the text for OnSent to
  // put back if the send fails.
  if (inputField) inputField->SetText("");
  feed->Send(partnerId, text, [window = engine::Ref<FeedScreen>(this), text](const FeedSendReply* reply) {
    if (window) window->OnSent(reply, text);
  });
}

void FeedScreen::OnSent(const FeedSendReply* reply, const std::string& text) {
  if (sendButton) sendButton->SetInteractable(true);
  if (reply != nullptr && reply->success) {
    // The stored entry brings the server's id, which also becomes the starting point of the next
    // poll.
    AppendNew(reply->sent);
    StartCoroutine(ScrollToBottom());
    if (inputField) inputField->ActivateInputField();
    return;
  }
  // The server's own message is preferred; a missing reply or an empty message falls back to the
  // general text.
  const bool hasMessage = reply != nullptr && !reply->message.empty();
  AppOverlay::ShowMessage(hasMessage ? std::string_view(reply->message) : kFeedSendFailedText, -1.0f);
  if (inputField) inputField->SetText(text);
}

// --- presence notice ---

void FeedScreen::SendPresenceNotice() {
  SessionManager* session = SessionManager::Instance.get();
  // The session is all the form carries, so without one the notice could not be tied to a player.
  if (session == nullptr || session->sessionValue.empty()) return;
  if (!ApiConfig::Url(protocol::kFeedPresencePath)) return;
  StartCoroutine(PresenceRoutine());
}

engine::Task FeedScreen::PresenceRoutine() {
  // A notice on the way out: nothing is shown, read or reported.
  RequestPolicy policy = QuietPolicy(kFeedPresenceLabel);
  policy.overlay = OverlayUse::None;
  policy.checkReply = false;
  policy.logAddress = false;
  policy.logReply = false;
  // The request is a local of the routine and therefore lives until the awaited send has ended.
  ServerRequest<PlainText> request(protocol::kFeedPresencePath, std::move(policy));
  engine::Task send = request.Send();
  co_await std::move(send);
}

// --- teardown ---

void FeedScreen::Unwire() {
  if (pollRoutine) StopCoroutine(pollRoutine);
  // The handle is emptied so that a second call has no routine to stop.
  pollRoutine = {};
  if (toggleButton) toggleButton->onClick.RemoveAllListeners();
  if (closeButton) closeButton->onClick.RemoveAllListeners();
  if (sendButton) sendButton->onClick.RemoveAllListeners();
  if (inputField) inputField->onSubmit.RemoveAllListeners();
  if (scrollView) scrollView->onValueChanged.RemoveAllListeners();
}

void FeedScreen::OnDestroy() { Unwire(); }

// --- dates ---

std::optional<FeedTimestamp> FeedScreen::ParseTimestamp(std::string_view dateText) {
  const std::string_view text = engine::Trim(dateText);
  std::size_t at = 0;
  int year = 0;
  int month = 0;
  int day = 0;
  // "yyyy-MM-dd" (also with '/'), or the invariant culture's "MM/dd/yyyy".
  if (text.size() >= 4 && text.substr(0, 4).find_first_not_of("0123456789") == std::string_view::npos) {
    // Four leading digits mean that the year comes first. "12/05/2025" has a slash among its first
    // four characters and takes the other branch.
    Digits(text, at, 4, year);
    // The first separator has to be repeated: "2025/12/05" is read, "2025/12-05" is refused. A
    // text that ends after the year yields '\0', which is refused too.
    const char mark = at < text.size() ? text[at] : '\0';
    if ((mark != '-' && mark != '/') || !Take(text, at, mark) || !ShortNumber(text, at, month) ||
        !Take(text, at, mark) || !ShortNumber(text, at, day))
      return std::nullopt;
  } else if (!ShortNumber(text, at, month) || !Take(text, at, '/') || !ShortNumber(text, at, day) ||
             !Take(text, at, '/') || !Digits(text, at, 4, year)) {
    return std::nullopt;
  }
  FeedTimestamp stamp;
  stamp.day = chrono::year_month_day(chrono::year(year), chrono::month(static_cast<unsigned>(month)),
                                     chrono::day(static_cast<unsigned>(day)));
  // Catches days that do not exist, such as month 13 or 30 February, before the date is used in
  // day arithmetic.
  if (!stamp.day.ok()) return std::nullopt;
  // A date alone is complete and keeps the default time of 00:00:00.
  if (at == text.size()) return stamp;

  // Then the time of day: " HH:mm[:ss[.fraction]]" or "THH:mm...", optionally ending in 'Z'.
  if (!Take(text, at, ' ') && !Take(text, at, 'T')) return std::nullopt;
  while (at < text.size() && text[at] == ' ') ++at;
  // The hour may have one digit, the minutes need two: "9:07" is read, "9:7" is not.
  if (!ShortNumber(text, at, stamp.hour) || !Take(text, at, ':') || !Digits(text, at, 2, stamp.minute))
    return std::nullopt;
  if (Take(text, at, ':')) {
    if (!Digits(text, at, 2, stamp.second)) return std::nullopt;
    if (Take(text, at, '.')) {
      const std::size_t start = at;
      while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
      // A point needs at least one digit after it. The fraction is skipped and not kept.
      if (at == start) return std::nullopt;
    }
  }
  // The result is ignored because the letter is optional; whatever still follows is refused by the
  // next check.
  Take(text, at, 'Z');
  if (at != text.size() || stamp.hour > 23 || stamp.minute > 59 || stamp.second > 59) return std::nullopt;
  return stamp;
}

std::string FeedScreen::DayKey(std::string_view dateText) {
  const std::optional<FeedTimestamp> stamp = ParseTimestamp(dateText);
  // The key is built from the parsed date, so different spellings of one day agree: "12/05/2025"
  // and "2025-12-05 09:07:03" both give "2025-12-05".
  return stamp ? Format(kFeedDayKeyPattern, *stamp) : std::string();
}

std::chrono::year_month_day FeedScreen::LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  // localtime_r fills the caller's own struct, whereas localtime would share a static one.
  localtime_r(&now, &parts);
  return chrono::year_month_day(chrono::year(parts.tm_year + 1900),
                                chrono::month(static_cast<unsigned>(parts.tm_mon + 1)),
                                chrono::day(static_cast<unsigned>(parts.tm_mday)));
}

std::string FeedScreen::FormatDayLabel(std::string_view dateText) const {
  return FormatDayLabel(dateText, LocalToday());
}

// Takes today as a parameter, so the result depends on the arguments alone. With today as
// 2025-12-06, "2025-12-05 09:07:03" gives "Yesterday 09:07" and "2024-12-05" gives "Dec 5, 2024".
std::string FeedScreen::FormatDayLabel(std::string_view dateText, std::chrono::year_month_day today) {
  const std::optional<FeedTimestamp> stamp = ParseTimestamp(dateText);
  if (!stamp) return {};
  const chrono::sys_days day(stamp->day);
  const chrono::sys_days current(today);
  if (day == current) return std::string(kFeedTodayPrefix) + Format(kFeedTimePattern, *stamp);
  // Subtracting on a day count crosses month and year ends: on 1 January the day before is 31
  // December of the previous year.
  if (day == current - chrono::days(1)) return std::string(kFeedYesterdayPrefix) + Format(kFeedTimePattern, *stamp);
  return Format(stamp->day.year() == today.year() ? kFeedDatePattern : kFeedDateYearPattern, *stamp);
}

}  // namespace tessivane::core
