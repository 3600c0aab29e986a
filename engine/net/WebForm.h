#pragma once
// The bodies a request posts: a form of text fields (URL-encoded) and a multipart form that can also
// carry file data. Both keep their fields in the order they were added.

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Ordered name/value text fields, sent as application/x-www-form-urlencoded UTF-8.
class WebForm {
 public:
  static constexpr std::string_view kContentType = "application/x-www-form-urlencoded";

  void AddField(std::string name, std::string value);
  // Integers go as their decimal text.
  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) void AddField(std::string name, T value) {
    AddField(std::move(name), std::to_string(value));
  }

  const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
  // "name=value&..." with everything but letters, digits and *-._ percent-encoded; a space is '+'.
  std::string Encode() const;

  // The form encoding of one text (also what the sandbox decodes).
  static std::string EscapeComponent(std::string_view text);

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

// One section of a multipart form: a text field or a file.
struct MultipartSection {
  std::string name;
  std::string fileName;  // empty for a text field
  std::string contentType;
  std::string data;  // bytes
  bool isFile = false;
};

// Ordered sections sent as multipart/form-data with a boundary drawn for each body.
class MultipartForm {
 public:
  static constexpr std::string_view kTextContentType = "text/plain; charset=utf-8";
  static constexpr std::string_view kFileContentType = "application/octet-stream";
  static constexpr std::size_t kBoundaryLength = 40;

  void AddField(std::string name, std::string value, std::string contentType = std::string(kTextContentType));
  void AddBinaryData(std::string fieldName, std::vector<std::uint8_t> bytes, std::string fileName = "file.dat",
                     std::string contentType = std::string(kFileContentType));

  const std::vector<MultipartSection>& sections() const { return sections_; }

  // A fresh boundary of letters and digits that occurs in no section. `randomCharacter` returns an
  // index into the 62 letters and digits; the default draws from the system's random device.
  std::string ChooseBoundary(const std::function<std::size_t()>& randomCharacter = {}) const;
  // The body for a given boundary.
  std::string Encode(std::string_view boundary) const;
  static std::string ContentTypeFor(std::string_view boundary);

 private:
  std::vector<MultipartSection> sections_;
};

}  // namespace engine
