/*
 * Turns allowance text into entries and tests findings against them. Parse gathers a text's
 * entries in a local list and appends them to entries_ only after its last row was accepted, so
 * texts can be parsed one after another and a refused one leaves the earlier entries as they were.
 * Allows walks entries_ and leaves the path comparison to Matches.
 */
#include "engine/check/ScreenAllowList.h"

#include <cctype>

#include "engine/platform/TextTools.h"

namespace engine {

bool ScreenAllowList::Parse(std::string_view text, std::string& error) {
  std::vector<Entry> added;
  int line = 0;
  while (!text.empty()) {
    ++line;
    const std::size_t end = text.find('\n');
    std::string_view row = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // The first '#' ends the body, so a pattern cannot contain one, while the reason may.
    const std::size_t hash = row.find('#');
    const std::string_view reason = hash == std::string_view::npos ? std::string_view()
                                                                   : Trim(row.substr(hash + 1));
    const std::string_view body = Trim(row.substr(0, hash));
    if (body.empty()) continue;
    const auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(line) + ": " + why;
      return false;
    };
    std::size_t space = 0;
    while (space < body.size() && !std::isspace(static_cast<unsigned char>(body[space]))) ++space;
    Entry entry;
    entry.line = line;
    const std::string_view kind = body.substr(0, space);
    if (!ParseScreenFindingKind(kind, entry.kind))
      return fail("no finding kind named \"" + std::string(kind) + "\"");
    const std::string_view pattern = Trim(body.substr(space));
    if (pattern.empty()) return fail("no object path pattern after the kind");
    if (pattern.find_first_of(" \t") != std::string_view::npos)
      return fail("one object path pattern per entry, then '#' and the reason");
    if (reason.empty()) return fail("no reason: say after '#' why this finding is meant");
    entry.pattern = pattern;
    entry.reason = reason;
    added.push_back(std::move(entry));
  }
  entries_.insert(entries_.end(), added.begin(), added.end());
  return true;
}

bool ScreenAllowList::Allows(const ScreenFinding& finding) const {
  for (const Entry& e : entries_) {
    if (e.kind != finding.kind) continue;
    if (Matches(e.pattern, finding.path)) return true;
    // For other kinds `other` is not a second text: it may be a blocker's path or a scene's name.
    if (finding.kind == ScreenFindingKind::TextOverlap && Matches(e.pattern, finding.other)) return true;
  }
  return false;
}

bool ScreenAllowList::Matches(std::string_view pattern, std::string_view path) {
  // Greedy with one backtrack point: the last '*' seen.
  std::size_t p = 0, s = 0, star = std::string_view::npos, from = 0;
  // "A*C" against "ABBC": the star first takes nothing, then each mismatch makes it swallow one
  // more character (from 1 to 2 to 3) until C meets C.
  while (s < path.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      from = s;
    } else if (p < pattern.size() && pattern[p] == path[s]) {
      ++p, ++s;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      s = ++from;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace engine
