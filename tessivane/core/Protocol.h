#pragma once
// The client core's wire protocol, shared with the sandbox's routes: endpoint paths, form field names
// and JSON member names. One text per role.
//
// Every reply carries `success` and `message` and may carry `redirect`. The members of the core's
// reply records (PlayerDataReply, KeyDetail, ItemDetail, ...) go under their field names, except
// where a record maps a member to one of the names below.

#include <array>
#include <string_view>

namespace tessivane::core::protocol {

// --- form fields ---
// First field of every request that carries the session.
inline constexpr std::string_view kSessionField = "session";
// The second store's two requests: a JSON array of key texts.
inline constexpr std::string_view kKeysField = "keys";
inline constexpr std::string_view kItemKeysField = "itemKeys";

// --- endpoint paths (appended to ApiConfig.baseUrl as they are) ---
inline constexpr std::string_view kPlayerDataPath = "/player/data";
inline constexpr std::string_view kKeyDetailsPath = "/player/key-details";
inline constexpr std::string_view kItemDetailsPath = "/player/item-details";

// --- JSON members shared by every reply ---
inline constexpr std::string_view kSuccessMember = "success";
inline constexpr std::string_view kMessageMember = "message";
inline constexpr std::string_view kRedirectMember = "redirect";
// The list of the second store's replies.
inline constexpr std::string_view kItemsMember = "items";
// The player-data reply's counter record.
inline constexpr std::string_view kCounterMember = "counter";

// --- settings panel ---
inline constexpr std::string_view kSignOutPath = "/account/sign-out";

}  // namespace tessivane::core::protocol

// ===== Feed, pictures and lists =====
// The JSON members of FeedRecords.h, ListRecords.h and PictureUploadReply.h are their field names; the
// sandbox writes its replies through those same records.
#include <cstddef>

namespace tessivane::core::protocol {

// --- feed ---
inline constexpr std::string_view kFeedPagePath = "/feed/page";
inline constexpr std::string_view kFeedReadPath = "/feed/read";
inline constexpr std::string_view kFeedSendPath = "/feed/send";
inline constexpr std::string_view kFeedUnreadPath = "/feed/unread";
// The peer of a page request and of a read notice (also the list toggle's id field).
inline constexpr std::string_view kPeerIdField = "peerId";
inline constexpr std::string_view kAfterIdField = "afterId";
inline constexpr std::string_view kBeforeIdField = "beforeId";
// The send has a peer field of its own.
inline constexpr std::string_view kRecipientIdField = "toId";
inline constexpr std::string_view kFeedTextField = "text";

// --- pictures ---
// A picture address is base + kPicturePath + user id + kPictureTimeText + the frame time, so every
// request names a fresh address and no cache on the way answers with an old picture.
inline constexpr std::string_view kPicturePath = "/picture?user=";
inline constexpr std::string_view kPictureTimeText = "&t=";
// The route of kPicturePath, and its two query members.
inline constexpr std::string_view kPictureRoute = "/picture";
inline constexpr std::string_view kPictureUserQuery = "user";
inline constexpr std::string_view kPictureTimeQuery = "t";
inline constexpr std::string_view kPictureUploadPath = "/picture/upload";
inline constexpr std::string_view kPictureFileField = "picture";
inline constexpr std::string_view kPictureContentType = "image/png";
// What a reply must declare to count as a picture.
inline constexpr std::string_view kPictureContentTypePrefix = "image/";
// The client refuses bigger files before sending; the server refuses them too.
inline constexpr std::size_t kMaxPictureUploadBytes = 262144;

// --- lists ---
inline constexpr std::string_view kListPagePath = "/list/page";
inline constexpr std::string_view kListChoicePath = "/list/choice";
inline constexpr std::string_view kListActionAPath = "/list/request";
inline constexpr std::string_view kListActionBPath = "/list/cancel";
inline constexpr std::string_view kListActionCPath = "/list/remove";
inline constexpr std::string_view kListTogglePath = "/list/toggle";
inline constexpr std::string_view kListDetailPath = "/list/detail";
inline constexpr std::string_view kListStatusPath = "/list/status";
inline constexpr std::string_view kListNumberLookupPath = "/list/find-number";
inline constexpr std::string_view kListTextLookupPath = "/list/find-text";
// Shared with every paged list request of the game (customisation screen, menu panels).
inline constexpr std::string_view kPageField = "page";
inline constexpr std::string_view kSearchField = "search";
// The pending entry of a choice and of action B.
inline constexpr std::string_view kEntryIdField = "entryId";
// A listed player (actions A and C, detail, status; two menu-panel requests use it too).
inline constexpr std::string_view kIdField = "id";
inline constexpr std::string_view kToggleIdField = kPeerIdField;
// Shared with the battle's action requests.
inline constexpr std::string_view kChoiceField = "choice";
inline constexpr std::string_view kAcceptText = "accept";
inline constexpr std::string_view kDeclineText = "decline";
inline constexpr std::string_view kNumberField = "number";
inline constexpr std::string_view kLookupTextField = "query";

// --- texts the server and the client compare ---
// The exact `message` the server sends when a session is no longer valid (the sandbox sends it too).
inline constexpr std::string_view kSessionExpiredMessage = "Session expired";

// The nine category texts (lower case: displays and the battle compare them lower-cased). Lists 3 and
// 4 also answer to a second text, the one the character rig uses.
inline constexpr std::array<std::string_view, 7> kCategoryTexts = {"costume", "companion", "aura",  "body",
                                                                   "item",    "emblem",    "banner"};

// The seven skill categories (the skill shop's tabs, an owned skill's category). The first five are
// restricted, a player holds at most two or three of them, and they are also the five affiliation
// kinds; the last two are free.
inline constexpr std::array<std::string_view, 7> kSkillCategoryTexts = {"river", "ember", "stone", "gale",
                                                                        "shade", "swift", "guard"};

// The two currencies items are bought in (lower case); a sale always uses the first. The roster
// entry's state text is the first.
inline constexpr std::string_view kCurrencyCodeA = "coins";
inline constexpr std::string_view kCurrencyCodeB = "gems";

}  // namespace tessivane::core::protocol

// ===== Chat window =====
namespace tessivane::core::protocol {
// The player leaves or pauses the client: the server takes it as the player's last activity. The form
// holds the session field only; nobody reads the reply.
inline constexpr std::string_view kFeedPresencePath = "/feed/presence";
}  // namespace tessivane::core::protocol
