#pragma once
// The wire texts of the menu panels (endpoint paths, form field names, reply members), shared with the
// loopback server. One text per role; the session field is the core's.

#include <string_view>

#include "tessivane/core/Protocol.h"
