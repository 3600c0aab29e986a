/*
 * Builds request bodies in two formats: URL-encoded name and value pairs, and multipart sections
 * that can carry files. Both forms gather entries first and produce the body in Encode, in the
 * order they were added. For multipart, call ChooseBoundary after the last section is added, then
 * pass the same boundary to Encode and ContentTypeFor, because the receiver splits the body by the
 * one named in the header.
 */
#include "engine/net/WebForm.h"

#include <random>
#include <stdexcept>

namespace engine {
namespace {

constexpr std::string_view kBoundaryAlphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Takes an unsigned char so that bytes from 0x80 up give table indexes 0..15 and not negative
// ones. A line feed, 0x0A, becomes %0A.
void AppendPercent(std::string& out, unsigned char c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '%';
  out += kHex[c >> 4];
  out += kHex[c & 0x0F];
}

// Quotes inside a Content-Disposition value: a quote or a line break would end the header early.
std::string QuoteHeaderValue(std::string_view text) {
  // Other bytes, a percent sign included, pass through unchanged: a"b becomes "a%22b" with the
  // outer quotes.
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\r' || c == '\n') {
      AppendPercent(out, static_cast<unsigned char>(c));
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

void RequireHeaderSafe(std::string_view contentType) {
  // The explicit length of 3 keeps the NUL in the search set; a plain literal would end before it.
  // Content types are refused, not escaped, because Encode writes them as given.
  if (contentType.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) {
    throw std::invalid_argument("multipart content type contains a line break or NUL");
  }
}

}  // namespace

void WebForm::AddField(std::string name, std::string value) {
  fields_.emplace_back(std::move(name), std::move(value));
}

// Works byte by byte, so each byte of a multi-byte UTF-8 character is escaped separately. A space
// becomes a plus, and a real plus becomes %2B to stay distinct: "a b+c" gives "a+b%2Bc".
std::string WebForm::EscapeComponent(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' ||
                       c == '-' || c == '.' || c == '_';
    if (plain) {
      out += ch;
    } else if (c == ' ') {
      out += '+';
    } else {
      AppendPercent(out, c);
    }
  }
  return out;
}

std::string WebForm::Encode() const {
  std::string body;
  for (const auto& [name, value] : fields_) {
    // The equals sign is written even for an empty name and value, so the body is non-empty after
    // the first field. Fields a=1 and b="x y" give a=1&b=x+y.
    if (!body.empty()) body += '&';
    body += EscapeComponent(name);
    body += '=';
    body += EscapeComponent(value);
  }
  return body;
}

void MultipartForm::AddField(std::string name, std::string value, std::string contentType) {
  // Checked before anything is stored, so a throw leaves the form unchanged.
  RequireHeaderSafe(contentType);
  sections_.push_back({std::move(name), {}, std::move(contentType), std::move(value), false});
}

void MultipartForm::AddBinaryData(std::string fieldName, std::vector<std::uint8_t> bytes, std::string fileName,
                                  std::string contentType) {
  RequireHeaderSafe(contentType);
  std::string data(bytes.begin(), bytes.end());
  sections_.push_back({std::move(fieldName), std::move(fileName), std::move(contentType), std::move(data), true});
}

// An empty function selects the system's random source. A supplied one must vary its values, since
// a clash draws a whole new boundary with no limit on tries.
std::string MultipartForm::ChooseBoundary(const std::function<std::size_t()>& randomCharacter) const {
  std::random_device device;
  std::uniform_int_distribution<std::size_t> pick(0, kBoundaryAlphabet.size() - 1);
  auto next = [&]() { return randomCharacter ? randomCharacter() : pick(device); };
  for (;;) {
    std::string boundary;
    for (std::size_t i = 0; i < kBoundaryLength; ++i) {
      // The remainder accepts any number from a supplied source: 62 wraps to the first of the 62
      // characters.
      boundary += kBoundaryAlphabet[next() % kBoundaryAlphabet.size()];
    }
    bool clash = false;
    for (const auto& section : sections_) {
      // A boundary inside the content would make the receiver end that section early.
      if (section.data.find(boundary) != std::string::npos || section.name.find(boundary) != std::string::npos ||
          section.fileName.find(boundary) != std::string::npos) {
        clash = true;
        break;
      }
    }
    if (!clash) return boundary;
  }
}

// The boundary must not occur in any section. A form without sections yields only the closing
// line.
std::string MultipartForm::Encode(std::string_view boundary) const {
  std::string body;
  for (const auto& section : sections_) {
    body += "--";
    body += boundary;
    body += "\r\nContent-Disposition: form-data; name=";
    body += QuoteHeaderValue(section.name);
    if (section.isFile) {
      body += "; filename=";
      body += QuoteHeaderValue(section.fileName);
    }
    body += "\r\nContent-Type: ";
    body += section.contentType;
    // The empty line ends the headers. The line break written after the data belongs to the next
    // delimiter, not to the content.
    body += "\r\n\r\n";
    body += section.data;
    body += "\r\n";
  }
  // The two extra dashes after the boundary mark the end of the whole body.
  body += "--";
  body += boundary;
  body += "--\r\n";
  return body;
}

std::string MultipartForm::ContentTypeFor(std::string_view boundary) {
  // The boundary needs no quotes here as long as it comes from ChooseBoundary, which uses only
  // letters and digits.
  return "multipart/form-data; boundary=" + std::string(boundary);
}

}  // namespace engine
