/*
 * Raises only the soft limit, which needs no privilege up to the hard one.
 */
#include "process/FileLimit.h"

#include <sys/resource.h>

namespace zerlok {

long raiseFileLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return -1;
    if (limit.rlim_cur != limit.rlim_max) {
        // A refused raise restores the old value, so the result stays true: 1024 of 4096 returns
        // 4096, or 1024 on failure.
        const rlim_t before = limit.rlim_cur;
        limit.rlim_cur = limit.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
            limit.rlim_cur = before;
    }
    return limit.rlim_cur == RLIM_INFINITY ? -1 : static_cast<long>(limit.rlim_cur);
}

} // namespace zerlok
