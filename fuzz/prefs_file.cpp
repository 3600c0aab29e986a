// Preferences file bytes through the parser. A file that parses must write back to a file that
// parses to the same text.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/platform/PrefsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parsed = engine::PrefsFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!parsed) return 0;
  const std::string text = engine::PrefsFile::Serialize(*parsed);
  const auto again = engine::PrefsFile::Parse(text);
  if (!again || engine::PrefsFile::Serialize(*again) != text) __builtin_trap();
  return 0;
}
