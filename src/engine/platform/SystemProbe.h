#pragma once

#include "engine/platform/Platform.h"

namespace engine {

// What the operating system says about the machine: the DMI product name as the device model
// (empty when unreadable), total memory, the processor count and type. Graphics memory is left for
// the backend that owns a graphics device; headless it stays at the documented default.
SystemInfo ProbeSystem();

// Headless runs have no graphics device; they assume a modest 512 MB so the tier is decided by
// memory, cores and the benchmark, never by an absent GPU.
constexpr int HeadlessGraphicsMemoryMB = 512;

} // namespace engine
