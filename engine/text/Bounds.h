#pragma once
// Labels use the engine's one axis-aligned box type.

#include "engine/render/Bounds.h"
