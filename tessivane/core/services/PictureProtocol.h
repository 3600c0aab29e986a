#pragma once
// The picture service's exchanges with the server, shared with the sandbox: addresses, the upload's
// form field and the limits both sides apply. The upload reply's members are PictureUploadReply.h's.

#include <cstddef>
#include <string_view>

namespace tessivane::core::protocol {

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

}  // namespace tessivane::core::protocol
