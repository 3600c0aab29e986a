#pragma once
// The player's --check-screens: the screen check on every picture the run takes, its findings printed
// under the picture's name, less those the content's allow list says are meant.

#include <string>
#include <vector>

#include "engine/check/ScreenAllowList.h"
#include "engine/check/ScreenCheck.h"
#include "engine/math/Color.h"

namespace player {

class ScreenChecks {
 public:
  // With the allow list of `allowFile`; an unreadable or malformed list leaves `error` set, and the
  // checks allow nothing.
  explicit ScreenChecks(const std::string& allowFile);

  const std::string& error() const { return error_; }

  // The findings on the screen as `pixels` show it, the scenes being as they were drawn; the allowed
  // ones left out.
  std::vector<engine::ScreenFinding> Check(const std::vector<engine::Color32>& pixels, int width, int height) const;
  // The findings on the screen as it stands now, drawn afresh.
  std::vector<engine::ScreenFinding> CheckNow() const;

  // Prints the findings of the picture `name` on standard output and counts them.
  void Report(const std::string& name, const std::vector<engine::ScreenFinding>& findings);
  int found() const { return found_; }
  int pictures() const { return pictures_; }

 private:
  engine::ScreenAllowList allow_;
  std::string error_;
  int found_ = 0;
  int pictures_ = 0;
};

// One finding as a line of a report: "  kind path: detail".
std::string FindingLine(const engine::ScreenFinding& finding);

}  // namespace player
