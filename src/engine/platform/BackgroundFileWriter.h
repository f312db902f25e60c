#pragma once

#include <array>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Replaces a file the way WriteFileAtomicallyKeepingPrevious does, on a thread of its own: waiting
// for the disk to confirm a save takes milliseconds (far longer than making the save), and a frame
// must not wait for it. One write at a time; a write asked for while another waits to begin takes
// its place, since only the newest content matters. Where no thread can be started, the write
// happens at once on the caller's thread.
//
// A write done (or overtaken by a newer one) is handed back by TakeDone with its names and the
// room of its bytes, so that a caller saving again and again fills the same writes each time and
// allocates nothing. Two are kept: one may still be under way when the next is asked for.
class BackgroundFileWriter {
public:
    struct Write {
        std::filesystem::path path;
        // Where the file being replaced is kept; empty: not kept.
        std::filesystem::path previous;
        std::vector<unsigned char> bytes;
        // False: the file being replaced is not kept this time, though `previous` names the place
        // (a write handed back keeps its names, and filling them in again would allocate).
        bool keepPrevious = true;
    };

    BackgroundFileWriter() = default;
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;
    // Finishes the write under way and the one waiting.
    ~BackgroundFileWriter();

    void Submit(Write write);
    // Returns once no write is waiting or under way.
    void Wait();
    // The writes finished since the last call: how many, why those that failed did, and why those
    // that kept no previous file could not, oldest first.
    struct Finished {
        int writes = 0;
        std::vector<std::string> failures;
        std::vector<std::string> previousNotKept;
    };
    Finished TakeFinished();
    // The last write done or overtaken, for the next Submit; none while no write came back.
    std::optional<Write> TakeDone();

private:
    void Run();
    static std::optional<std::string> Perform(const Write& write, std::string& previousNotKept);
    // With the mutex held.
    void Record(std::optional<std::string> failure, std::string previousNotKept);

    std::mutex _mutex;
    std::condition_variable _changed;
    std::optional<Write> _waiting;
    // With the mutex held.
    void KeepDone(Write&& write);

    std::array<std::optional<Write>, 2> _done;
    bool _busy = false;
    bool _stopping = false;
    Finished _finished;
    std::thread _thread;
    bool _threadFailed = false;
};

} // namespace engine
