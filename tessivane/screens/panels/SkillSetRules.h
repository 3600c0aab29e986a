#pragma once
// The skill set limits the client and the server share.

namespace tessivane::panels {

// A set holds at most this many skills; the overview shows this many icons per set.
inline constexpr int kSkillSetCapacity = 8;
// A set's new name, trimmed, has 1 to this many characters (UTF-16 code units).
inline constexpr int kSkillSetNameMaxLength = 10;

}  // namespace tessivane::panels
