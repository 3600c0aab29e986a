/*
 * Runs the engine's screen check over drawn pixels, drops the findings the allow list permits, and
 * prints and tallies the rest. The constructor parses that list once, and Check consults it for
 * each finding. CheckNow draws the screen itself and passes the pixels to Check, while Report
 * prints and counts whatever it is given, so filtering has to come first.
 */
#include "player/ScreenChecks.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/render/Capture.h"

namespace player {

ScreenChecks::ScreenChecks(const std::string& allowFile) {
  std::ifstream in(allowFile, std::ios::binary);
  if (!in) {
    error_ = "the screen allow list '" + allowFile + "' cannot be read";
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string why;
  if (!allow_.Parse(text.str(), why)) error_ = "the screen allow list '" + allowFile + "', " + why;
}

std::vector<engine::ScreenFinding> ScreenChecks::Check(const std::vector<engine::Color32>& pixels, int width,
                                                       int height) const {
  std::vector<engine::ScreenFinding> kept;
  // An empty picture has no pixels to check, so it yields no findings.
  if (pixels.empty()) return kept;
  for (engine::ScreenFinding& f : engine::CheckScreen({pixels.data(), width, height}))
    if (!allow_.Allows(f)) kept.push_back(std::move(f));
  return kept;
}

std::vector<engine::ScreenFinding> ScreenChecks::CheckNow() const {
  int width = 0, height = 0;
  const std::vector<engine::Color32> pixels = engine::detail::DrawScreen(width, height);
  return Check(pixels, width, height);
}

void ScreenChecks::Report(const std::string& name, const std::vector<engine::ScreenFinding>& findings) {
  // Counted even with no findings, so pictures() is the number of reports made.
  ++pictures_;
  found_ += static_cast<int>(findings.size());
  std::string out = "screen check " + name + ": " +
                    (findings.empty() ? std::string("clean") : std::to_string(findings.size()) + " found") + "\n";
  for (const engine::ScreenFinding& f : findings) out += FindingLine(f) + "\n";
  std::fputs(out.c_str(), stdout);
  std::fflush(stdout);
}

std::string FindingLine(const engine::ScreenFinding& finding) { return "  " + finding.ToString(); }

}  // namespace player
