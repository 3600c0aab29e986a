#pragma once
// Texts of the two-action panel that the tests compare.

#include <string_view>

#include "tessivane/core/request/ServerRequest.h"

namespace tessivane::panels {

// The network-error text the client's panels share.
inline constexpr std::string_view kPanelNetworkErrorText = core::kTransportFailureMessage;

}  // namespace tessivane::panels
