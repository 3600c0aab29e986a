#pragma once
// ClipEntry: one animation step of a battle unit (the clip, which of the owner's two animators plays
// it, and where the animated object stands for each kind of owner). It is one of the game's data
// assets, since skills list their steps, so the type lives with them; resource type "ClipEntry".

#include "tessivane/core/data/InfoAsset.h"

namespace tessivane::appearance {

using ClipEntry = core::ClipEntry;

}  // namespace tessivane::appearance
