#pragma once
// The direct record reader: a record read straight from the text, with no parsed tree in between,
// for the two readers' common case (a whole reply read into a fresh record). It reads only what it
// reads exactly as the tree reader (JsonCodec.h over a parsed tree) would; on anything else (any
// error, a duplicate member, a byte-order mark, a number at the edge of its range) it gives up, and
// the caller reads the text again through the tree, which has the last word: its result, or its
// error with its message. So both paths give the same records and the same refusals; the direct one
// is only faster.

#include <array>
#include <bitset>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/JsonCodec.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonRecord.h"
#include "engine/json/JsonValue.h"

namespace engine::json_detail::direct {

// Thrown to stop the direct read; never leaves this reader.
struct GiveUp {};
[[noreturn]] void Stop();

struct Cursor {
  const char* p;
  const char* end;
  int depth;
  int maxDepth;
};

inline void SkipSpace(Cursor& c) {
  while (c.p != c.end && (*c.p == ' ' || *c.p == '\n' || *c.p == '\r' || *c.p == '\t')) ++c.p;
}

// The next significant character, or '\0' at the end (the text holds no NUL).
inline char Peek(Cursor& c) {
  SkipSpace(c);
  return c.p == c.end ? '\0' : *c.p;
}

inline void Expect(Cursor& c, char wanted) {
  if (Peek(c) != wanted) Stop();
  ++c.p;
}

inline void Enter(Cursor& c) {
  if (++c.depth > c.maxDepth) Stop();
}

enum class NumberKind : std::uint8_t { Unsigned, Negative, Float };
struct Number {
  NumberKind kind;
  std::uint64_t u;
  std::int64_t i;
  double d;
};

// Each at the value's first character.
void ReadNumber(Cursor& c, Number& out);
void ReadString(Cursor& c, std::string& out);
// A member name: a view of the text when it holds no escape, else decoded into `scratch`.
std::string_view ReadKey(Cursor& c, std::string& scratch);
bool ReadBoolean(Cursor& c);
void ReadNull(Cursor& c);
void SkipValue(Cursor& c);

// A value of a kind the field does not take: the utility keeps the field, the typed reader's
// refusal is the tree's to word.
inline bool Mismatched(Cursor& c, Profile profile) {
  if (profile == Profile::Convert) Stop();
  SkipValue(c);
  return false;
}

template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class U>
struct IsVector<std::vector<U>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class U, std::size_t N>
struct IsArray<std::array<U, N>> : std::true_type {};

template <class T>
bool Read(Cursor& c, T& out, Profile profile);

template <Record T>
bool ReadRecord(Cursor& c, T& out, Profile profile);

template <class T>
bool ReadInteger(Cursor& c, T& out, Profile profile) {
  const char first = Peek(c);
  if (first != '-' && (first < '0' || first > '9')) return Mismatched(c, profile);
  Number n;
  ReadNumber(c, n);
  bool fits = false;
  switch (n.kind) {
    case NumberKind::Unsigned:
      fits = std::in_range<T>(n.u);
      if (fits) out = static_cast<T>(n.u);
      break;
    case NumberKind::Negative:
      fits = std::in_range<T>(n.i);
      if (fits) out = static_cast<T>(n.i);
      break;
    case NumberKind::Float:
      fits = DoubleToInteger(n.d, out);
      break;
  }
  if (!fits && profile == Profile::Convert) Stop();
  return fits;
}

template <class T>
bool ReadFloating(Cursor& c, T& out, Profile profile) {
  const char first = Peek(c);
  if (first != '-' && (first < '0' || first > '9')) return Mismatched(c, profile);
  Number n;
  ReadNumber(c, n);
  const double d = n.kind == NumberKind::Unsigned   ? static_cast<double>(n.u)
                   : n.kind == NumberKind::Negative ? static_cast<double>(n.i)
                                                    : n.d;
  if (std::abs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
    if (profile == Profile::Convert) Stop();
    return false;
  }
  out = static_cast<T>(d);
  return true;
}

// A tree-view field: its value is parsed on its own and handed to its codec.
template <class T>
bool ReadThroughTree(Cursor& c, T& out, Profile profile) {
  SkipSpace(c);
  const char* start = c.p;
  SkipValue(c);
  try {
    Json value = Json::parse(start, c.p);
    return ReadValue(value, out, profile, nullptr);
  } catch (...) {
    Stop();
  }
}

template <class T>
bool Read(Cursor& c, T& out, Profile profile) {
  if constexpr (!Codec<T>::kTakesNull) {
    if (Peek(c) == 'n') {
      ReadNull(c);
      return true;  // "not given": the field keeps its value
    }
  }
  if constexpr (std::is_same_v<T, bool>) {
    const char first = Peek(c);
    if (first != 't' && first != 'f') return Mismatched(c, profile);
    out = ReadBoolean(c);
    return true;
  } else if constexpr (Integer<T>) {
    return ReadInteger(c, out, profile);
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    if (!ReadInteger(c, raw, profile)) return false;
    out = static_cast<T>(raw);
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    return ReadFloating(c, out, profile);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (Peek(c) != '"') return Mismatched(c, profile);
    ReadString(c, out);
    return true;
  } else if constexpr (IsOptional<T>::value) {
    if (Peek(c) == 'n') {
      ReadNull(c);
      out.reset();
      return true;
    }
    typename T::value_type read = out ? *out : typename T::value_type{};
    if (!Read(c, read, profile)) return false;
    out = std::move(read);
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (Peek(c) != '[') return Mismatched(c, profile);
    ++c.p;
    Enter(c);
    T read;
    if (Peek(c) == ']') {
      ++c.p;
    } else {
      for (;;) {
        typename T::value_type element{};
        Read(c, element, profile);
        read.push_back(std::move(element));
        const char next = Peek(c);
        ++c.p;
        if (next == ']') break;
        if (next != ',') Stop();
      }
    }
    --c.depth;
    out = std::move(read);
    return true;
  } else if constexpr (IsArray<T>::value) {
    if (Peek(c) != '[') return Mismatched(c, profile);
    ++c.p;
    Enter(c);
    for (auto& element : out) element = typename T::value_type{};
    if (Peek(c) == ']') {
      ++c.p;
    } else {
      for (std::size_t i = 0;; ++i) {
        if (i < out.size())
          Read(c, out[i], profile);
        else if (profile == Profile::Convert)
          Stop();  // longer than the field: refused, in the tree's words
        else
          SkipValue(c);
        const char next = Peek(c);
        ++c.p;
        if (next == ']') break;
        if (next != ',') Stop();
      }
    }
    --c.depth;
    return true;
  } else if constexpr (Record<T>) {
    return ReadRecord(c, out, profile);
  } else if constexpr (std::is_same_v<T, JsonNode>) {
    return ReadThroughTree(c, out, profile);
  } else {
    // An engine module's own codec (asset references) may log with the member's place or load
    // what the field names: it runs once, on the tree.
    Stop();
  }
}

template <Record T>
struct RecordTable {
  static constexpr auto kFields = FieldsOf<T>();
  static constexpr std::size_t kCount = std::tuple_size_v<std::remove_const_t<decltype(kFields)>>;
  using Reader = bool (*)(Cursor&, T&, Profile);

  template <std::size_t I>
  static bool ReadField(Cursor& c, T& out, Profile profile) {
    return Read(c, out.*(std::get<I>(kFields).member), profile);
  }
  template <std::size_t... I>
  static constexpr std::array<Reader, kCount> Readers(std::index_sequence<I...>) {
    return {&ReadField<I>...};
  }
  template <std::size_t... I>
  static constexpr std::array<std::string_view, kCount> Names(std::index_sequence<I...>) {
    return {std::get<I>(kFields).name...};
  }
  static constexpr std::array<Reader, kCount> kReaders = Readers(std::make_index_sequence<kCount>{});
  static constexpr std::array<std::string_view, kCount> kNames = Names(std::make_index_sequence<kCount>{});

  // Replies list members in the record's order, so the one after the last found is tried first.
  static std::size_t Find(std::string_view key, std::size_t hint) {
    if (hint < kCount && kNames[hint] == key) return hint;
    for (std::size_t i = 0; i < kCount; ++i)
      if (kNames[i] == key) return i;
    return kCount;
  }
};

template <Record T>
bool ReadRecord(Cursor& c, T& out, Profile profile) {
  using Table = RecordTable<T>;
  if (Peek(c) != '{') return Mismatched(c, profile);
  ++c.p;
  Enter(c);
  if (Peek(c) == '}') {
    ++c.p;
    --c.depth;
    return true;
  }
  std::bitset<Table::kCount == 0 ? 1 : Table::kCount> seen;
  std::string scratch;
  std::size_t hint = 0;
  for (;;) {
    if (Peek(c) != '"') Stop();
    const std::string_view key = ReadKey(c, scratch);
    Expect(c, ':');
    const std::size_t index = Table::Find(key, hint);
    if (index == Table::kCount) {
      SkipValue(c);  // an unknown member is ignored
    } else {
      // The tree keeps only the last of duplicate members; reading both here could mix them.
      if (seen[index]) Stop();
      seen[index] = true;
      if constexpr (Table::kCount > 0) Table::kReaders[index](c, out, profile);
      hint = index + 1;
    }
    const char next = Peek(c);
    ++c.p;
    if (next == '}') break;
    if (next != ',') Stop();
  }
  --c.depth;
  return true;
}

// A fresh record from a whole text, through the profile's rules: false when the direct reader gave
// up (the caller then reads through the tree); `result` is none for the text "null".
template <Record T>
bool ReadWhole(std::string_view text, const JsonLimits& limits, Profile profile, std::optional<T>& result) {
  // Bounds, NULs, byte-order marks and blank texts are the tree reader's to refuse or accept.
  if (text.size() > limits.maxBytes || text.find('\0') != std::string_view::npos) return false;
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") return false;
  Cursor c{text.data(), text.data() + text.size(), 0, limits.maxDepth};
  try {
    const char first = Peek(c);
    if (first == 'n') {
      ReadNull(c);
      if (Peek(c) != '\0') return false;
      result.reset();
      return true;
    }
    if (first != '{') return false;
    T out{};
    ReadRecord(c, out, profile);
    if (Peek(c) != '\0') return false;
    result = std::move(out);
    return true;
  } catch (const GiveUp&) {
    return false;
  }
}

}  // namespace engine::json_detail::direct
