#pragma once
// The dropdown reader's prompt, which its tests compare.

#include <string_view>

namespace tessivane::samples {

inline constexpr std::string_view kDropdownPrompt = "Please choose an option in the second list.";

}  // namespace tessivane::samples
