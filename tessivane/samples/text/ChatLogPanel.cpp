/*
 * Handles text entry and dropdown values by writing plain strings into labels. The chat panel
 * listens to its field only while enabled; each submit passes through AppendEntry, which stamps
 * the text, extends the log and readies the field for more. The dropdown reader keeps no state and
 * reads both values at each call.
 */
#include "tessivane/samples/text/ChatLogPanel.h"

#include <ctime>
#include <string>

#include "engine/platform/Debug.h"
#include "tessivane/samples/text/ChatLogPanelTexts.h"

namespace tessivane::samples {

using namespace engine;

namespace {

constexpr std::string_view kChatTimeOpen = "[";
constexpr std::string_view kChatTimeSeparator = ":";
constexpr std::string_view kChatTimeClose = "] ";
// Hour, minute and second: two digits each.
constexpr int kChatTimeDigits = 2;
constexpr std::string_view kChatLineBreak = "\n";
constexpr std::string_view kDropdownPrefix = "Chosen: ";
constexpr std::string_view kDropdownSeparator = " and ";

// Pads on the left with zeros: 7 becomes 07, while 12 stays as it is.
std::string TwoDigits(int value) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < kChatTimeDigits)
    digits.insert(0, static_cast<std::size_t>(kChatTimeDigits) - digits.size(), '0');
  return digits;
}

}  // namespace

void ChatLogPanel::OnEnable() {
  if (entryField) entryField->onSubmit.AddListener(this, &ChatLogPanel::AppendEntry);
}

void ChatLogPanel::OnDisable() {
  if (entryField) entryField->onSubmit.RemoveListener(this, &ChatLogPanel::AppendEntry);
}

// For 9, 5 and 30 the result is "[09:05:30] ", with the trailing space that parts it from the
// text.
std::string ChatLogPanel::TimeStamp(int hour, int minute, int second) {
  return std::string(kChatTimeOpen) + TwoDigits(hour) + std::string(kChatTimeSeparator) + TwoDigits(minute) +
         std::string(kChatTimeSeparator) + TwoDigits(second) + std::string(kChatTimeClose);
}

void ChatLogPanel::AppendEntry(std::string text) {
  // The text came in by value, so emptying the field here cannot change what is logged below.
  if (entryField) entryField->SetText("");
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string line = TimeStamp(local.tm_hour, local.tm_min, local.tm_sec) + text;
  if (logLabel) {
    // The first entry goes in without a line break, or the log would open with a blank line.
    if (logLabel->text().empty())
      logLabel->SetText(line);
    else
      logLabel->SetText(logLabel->text() + std::string(kChatLineBreak) + line);
  }
  if (entryField) entryField->ActivateInputField();
  if (logScrollbar) logScrollbar->SetValue(0);
}

void DropdownSelectionReader::ShowSelection() {
  if (!resultLabel || !firstDropdown || !secondDropdown) return;
  // A negative value in the second dropdown counts as no choice and brings up the prompt.
  if (secondDropdown->value() < 0) {
    resultLabel->SetText(kDropdownPrompt);
    return;
  }
  resultLabel->SetText(std::string(kDropdownPrefix) + std::to_string(firstDropdown->value()) +
                       std::string(kDropdownSeparator) + std::to_string(secondDropdown->value()));
}

}  // namespace tessivane::samples
