#include "desktop/DisplayLossWatch.h"

#ifdef TIMBER_X11
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <atomic>
#endif

namespace engine {

#ifdef TIMBER_X11
namespace {

// Xlib's handlers are the process's and take no context: what they mark is kept here.
std::atomic<Display*> gWatchedDisplay{nullptr};
std::atomic<unsigned long> gWatchedWindow{0};
std::atomic<bool> gWindowLost{false};
std::atomic<bool> gDisplayLost{false};
XErrorHandler gPreviousErrorHandler = nullptr;

int OnError(Display* display, XErrorEvent* error) {
    const unsigned long window = gWatchedWindow.load();
    // Once the window is gone every drawing request and the window's own teardown fail with it.
    if (gWindowLost.load() || (window != 0 && error->resourceid == window)) {
        gWindowLost = true;
        return 0;
    }
    return gPreviousErrorHandler ? gPreviousErrorHandler(display, error) : 0;
}

int OnConnectionLost(Display*) {
    gDisplayLost = true;
    gWindowLost = true;
    return 0;
}

// Returning here returns to the caller instead of exiting; every later request on the connection
// fails at once.
void OnConnectionLostExit(Display*, void*) {
    gDisplayLost = true;
    gWindowLost = true;
}

} // namespace

void DisplayLossWatch::Watch(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return;
    }
    gWindowLost = false;
    gDisplayLost = false;
    gWatchedDisplay = info.info.x11.display;
    gWatchedWindow = info.info.x11.window;
    XErrorHandler previous = XSetErrorHandler(OnError);
    if (previous != OnError) {
        gPreviousErrorHandler = previous;
    }
    XSetIOErrorHandler(OnConnectionLost);
    XSetIOErrorExitHandler(info.info.x11.display, OnConnectionLostExit, nullptr);
}

bool DisplayLossWatch::WindowLost() const {
    return gWindowLost.load();
}

bool DisplayLossWatch::DisplayLost() const {
    return gDisplayLost.load();
}

void DisplayLossWatch::Drain() const {
    if (Display* display = gWatchedDisplay.load(); display && !gDisplayLost.load()) {
        XSync(display, False);
    }
}

void DisplayLossWatch::Release() {
    gWatchedDisplay = nullptr;
    gWatchedWindow = 0;
    gWindowLost = false;
    gDisplayLost = false;
}
#else
void DisplayLossWatch::Watch(SDL_Window*) {}

bool DisplayLossWatch::WindowLost() const {
    return false;
}

bool DisplayLossWatch::DisplayLost() const {
    return false;
}

void DisplayLossWatch::Drain() const {}

void DisplayLossWatch::Release() {}
#endif

} // namespace engine
