#pragma once
// The numeric set-text of labels: "{i}" and "{i:d}" placeholders (i = 0..7, d = 0..15 decimal places)
// replaced by the arguments. "{i}" writes the shortest decimal form of the float, "{i:d}" rounds to d
// places (ties to even); both with a '.' decimal point and no grouping, never an exponent, "-0" written as
// "0", NaN and infinities as "NaN", "Infinity", "-Infinity". A placeholder naming a missing argument, or any
// other brace, is kept as text.

#include <span>
#include <string>
#include <string_view>

namespace engine {

std::string FormatNumbers(std::string_view format, std::span<const float> args);

}  // namespace engine
