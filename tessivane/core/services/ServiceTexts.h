#pragma once
// Texts and sizes of the feed, picture and list services and the chat window that the content and
// the tests share.

#include <string_view>

namespace tessivane::core {

// Replies of the page and send requests carry private texts: their size is logged, never the text.
inline constexpr std::string_view kFeedPageReplyPrefix = "Feed page: reply of ";
inline constexpr std::string_view kFeedSendReplyPrefix = "Feed send: reply of ";
inline constexpr std::string_view kFeedNoFeedScreenError =
    "Feed: the window prefab has no FeedScreen; row not opened.";
inline constexpr std::string_view kPictureUploadLabel = "Picture upload";
inline constexpr std::string_view kPictureUploadFailedText = "The picture could not be uploaded. Please try again.";
inline constexpr std::string_view kPictureNoTargetError = "Pictures: LoadImage needs a target image.";
inline constexpr std::string_view kListChoiceLabel = "List choice";
// The chat window.
inline constexpr float kFeedWindowExpandedHeight = 450.0f;
inline constexpr float kFeedWindowCollapsedHeight = 50.0f;
// Its last active line.
inline constexpr std::string_view kFeedActiveNowText = "Active now";
inline constexpr std::string_view kFeedActiveLongAgoText = "Not active lately";
inline constexpr std::string_view kFeedSendFailedText = "The message could not be sent. Please try again.";
inline constexpr std::string_view kFeedWindowPageFailedError = "Chat window: the conversation could not be loaded.";
inline constexpr std::string_view kFeedWindowPageRefusedPrefix = "Chat window: the server refused the page: ";

}  // namespace tessivane::core
