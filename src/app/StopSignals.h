#pragma once

// A game asked to end by the system ends as a closed window ends it: SIGTERM (a shutdown, `kill`),
// SIGINT (Ctrl+C) and SIGHUP (the terminal closed, a logout). While a StopSignals lives, the first of
// these is kept instead of ending the process; the game finishes its frame, saves, prints what it
// prints at its end and exits with 128 + the signal's number. A second one ends the process at once,
// as it would have without this (a save is atomic, so that loses no more than the session).
class StopSignals {
public:
    StopSignals();
    // Puts back what the signals did before.
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal received, 0 while none.
    static int Received();
    // The exit status of a game that ran to `status`: 128 + the signal when one ended it.
    static int ExitStatus(int status);
};
