/*
 * Holds one device pointer for the whole process and falls back to a function-local counting
 * device while that pointer is null.
 */
#include "engine/audio/Haptics.h"

namespace engine {
namespace {

HapticDevice*& Installed() {
    static HapticDevice* device = nullptr;
    return device;
}

} // namespace

CountingHapticDevice& Haptics::Headless() {
    static CountingHapticDevice device;
    return device;
}

HapticDevice& Haptics::Device() {
    return Installed() ? *Installed() : Headless();
}

void Haptics::SetDevice(HapticDevice* device) {
    Installed() = device;
}

} // namespace engine
