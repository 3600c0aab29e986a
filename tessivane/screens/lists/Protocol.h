#pragma once
// The wire texts of the list and feed screens (endpoint paths, form field names, reply members, marker
// texts), shared with the loopback server. One text per role; the session field is the core's.

#include <string_view>

#include "tessivane/core/Protocol.h"
