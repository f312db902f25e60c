#pragma once

#include "engine/core/ScopedConnection.h"

namespace engine {

class World;

// The page around the game in a browser. A browser hides a page without asking (a phone switching
// apps, a tab put away, a reload) and may discard it while hidden: the game saves at once, through
// its focus-lost path, and its frames stop until the page is shown again. The data directory is a
// working copy of the browser's IndexedDB, so every write to it is copied back there
// (web/page-storage.js does the copying).
class BrowserPage {
public:
    explicit BrowserPage(World& world);
    ~BrowserPage();
    BrowserPage(const BrowserPage&) = delete;
    BrowserPage& operator=(const BrowserPage&) = delete;

    // Called by the page's script (web/page-lifecycle.js) through the exported functions.
    void Hide();
    void Show();

private:
    void CopyDataToStorage();

    World& _world;
    ScopedConnection _dataWritten;
    bool _hidden = false;
};

} // namespace engine
