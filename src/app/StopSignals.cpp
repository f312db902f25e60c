#include "app/StopSignals.h"

#include <csignal>
#include <iterator>

namespace {

constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t received = 0;

struct sigaction before[std::size(Signals)];

extern "C" void KeepSignal(int signal) {
    received = signal;
}

} // namespace

StopSignals::StopSignals() {
    received = 0;
    struct sigaction action {};
    action.sa_handler = KeepSignal;
    sigemptyset(&action.sa_mask);
    // The handler is gone once it has run: the next signal has its usual effect.
    // glibc spells the flag as an unsigned constant for a field that is an int.
    action.sa_flags = static_cast<int>(SA_RESETHAND);
    for (std::size_t i = 0; i < std::size(Signals); ++i) {
        sigaction(Signals[i], &action, &before[i]);
    }
}

StopSignals::~StopSignals() {
    for (std::size_t i = 0; i < std::size(Signals); ++i) {
        sigaction(Signals[i], &before[i], nullptr);
    }
}

int StopSignals::Received() {
    return received;
}

int StopSignals::ExitStatus(int status) {
    return received != 0 ? 128 + received : status;
}
