/*
 * Carries a caller's file writes to a worker thread that the first Submit starts. One waiting slot
 * passes a write to Run, which performs it unlocked, then records the outcome and keeps the
 * buffers for TakeDone. The mutex guards the slot, the flags and the results, and one condition
 * variable wakes both the worker and Wait. The thread handle and _threadFailed are used outside
 * the mutex, so Submit calls must not overlap each other or destruction.
 */
#include "engine/platform/BackgroundFileWriter.h"

#include <system_error>
#include <utility>

#include "engine/platform/AtomicFile.h"

namespace engine {

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    if (_thread.joinable()) {
        _thread.join();
    }
}

void BackgroundFileWriter::Submit(Write write) {
    if (!_thread.joinable() && !_threadFailed) {
        try {
            _thread = std::thread([this] { Run(); });
        } catch (const std::system_error&) {
            // A build without threads (the browser's) writes in place.
            _threadFailed = true;
        }
    }
    if (_threadFailed) {
        std::string notKept;
        std::optional<std::string> failure = Perform(write, notKept);
        std::lock_guard lock(_mutex);
        Record(std::move(failure), std::move(notKept));
        KeepDone(std::move(write));
        return;
    }
    {
        std::lock_guard lock(_mutex);
        // An overtaken write is never performed or counted: with A under way, submitting B and
        // then C hands B back, and TakeFinished reports two writes.
        if (_waiting) {
            KeepDone(std::move(*_waiting));
        }
        _waiting = std::move(write);
    }
    _changed.notify_all();
}

void BackgroundFileWriter::Wait() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [this] { return !_waiting && !_busy; });
}

BackgroundFileWriter::Finished BackgroundFileWriter::TakeFinished() {
    std::lock_guard lock(_mutex);
    return std::exchange(_finished, {});
}

std::optional<BackgroundFileWriter::Write> BackgroundFileWriter::TakeDone() {
    std::lock_guard lock(_mutex);
    for (std::optional<Write>& slot : _done) {
        if (slot) {
            return std::exchange(slot, std::nullopt);
        }
    }
    return std::nullopt;
}

void BackgroundFileWriter::KeepDone(Write&& write) {
    for (std::optional<Write>& slot : _done) {
        if (!slot) {
            // With both slots full nothing is moved, and the write's buffers are freed by its
            // owner.
            slot = std::move(write);
            return;
        }
    }
}

void BackgroundFileWriter::Record(std::optional<std::string> failure, std::string previousNotKept) {
    // Failed writes count too, so successes are writes minus failures: 3 writes with 1 failure
    // means 2 files replaced.
    ++_finished.writes;
    if (failure) {
        _finished.failures.push_back(std::move(*failure));
    }
    if (!previousNotKept.empty()) {
        _finished.previousNotKept.push_back(std::move(previousNotKept));
    }
}

void BackgroundFileWriter::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [this] { return _waiting || _stopping; });
        // Tested before stopping matters, so a write still waiting at destruction is performed
        // first.
        if (!_waiting) {
            return; // stopping, nothing left to write
        }
        Write write = std::move(*_waiting);
        _waiting.reset();
        // Set under the same lock that empties the slot; otherwise Wait could return before the
        // write is done.
        _busy = true;
        lock.unlock();
        std::string notKept;
        std::optional<std::string> failure = Perform(write, notKept);
        lock.lock();
        _busy = false;
        Record(std::move(failure), std::move(notKept));
        KeepDone(std::move(write));
        _changed.notify_all();
    }
}

std::optional<std::string> BackgroundFileWriter::Perform(const Write& write, std::string& previousNotKept) {
    std::string error;
    bool written = write.previous.empty() || !write.keepPrevious
                       ? WriteFileAtomically(write.path, write.bytes.data(), write.bytes.size(), &error)
                       : WriteFileAtomicallyKeepingPrevious(write.path, write.previous, write.bytes.data(),
                                                            write.bytes.size(), &error, &previousNotKept);
    if (written) {
        return std::nullopt;
    }
    return error;
}

} // namespace engine
