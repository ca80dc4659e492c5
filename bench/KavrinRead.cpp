// kavrin-read PLUGIN FILE: reads the plate in one photo file with the plug-in, as the tool calls
// it, in a process of its own, and prints "<CPU ms of the call> <peak resident kB of the process>
// <plate>", so that the benchmark sees what one photo costs apart from everything else it holds.
#include <dlfcn.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kavrin_plugin.h"

namespace {

double cpuMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

long peakKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    void* plugin = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    const auto read = plugin ? reinterpret_cast<kavrin_read_plate_fn>(dlsym(plugin, "lePlacaFromMemory")) : nullptr;
    std::ifstream in(argv[2], std::ios::binary);
    const std::vector<unsigned char> photo{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!read || !in)
        return 1;
    char result[KAVRIN_RESULT_SIZE] = {};
    const std::int32_t options[KAVRIN_OPTION_COUNT] = {KAVRIN_OPTION_0, KAVRIN_OPTION_1};
    const double start = cpuMilliseconds();
    read(photo.data(), static_cast<std::int32_t>(photo.size()), options, result);
    std::printf("%.3f %ld %s\n", cpuMilliseconds() - start, peakKilobytes(), result);
    return 0;
}
