#pragma once

#include "cli/CommandLine.h"

namespace zerlok::cli {

// Runs one invocation in the application's event loop and returns the exit status: 0 when every
// camera did what was asked, 1 when one did not, kUsageError for input that cannot run, 130 after
// Ctrl-C (what finished is printed all the same).
int runInvocation(const Invocation& invocation);

inline constexpr int kInterrupted = 130;

} // namespace zerlok::cli
