#pragma once

namespace zerlok::sim {

// Raises the process's limit of open files (RLIMIT_NOFILE) to its hard limit: a site of a
// thousand cameras holds two sockets a camera and one a client. Returns the limit now in force
// (-1: no limit, or it cannot be read).
long raiseFileLimit();

} // namespace zerlok::sim
