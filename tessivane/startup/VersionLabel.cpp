/*
 * Puts a fixed prefix and the application's version into the label once at start, or logs a
 * warning when no label is assigned.
 */
#include "tessivane/startup/VersionLabel.h"

#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"
#include "tessivane/startup/UpdaterTexts.h"

namespace tessivane::startup {

void VersionLabel::Start() {
  if (label) {
    label->SetText(std::string(kAppVersionPrefix) + engine::Application::version());
  } else {
    engine::Debug::LogWarning("VersionLabel: no label to show the version in.", this);
  }
}

}  // namespace tessivane::startup
