#include "engine/platform/FileDialog.h"

#include <cctype>
#include <utility>

namespace engine {

namespace {

struct DialogState {
  std::vector<FileFilter> filters;
  int defaultFilter = -1;
  bool open = false;
  LoadDialogRequest request;
  bool succeeded = false;
  std::vector<std::string> chosen;
};

DialogState& State() {
  static DialogState state;
  return state;
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The text after the last dot of the last path component; empty when there is none.
std::string_view ExtensionOf(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  return name.substr(dot + 1);
}

void Close(bool succeeded, std::vector<std::string> chosen) {
  DialogState& state = State();
  state.open = false;
  state.succeeded = succeeded;
  state.chosen = std::move(chosen);
}

}  // namespace

void FileDialog::SetFilters(std::vector<FileFilter> filters) {
  State().filters = std::move(filters);
  State().defaultFilter = -1;
}

bool FileDialog::SetDefaultFilter(std::string_view extension) {
  DialogState& state = State();
  for (std::size_t i = 0; i < state.filters.size(); ++i) {
    for (const std::string& held : state.filters[i].extensions) {
      if (SameLetters(held, extension)) {
        state.defaultFilter = static_cast<int>(i);
        return true;
      }
    }
  }
  return false;
}

const std::vector<FileFilter>& FileDialog::Filters() { return State().filters; }

int FileDialog::DefaultFilterIndex() { return State().defaultFilter; }

void FileDialog::ShowLoadDialog(LoadDialogRequest request) {
  if (State().open) Close(false, {});
  State().request = std::move(request);
  State().open = true;
  State().succeeded = false;
  State().chosen.clear();
}

bool FileDialog::IsOpen() { return State().open; }

const LoadDialogRequest& FileDialog::Request() { return State().request; }

bool FileDialog::Choose(std::string path) {
  DialogState& state = State();
  if (!state.open || path.empty()) return false;
  if (!state.filters.empty()) {
    bool accepted = false;
    if (state.defaultFilter >= 0) {
      accepted = Accepts(state.filters[static_cast<std::size_t>(state.defaultFilter)], path);
    } else {
      for (const FileFilter& filter : state.filters) accepted = accepted || Accepts(filter, path);
    }
    if (!accepted) return false;
  }
  Close(true, {std::move(path)});
  return true;
}

void FileDialog::Cancel() {
  if (State().open) Close(false, {});
}

bool FileDialog::Succeeded() { return State().succeeded; }

const std::vector<std::string>& FileDialog::ChosenPaths() { return State().chosen; }

bool FileDialog::Accepts(const FileFilter& filter, std::string_view path) {
  const std::string_view extension = ExtensionOf(path);
  if (extension.empty()) return false;
  for (const std::string& held : filter.extensions)
    if (SameLetters(held, extension)) return true;
  return false;
}

void FileDialog::Reset() { State() = DialogState{}; }

}  // namespace engine
