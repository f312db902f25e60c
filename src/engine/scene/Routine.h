#pragma once

#include <exception>
#include <utility>

#include "engine/scene/CoroutineSupport.h"

namespace engine {

// What a suspended routine waits for before the engine resumes it.
struct RoutineWait {
    enum class Kind { NextFrame, Seconds, EndOfFrame };
    Kind kind = Kind::NextFrame;
    float seconds = 0.0f;
};

// Awaitables: `co_await NextFrame{}`, `co_await WaitForSeconds{1.0f}`, `co_await EndOfFrame{}`.
struct NextFrame {};
struct WaitForSeconds {
    float seconds = 0.0f;
};
struct EndOfFrame {};

// A coroutine that the engine resumes between frames, on the main thread (see Behaviour::StartRoutine).
// It runs at once up to its first wait; game time drives the waits, never the wall clock.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        coro::suspend_always await_transform(NextFrame) {
            wait = {RoutineWait::Kind::NextFrame, 0.0f};
            return {};
        }
        coro::suspend_always await_transform(WaitForSeconds w) {
            wait = {RoutineWait::Kind::Seconds, w.seconds};
            return {};
        }
        coro::suspend_always await_transform(EndOfFrame) {
            wait = {RoutineWait::Kind::EndOfFrame, 0.0f};
            return {};
        }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(_handle); }
    bool IsDone() const { return !_handle || _handle.done(); }
    const RoutineWait& Wait() const { return _handle.promise().wait; }

    // Runs the body up to its next wait; rethrows what the body threw.
    void Resume() {
        _handle.resume();
        if (_handle.promise().error) {
            std::rethrow_exception(std::exchange(_handle.promise().error, nullptr));
        }
    }

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    void Reset() {
        if (_handle) {
            _handle.destroy();
            _handle = {};
        }
    }
    Handle _handle;
};

} // namespace engine
