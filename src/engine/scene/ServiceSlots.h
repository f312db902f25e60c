#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// One service of each type, found by its type. A world keeps its services (the log, the platform,
// input, tweens, the ad network...) here, so two worlds never share one. A slot either owns its
// service or refers to one that lives elsewhere, such as a behaviour on a persistent object, held
// by that object. Finding walks a short list and allocates nothing: the frame loop looks services
// up all the time.
class ServiceSlots {
public:
    ServiceSlots() { Restamp(); }
    ServiceSlots(const ServiceSlots&) = delete;
    ServiceSlots& operator=(const ServiceSlots&) = delete;
    ~ServiceSlots() { Clear(); }

    // The service in T's slot, or nullptr.
    template <typename T> T* Find() const {
        for (const Slot& slot : _slots) {
            if (slot.type == KeyOf<T>()) {
                return static_cast<T*>(slot.service);
            }
        }
        return nullptr;
    }

    // Changes whenever a slot is filled, refilled or emptied, and is never the same in two sets of
    // slots: a ServiceLink that saw this stamp may keep what it found.
    std::uint64_t Stamp() const { return _stamp; }

    // Puts `service` into T's slot, owned by the slot; what the slot held before goes.
    template <typename T> T& Own(std::unique_ptr<T> service) {
        T& ref = *service;
        Restamp();
        Slot& slot = SlotFor(KeyOf<T>());
        slot.owned = Owned(service.release(), [](void* p) { delete static_cast<T*>(p); });
        slot.service = &ref;
        return ref;
    }

    // Points T's slot at a service owned elsewhere, held by `holder`, which withdraws it as it goes.
    template <typename T> void Refer(T& service, const void* holder) {
        Restamp();
        Slot& slot = SlotFor(KeyOf<T>());
        slot.owned.reset();
        slot.service = &service;
        slot.holder = holder;
    }

    // Empties the slots whose service `holder` held.
    void WithdrawHeldBy(const void* holder) {
        Restamp();
        std::erase_if(_slots, [holder](const Slot& slot) { return slot.holder == holder; });
    }

    // Destroys the owned services, the latest first: a service may use those made before it
    // until it is gone. One made while another goes is destroyed as well.
    void Clear() {
        Restamp();
        while (!_slots.empty()) {
            Slot last = std::move(_slots.back());
            _slots.pop_back();
        }
    }

private:
    using Owned = std::unique_ptr<void, void (*)(void*)>;
    struct Slot {
        const void* type;
        void* service = nullptr;
        Owned owned{nullptr, nullptr};
        const void* holder = nullptr;
    };

    // A distinct address per service type; constant, so nothing here is shared state.
    template <typename T> struct Key { static constexpr char Id = 0; };
    template <typename T> static const void* KeyOf() { return &Key<std::remove_cv_t<T>>::Id; }

    // From one counter for the whole process, so slots in two worlds (balance games play side by
    // side on threads) never show the same stamp.
    void Restamp() {
        static std::atomic<std::uint64_t> next{1};
        _stamp = next.fetch_add(1, std::memory_order_relaxed);
    }

    Slot& SlotFor(const void* type) {
        for (Slot& slot : _slots) {
            if (slot.type == type) {
                return slot;
            }
        }
        return _slots.emplace_back(Slot{type});
    }

    std::vector<Slot> _slots;
    std::uint64_t _stamp = 0;
};

} // namespace engine
