#pragma once
// The text benchmarks' second materials, which the sample scene ships and the tests load.

#include <string_view>

namespace tessivane::samples {

inline constexpr std::string_view kBenchmarkMaterialPathA = "Fonts/Benchmark Outline";
inline constexpr std::string_view kBenchmarkMaterialPathB = "Fonts/Benchmark Shadow";

}  // namespace tessivane::samples
