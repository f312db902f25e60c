#pragma once

struct SDL_Window;

namespace engine {

// Xlib's own handlers end the process (status 1, nothing saved) when the window is destroyed
// under the game (a session ending, `xdotool windowclose`) or the connection to the display is
// lost. Watching a window replaces them for the process: an error about the watched window, or
// any error once it is gone, marks the window lost; a lost connection marks the display lost and
// returns to the game instead of exiting. The game then closes as its window's close button
// closes it. On other video drivers (and in the browser) nothing is watched and nothing is lost.
class DisplayLossWatch {
public:
    void Watch(SDL_Window* window);
    // The window is gone: the frame loop ends.
    bool WindowLost() const;
    // The display is gone too: nothing more may be asked of it (not even to close the window).
    bool DisplayLost() const;
    // Waits for the display's answers to what was asked of it so far, so the errors that closing
    // a lost window brings arrive here and not after SDL has put Xlib's handler back (SDL_Quit).
    void Drain() const;
    // Forgets the display and the window: SDL_Quit closes that connection, and a later window of
    // the same process (the tests open several) must neither ask a closed one nor inherit a loss.
    void Release();
};

} // namespace engine
