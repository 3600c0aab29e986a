#pragma once
// The screen check's findings that are meant (two labels drawn over one another on purpose), one entry a
// line: the kind, the object path pattern ('*' stands for any run of characters, '/' too) and, after
// '#', why. An entry without a reason is refused, so every allowance says what it is for; a line that
// is blank or only a '#' comment is skipped.
//
//   text-overlap  BattleCanvas/Gauge/Value   # the value sits on its own bar's caption on purpose

#include <string>
#include <string_view>
#include <vector>

#include "engine/check/ScreenCheck.h"

namespace engine {

class ScreenAllowList {
 public:
  struct Entry {
    ScreenFindingKind kind = ScreenFindingKind::TextOverlap;
    std::string pattern;
    std::string reason;
    int line = 0;
  };

  // Adds the entries of `text`; on a bad line adds nothing and says which line and why in `error`.
  bool Parse(std::string_view text, std::string& error);
  // Whether an entry of the finding's kind matches its object (for an overlap, either text).
  bool Allows(const ScreenFinding& finding) const;
  const std::vector<Entry>& entries() const { return entries_; }

  // Whether `path` matches `pattern` as a whole.
  static bool Matches(std::string_view pattern, std::string_view path);

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine
