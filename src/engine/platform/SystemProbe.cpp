/*
 * Gathers a SystemInfo from Linux's /sys and /proc files, sysconf and the standard library. A
 * source that cannot answer leaves a substitute (an empty model, 0 MB, one processor, "unknown"),
 * so callers get no separate error.
 */
#include "engine/platform/SystemProbe.h"

#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {

std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    // If the file did not open, the read fails and the line stays empty.
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) {
        line.pop_back();
    }
    return line;
}

int MemoryMB() {
    long pages = ::sysconf(_SC_PHYS_PAGES);
    long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) {
        return 0;
    }
    // Widened before multiplying, since the byte count may not fit a 32-bit long: 4194304 pages of
    // 4096 bytes make 16384 MB.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

std::string ProcessorType() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        // Searching backwards from position 0 can only match at the start of the line. The first
        // processor listed speaks for the rest.
        if (line.rfind("model name", 0) == 0) {
            auto colon = line.find(':');
            if (colon != std::string::npos) {
                std::string name = line.substr(colon + 1);
                name.erase(0, name.find_first_not_of(' '));
                return name;
            }
        }
    }
    return "unknown";
}

} // namespace

SystemInfo ProbeSystem() {
    SystemInfo info;
    info.deviceModel = FirstLine("/sys/class/dmi/id/product_name");
    info.systemMemoryMB = MemoryMB();
    unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency returns 0 when the number cannot be determined.
    info.processorCount = cores == 0 ? 1 : static_cast<int>(cores);
    info.processorType = ProcessorType();
    info.graphicsMemoryMB = HeadlessGraphicsMemoryMB;
    return info;
}

} // namespace engine
