#include "engine/json/JsonDirect.h"

#include <charconv>
#include <cstring>

#include "engine/json/Utf8Encoding.h"

namespace engine::json_detail::direct {

void Stop() { throw GiveUp{}; }

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

int HexValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

unsigned ReadHex4(Cursor& c) {
  if (c.end - c.p < 4) Stop();
  unsigned value = 0;
  for (int i = 0; i < 4; ++i) {
    const int digit = HexValue(*c.p++);
    if (digit < 0) Stop();
    value = value * 16 + static_cast<unsigned>(digit);
  }
  return value;
}

// One well-formed UTF-8 sequence of two to four bytes at `p` (RFC 3629: no overlong forms, no
// surrogates, nothing past U+10FFFF); its length, or 0.
std::size_t Utf8Length(const unsigned char* p, const unsigned char* end) {
  auto trail = [&](std::size_t at, unsigned char low, unsigned char high) {
    return p + at < end && p[at] >= low && p[at] <= high;
  };
  const unsigned char lead = p[0];
  if (lead >= 0xC2 && lead <= 0xDF) return trail(1, 0x80, 0xBF) ? 2 : 0;
  if (lead == 0xE0) return trail(1, 0xA0, 0xBF) && trail(2, 0x80, 0xBF) ? 3 : 0;
  if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF)
    return trail(1, 0x80, 0xBF) && trail(2, 0x80, 0xBF) ? 3 : 0;
  if (lead == 0xED) return trail(1, 0x80, 0x9F) && trail(2, 0x80, 0xBF) ? 3 : 0;
  if (lead == 0xF0) return trail(1, 0x90, 0xBF) && trail(2, 0x80, 0xBF) && trail(3, 0x80, 0xBF) ? 4 : 0;
  if (lead >= 0xF1 && lead <= 0xF3)
    return trail(1, 0x80, 0xBF) && trail(2, 0x80, 0xBF) && trail(3, 0x80, 0xBF) ? 4 : 0;
  if (lead == 0xF4) return trail(1, 0x80, 0x8F) && trail(2, 0x80, 0xBF) && trail(3, 0x80, 0xBF) ? 4 : 0;
  return 0;
}

// The escape after a backslash, appended to `out`.
void ReadEscape(Cursor& c, std::string& out) {
  if (c.p == c.end) Stop();
  const char kind = *c.p++;
  switch (kind) {
    case '"':
    case '\\':
    case '/':
      out += kind;
      return;
    case 'b':
      out += '\b';
      return;
    case 'f':
      out += '\f';
      return;
    case 'n':
      out += '\n';
      return;
    case 'r':
      out += '\r';
      return;
    case 't':
      out += '\t';
      return;
    case 'u':
      break;
    default:
      Stop();
  }
  unsigned code = ReadHex4(c);
  if (code >= 0xDC00 && code <= 0xDFFF) Stop();  // a low surrogate alone
  if (code >= 0xD800 && code <= 0xDBFF) {
    if (c.end - c.p < 2 || c.p[0] != '\\' || c.p[1] != 'u') Stop();
    c.p += 2;
    const unsigned low = ReadHex4(c);
    if (low < 0xDC00 || low > 0xDFFF) Stop();
    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
  }
  AppendUtf8(out, static_cast<char32_t>(code));
}

// The body of a string after its opening quote, up to and past the closing one. Plain runs are
// appended whole; `out` is null when the text is only checked.
void ReadStringBody(Cursor& c, std::string* out) {
  for (;;) {
    const char* run = c.p;
    while (c.p != c.end) {
      const auto ch = static_cast<unsigned char>(*c.p);
      if (ch < 0x20 || ch == '"' || ch == '\\' || ch >= 0x80) break;
      ++c.p;
    }
    if (out != nullptr) out->append(run, c.p);
    if (c.p == c.end) Stop();
    const auto ch = static_cast<unsigned char>(*c.p);
    if (ch == '"') {
      ++c.p;
      return;
    }
    if (ch < 0x20) Stop();  // a raw control character
    if (ch == '\\') {
      ++c.p;
      if (out != nullptr) {
        ReadEscape(c, *out);
      } else {
        std::string ignored;
        ReadEscape(c, ignored);
      }
      continue;
    }
    const std::size_t length = Utf8Length(reinterpret_cast<const unsigned char*>(c.p),
                                          reinterpret_cast<const unsigned char*>(c.end));
    if (length == 0) Stop();
    if (out != nullptr) out->append(c.p, length);
    c.p += length;
  }
}

void ReadLiteral(Cursor& c, const char* word, std::size_t length) {
  SkipSpace(c);
  if (static_cast<std::size_t>(c.end - c.p) < length || std::memcmp(c.p, word, length) != 0) Stop();
  c.p += length;
}

}  // namespace

void ReadNumber(Cursor& c, Number& out) {
  SkipSpace(c);
  const char* start = c.p;
  const bool negative = c.p != c.end && *c.p == '-';
  if (negative) ++c.p;
  if (c.p == c.end || !IsDigit(*c.p)) Stop();
  // The grammar first: no leading zeros, digits after a point and in an exponent.
  std::uint64_t magnitude = 0;
  bool overflow = false;
  if (*c.p == '0') {
    ++c.p;
  } else {
    while (c.p != c.end && IsDigit(*c.p)) {
      const auto digit = static_cast<std::uint64_t>(*c.p - '0');
      if (magnitude > (UINT64_MAX - digit) / 10) overflow = true;
      magnitude = magnitude * 10 + digit;
      ++c.p;
    }
  }
  bool integral = true;
  if (c.p != c.end && *c.p == '.') {
    integral = false;
    ++c.p;
    if (c.p == c.end || !IsDigit(*c.p)) Stop();
    while (c.p != c.end && IsDigit(*c.p)) ++c.p;
  }
  if (c.p != c.end && (*c.p == 'e' || *c.p == 'E')) {
    integral = false;
    ++c.p;
    if (c.p != c.end && (*c.p == '+' || *c.p == '-')) ++c.p;
    if (c.p == c.end || !IsDigit(*c.p)) Stop();
    while (c.p != c.end && IsDigit(*c.p)) ++c.p;
  }
  // As the tree stores it: an integer in 64 bits where it fits, else a double.
  if (integral && !overflow) {
    if (!negative) {
      out.kind = NumberKind::Unsigned;
      out.u = magnitude;
      return;
    }
    if (magnitude <= static_cast<std::uint64_t>(INT64_MAX) + 1) {
      out.kind = NumberKind::Negative;
      out.i = magnitude == static_cast<std::uint64_t>(INT64_MAX) + 1 ? INT64_MIN
                                                                     : -static_cast<std::int64_t>(magnitude);
      return;
    }
  }
  out.kind = NumberKind::Float;
  const auto [end, error] = std::from_chars(start, c.p, out.d);
  // Overflow and underflow are the tree's to judge.
  if (error != std::errc() || end != c.p) Stop();
}

void ReadString(Cursor& c, std::string& out) {
  Expect(c, '"');
  out.clear();
  ReadStringBody(c, &out);
}

std::string_view ReadKey(Cursor& c, std::string& scratch) {
  Expect(c, '"');
  const char* start = c.p;
  while (c.p != c.end) {
    const auto ch = static_cast<unsigned char>(*c.p);
    if (ch < 0x20 || ch == '"' || ch == '\\' || ch >= 0x80) break;
    ++c.p;
  }
  if (c.p != c.end && *c.p == '"') {
    const std::string_view key(start, static_cast<std::size_t>(c.p - start));
    ++c.p;
    return key;
  }
  scratch.assign(start, c.p);
  ReadStringBody(c, &scratch);
  return scratch;
}

bool ReadBoolean(Cursor& c) {
  if (Peek(c) == 't') {
    ReadLiteral(c, "true", 4);
    return true;
  }
  ReadLiteral(c, "false", 5);
  return false;
}

void ReadNull(Cursor& c) { ReadLiteral(c, "null", 4); }

void SkipValue(Cursor& c) {
  const char first = Peek(c);
  switch (first) {
    case '"':
      ++c.p;
      ReadStringBody(c, nullptr);
      return;
    case 't':
    case 'f':
      ReadBoolean(c);
      return;
    case 'n':
      ReadNull(c);
      return;
    case '[': {
      ++c.p;
      Enter(c);
      if (Peek(c) == ']') {
        ++c.p;
      } else {
        for (;;) {
          SkipValue(c);
          const char next = Peek(c);
          ++c.p;
          if (next == ']') break;
          if (next != ',') Stop();
        }
      }
      --c.depth;
      return;
    }
    case '{': {
      ++c.p;
      Enter(c);
      if (Peek(c) == '}') {
        ++c.p;
      } else {
        for (;;) {
          if (Peek(c) != '"') Stop();
          ++c.p;
          ReadStringBody(c, nullptr);
          Expect(c, ':');
          SkipValue(c);
          const char next = Peek(c);
          ++c.p;
          if (next == '}') break;
          if (next != ',') Stop();
        }
      }
      --c.depth;
      return;
    }
    default: {
      Number ignored;
      ReadNumber(c, ignored);
      return;
    }
  }
}

}  // namespace engine::json_detail::direct
