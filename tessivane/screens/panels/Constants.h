#pragma once
// Fixed texts of the menu panels.

#include <string_view>

#include "tessivane/core/Constants.h"
