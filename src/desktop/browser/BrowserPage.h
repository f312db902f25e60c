#pragma once

#include <functional>

#include "engine/core/ScopedConnection.h"

namespace engine {

class World;

// The page around the game in a browser. A browser hides a page without asking (a phone switching
// apps, a tab put away, a reload) and may discard it while hidden: the game saves at once, through
// its focus-lost path, and its frames stop until the page is shown again. The data directory is a
// working copy of the browser's IndexedDB, so every write to it is copied back there
// (web/page-storage.js does the copying).
// Fullscreen is the page's to ask for, inside a player's gesture (web/page-fullscreen.js): the
// game says what it wants, and hears what the browser did, also when the player left fullscreen
// with the browser's own means.
class BrowserPage {
public:
    BrowserPage(World& world, std::function<void(bool)> fullscreenChanged);
    ~BrowserPage();
    BrowserPage(const BrowserPage&) = delete;
    BrowserPage& operator=(const BrowserPage&) = delete;

    // Called by the page's script (web/page-lifecycle.js) through the exported functions.
    void Hide();
    void Show();
    void FullscreenChanged(bool fullscreen);

    // Fullscreen now, or at the player's next touch; or back in the page.
    void SetFullscreen(bool fullscreen);

private:
    void CopyDataToStorage();

    World& _world;
    std::function<void(bool)> _fullscreenChanged;
    ScopedConnection _dataWritten;
    bool _hidden = false;
};

} // namespace engine
