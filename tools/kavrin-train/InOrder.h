#pragma once

#include <deque>
#include <exception>
#include <cstdio>
#include <functional>
#include <future>
#include <ostream>
#include <string>

namespace zerlok::plates {

// The records one unit of work made (a family's photos, a kind of the simulator's), as written.
struct Records {
    std::string bytes;
    long count = 0;
};

// Makes units 0 to `units` - 1 with `make`, up to `threads` at once, and writes each to `out` as
// soon as those before it are, so that the file is the same on any number of threads. Tells each
// unit's `name` with the records written so far on the standard error.
inline bool writeInOrder(int units, int threads, const std::function<Records(int)>& make,
                         const std::function<std::string(int)>& name, std::ostream& out)
{
    long count = 0;
    std::deque<std::future<Records>> running;
    for (int next = 0, written = 0; written < units; ++written) {
        for (; next < units && static_cast<int>(running.size()) < threads; ++next)
            running.push_back(std::async(std::launch::async, make, next));
        try {
            const Records unit = running.front().get();
            out.write(unit.bytes.data(), static_cast<std::streamsize>(unit.bytes.size()));
            count += unit.count;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return false;
        }
        running.pop_front();
        std::fprintf(stderr, "%s: %ld records so far\n", name(written).c_str(), count);
    }
    return static_cast<bool>(out);
}

} // namespace zerlok::plates
