// Delta patches from outside: any bytes as the delta (and a small old file taken from the front of
// the input) must give a result or an error, never a crash, a hang or an unbounded allocation.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "tessivane/startup/DeltaPatcher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t oldSize = std::min<std::size_t>(data[0], size - 1);
  const std::span<const std::uint8_t> old(data + 1, oldSize);
  const std::span<const std::uint8_t> delta(data + 1 + oldSize, size - 1 - oldSize);
  std::size_t written = 0;
  const tessivane::startup::DeltaPatcher::Sink count = [&](std::string_view piece) {
    written += piece.size();
    return true;
  };
  (void)tessivane::startup::DeltaPatcher::Apply(old, delta, count, std::uint64_t{64} << 20);
  return 0;
}
