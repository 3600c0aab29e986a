#pragma once
// The old name of the support folder helper, kept until the branches that still include it have
// landed; new tests include tests/support/TemporaryFolder.h.

#include "tests/support/TemporaryFolder.h"

namespace platformtest {
using TempFolder = testing_support::TemporaryFolder;
using testing_support::ModeOf;
using testing_support::ReadText;
using testing_support::WriteText;
}  // namespace platformtest
