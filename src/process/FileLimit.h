#pragma once

namespace zerlok {

// Raises the process's limit of open files (RLIMIT_NOFILE) to its hard limit: a simulated site
// holds two sockets a camera, a command line asking a site one a camera. Returns the limit now in force
// (-1: no limit, or it cannot be read).
long raiseFileLimit();

} // namespace zerlok
