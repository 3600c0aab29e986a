#pragma once
// Number texts of the profile screen: whole numbers with thousands separators and rates with one
// decimal and their suffix.

#include <cstdint>
#include <string>

namespace tessivane::panels {

// "1,234,567"; negative numbers keep their sign in front ("-1,000").
std::string FormatGroupedNumber(int32_t value);
// "52.5%"; a rate that is not a number shows as "0.0%".
std::string FormatRate(float rate);

}  // namespace tessivane::panels
