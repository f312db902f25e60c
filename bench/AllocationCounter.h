#pragma once

// Counts the heap allocations a benchmark makes while it is measured, by replacing the global
// operator new. Include it from exactly one source file of a benchmark program: the replacement
// operators are ordinary definitions and a program holds only one of each.
//
// With TIMBER_ALLOCATION_SITES set in the environment, every counted allocation also records its
// call stack; the busiest stacks are printed to standard error when the program ends (resolve the
// "(+0x…)" offsets with `addr2line -Cfipe <program>`).

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>
#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define TIMBER_WALKS_CALL_STACKS 1
#endif

#include <benchmark/benchmark.h>

namespace allocation_counter {

inline std::atomic<long> counted{0};
inline std::atomic<bool> counting{false};

// The call stacks of counted allocations, in a fixed table so that recording allocates nothing.
class SiteTable {
public:
    static constexpr int Depth = 20;
    // The innermost frame is operator new (the recording is inlined into it); it says nothing.
    static constexpr int SkippedFrames = 1;

    SiteTable() : _enabled(std::getenv("TIMBER_ALLOCATION_SITES") != nullptr) {
#ifdef TIMBER_WALKS_CALL_STACKS
        if (_enabled) {
            // The first backtrace() loads the unwinder, which allocates: do it before counting.
            void* warm[Depth];
            backtrace(warm, Depth);
        }
#else
        if (_enabled) {
            std::fputs("TIMBER_ALLOCATION_SITES: this C library cannot walk call stacks\n", stderr);
            _enabled = false;
        }
#endif
    }
    ~SiteTable() {
        Print();
    }

    void Record() {
        if (!_enabled || _inside) {
            return;
        }
        _inside = true;
        Site probe;
#ifdef TIMBER_WALKS_CALL_STACKS
        probe.depth = backtrace(probe.frames.data(), Depth);
#endif
        Find(probe).count++;
        _inside = false;
    }

private:
    struct Site {
        std::array<void*, Depth> frames{};
        int depth = 0;
        long count = 0;
        bool Same(const Site& other) const { return depth == other.depth && frames == other.frames; }
    };
    static constexpr std::size_t Capacity = 4096;

    Site& Find(const Site& probe) {
        std::size_t hash = 0;
        for (int i = 0; i < probe.depth; ++i) {
            hash = hash * 31 + reinterpret_cast<std::size_t>(probe.frames[static_cast<std::size_t>(i)]);
        }
        for (std::size_t n = 0; n < Capacity; ++n) {
            Site& slot = _sites[(hash + n) % Capacity];
            if (slot.depth == 0) {
                slot.frames = probe.frames;
                slot.depth = probe.depth;
                return slot;
            }
            if (slot.Same(probe)) {
                return slot;
            }
        }
        return _overflow;
    }

    void Print() {
        if (!_enabled) {
            return;
        }
        // Busiest first, at most 200 stacks.
        for (int printed = 0; printed < 200; ++printed) {
            Site* busiest = nullptr;
            for (Site& site : _sites) {
                if (site.count > 0 && (!busiest || site.count > busiest->count)) {
                    busiest = &site;
                }
            }
            if (!busiest) {
                break;
            }
            std::fprintf(stderr, "--- %ld allocations at\n", busiest->count);
            std::fflush(stderr);
#ifdef TIMBER_WALKS_CALL_STACKS
            backtrace_symbols_fd(busiest->frames.data() + SkippedFrames, busiest->depth - SkippedFrames, 2);
#endif
            busiest->count = 0;
        }
    }

    bool _enabled;
    bool _inside = false;
    std::array<Site, Capacity> _sites{};
    Site _overflow;
};

// Static storage: allocations made before it is constructed find it zeroed, that is disabled.
inline SiteTable sites;

inline void* Allocate(std::size_t size, std::size_t alignment = 0) {
    if (counting.load(std::memory_order_relaxed)) {
        counted.fetch_add(1, std::memory_order_relaxed);
        sites.Record();
    }
    if (size == 0) {
        size = 1;
    }
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size);
    return p;
}

// Out of line, so the compiler does not pair the inlined malloc with the free and warn about a
// mismatch that the replacement operators make on purpose.
[[gnu::noinline]] inline void Release(void* p) noexcept {
    std::free(p);
}

// Counts from construction to Stop() (or destruction) and reports the allocations per iteration
// as the benchmark's "allocs/iter" counter.
class Scope {
public:
    explicit Scope(benchmark::State& state) : _state(state), _start(counted.load()) { counting = true; }
    ~Scope() { Stop(); }
    // Leaves the work between PauseTiming and ResumeTiming out of the count too.
    void Pause() { counting = false; }
    void Resume() { counting = true; }
    void Stop() {
        if (_stopped) {
            return;
        }
        counting = false;
        _stopped = true;
        _state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(counted.load() - _start),
                                                            benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State& _state;
    long _start;
    bool _stopped = false;
};

} // namespace allocation_counter

void* operator new(std::size_t size) {
    if (void* p = allocation_counter::Allocate(size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* p = allocation_counter::Allocate(size, static_cast<std::size_t>(alignment))) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return operator new(size, alignment);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocation_counter::Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocation_counter::Allocate(size);
}
void operator delete(void* p) noexcept {
    allocation_counter::Release(p);
}
void operator delete[](void* p) noexcept {
    allocation_counter::Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    allocation_counter::Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    allocation_counter::Release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    allocation_counter::Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    allocation_counter::Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    allocation_counter::Release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    allocation_counter::Release(p);
}
