/*
 * Changes the case of UTF-8 text one code point at a time. The public functions differ only in the
 * pair of mappings they give MapText: one for the first code point and one for the rest. MapText
 * decodes, maps and encodes again, copying the source bytes where nothing is to be mapped.
 */
#include "engine/platform/TextCase.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace engine {
namespace {

enum class Mapping { Keep, Lower, Upper };

UChar32 Map(UChar32 c, Mapping mapping) {
  switch (mapping) {
    case Mapping::Lower:
      return u_tolower(c);
    case Mapping::Upper:
      return u_toupper(c);
    case Mapping::Keep:
      break;
  }
  return c;
}

// `first` applies to the first code point, `rest` to the others.
std::string MapText(std::string_view text, Mapping first, Mapping rest) {
  // The reserved size is only an estimate, since a mapped code point may need a different number
  // of bytes.
  std::string out;
  out.reserve(text.size());
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const int32_t length = static_cast<int32_t>(text.size());
  int32_t i = 0;
  bool isFirst = true;
  while (i < length) {
    const int32_t start = i;
    UChar32 c = 0;
    // Moves i past the sequence and makes c negative if it is ill-formed. For "éa", i goes from 0
    // to 2, then to 3.
    U8_NEXT(bytes, i, length, c);
    const Mapping mapping = isFirst ? first : rest;
    // An ill-formed first sequence also uses up the first position, so the next code point gets
    // the rest mapping.
    isFirst = false;
    if (c < 0 || mapping == Mapping::Keep) {
      out.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
      continue;
    }
    uint8_t encoded[U8_MAX_LENGTH];
    int32_t n = 0;
    UBool error = false;
    U8_APPEND(encoded, n, U8_MAX_LENGTH, Map(c, mapping), error);
    if (error) {
      out.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
    } else {
      out.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(n));
    }
  }
  return out;
}

}  // namespace

std::string TextCase::ToLower(std::string_view text) { return MapText(text, Mapping::Lower, Mapping::Lower); }
std::string TextCase::ToUpper(std::string_view text) { return MapText(text, Mapping::Upper, Mapping::Upper); }
std::string TextCase::UpperFirst(std::string_view text) { return MapText(text, Mapping::Upper, Mapping::Keep); }
std::string TextCase::UpperFirstLowerRest(std::string_view text) {
  return MapText(text, Mapping::Upper, Mapping::Lower);
}

}  // namespace engine
