#pragma once

#include <cstdint>

#include "engine/scene/World.h"

namespace engine {

// A behaviour's hold on a service it uses every frame: found once, and found again only when the
// world's services have changed since, so a per-frame path does not walk the service list.
template <typename T> class ServiceLink {
public:
    T* Find(const World& world) {
        if (_stamp != world.ServiceStamp()) {
            _service = world.Find<T>();
            _stamp = world.ServiceStamp();
        }
        return _service;
    }

private:
    T* _service = nullptr;
    // No set of slots ever shows 0.
    std::uint64_t _stamp = 0;
};

} // namespace engine
