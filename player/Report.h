#pragma once
// The player's --report: a JUnit XML file, as CI servers read it. One test case per scenario, named by
// the scenario's file; its steps with their times in the case's standard output, and a failed step as
// the case's failure (the message, what the run saw, the picture and tree it left).

#include <string>
#include <vector>

#include "player/Scenario.h"

namespace player {

struct ScenarioOutcome {
  std::string file;               // the scenario's path
  std::vector<StepRecord> steps;  // as the runner kept them
  bool passed = false;
  std::string failure;  // the runner's message, when one failed
  std::string picture;  // the failure's picture, when one was written
  double wallSeconds = 0;
  double playerSeconds = 0;
  int frames = 0;
};

std::string ReportXml(const std::vector<ScenarioOutcome>& outcomes);
// False, with a logged error, when the file cannot be written.
bool WriteReport(const std::string& path, const std::vector<ScenarioOutcome>& outcomes);

}  // namespace player
