/*
 * Turns the outcomes of a run's scenarios into one XML text and writes it to a file. ReportXml
 * first adds up failures and wall time, because the opening tags carry the totals, then writes one
 * test case per outcome with its steps as plain text. Text taken from scenarios passes through
 * Escaped exactly once on its way into the XML. WriteReport hands the finished text to an atomic
 * write and logs an error when that fails.
 */
#include "player/Report.h"

#include <cstdio>
#include <filesystem>

#include "engine/platform/Debug.h"
#include "engine/platform/Files.h"

namespace player {
namespace {

// Text fit for an XML attribute or element: the five specials escaped, and the control characters XML
// 1.0 cannot hold left out.
std::string Escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        // The cast matters where char is signed: bytes of 0x80 and up, as in UTF-8 letters, would
        // compare as negative and be dropped. A carriage return is among the characters left out.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\n' || c == '\t') out.push_back(c);
    }
  }
  return out;
}

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  return text;
}

const char* StateName(StepRecord::State state) {
  switch (state) {
    case StepRecord::State::Passed:
      return "passed";
    case StepRecord::State::Failed:
      return "FAILED";
    case StepRecord::State::NotRun:
      break;
  }
  return "not run";
}

}  // namespace

std::string ReportXml(const std::vector<ScenarioOutcome>& outcomes) {
  int failures = 0;
  double wall = 0;
  for (const ScenarioOutcome& outcome : outcomes) {
    failures += outcome.passed ? 0 : 1;
    wall += outcome.wallSeconds;
  }
  // Both the outer and the inner element carry these totals, since the report holds a single
  // suite.
  const std::string counts = " tests=\"" + std::to_string(outcomes.size()) + "\" failures=\"" +
                             std::to_string(failures) + "\" errors=\"0\" skipped=\"0\" time=\"" + Seconds(wall) +
                             "\"";
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  xml += "<testsuites name=\"tessivane\"" + counts + ">\n";
  xml += "  <testsuite name=\"scenarios\"" + counts + ">\n";
  for (const ScenarioOutcome& outcome : outcomes) {
    const std::string name = std::filesystem::path(outcome.file).stem().string();
    xml += "    <testcase name=\"" + Escaped(name) + "\" classname=\"scenario\" file=\"" + Escaped(outcome.file) +
           "\" time=\"" + Seconds(outcome.wallSeconds) + "\">\n";
    if (!outcome.passed) {
      // For a one-line failure, find gives npos and substr then takes the whole text.
      const std::string headline = outcome.failure.substr(0, outcome.failure.find('\n'));
      xml += "      <failure message=\"" + Escaped(headline) + "\" type=\"step failed\">" +
             Escaped(outcome.failure) + "</failure>\n";
    }
    std::string steps;
    for (const StepRecord& step : outcome.steps) {
      steps += "line " + std::to_string(step.line) + " " + StateName(step.state);
      // A step inside a repeat block adds up its time over its runs, so the seconds here are a
      // sum, not the last run's.
      if (step.runs > 0) steps += " in " + Seconds(step.seconds) + " s (wall " + Seconds(step.wallSeconds) + " s)";
      if (step.runs > 1) steps += ", " + std::to_string(step.runs) + " runs";
      steps += ": " + step.source + "\n";
    }
    steps += std::to_string(outcome.frames) + " frames, " + Seconds(outcome.playerSeconds) + " s player time\n";
    if (!outcome.picture.empty()) steps += "[[ATTACHMENT|" + outcome.picture + "]]\n";
    // The steps are gathered raw and escaped here in one go; escaping a source line earlier would
    // turn its & into &amp;amp;.
    xml += "      <system-out>" + Escaped(steps) + "</system-out>\n";
    xml += "    </testcase>\n";
  }
  xml += "  </testsuite>\n</testsuites>\n";
  return xml;
}

bool WriteReport(const std::string& path, const std::vector<ScenarioOutcome>& outcomes) {
  engine::Result<void> written = engine::Files::WriteFileAtomic(path, ReportXml(outcomes));
  if (!written) engine::Debug::LogError("The report '" + path + "' cannot be written: " + written.error());
  return static_cast<bool>(written);
}

}  // namespace player
