/*
 * Links the page's script and the game in both directions: exported C functions bring in
 * visibility and fullscreen changes, while EM_ASM blocks send out fullscreen wishes and requests
 * to store written data. The exported functions find their object through currentPage and do
 * nothing while it is null.
 */
#include "desktop/browser/BrowserPage.h"

#include <emscripten.h>
#include <utility>

#include "engine/platform/Platform.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// The one page of the document, for the functions the page's script calls.
BrowserPage* currentPage = nullptr;

} // namespace

BrowserPage::BrowserPage(World& world, std::function<void(bool)> fullscreenChanged)
    : _world(world), _fullscreenChanged(std::move(fullscreenChanged)) {
    _dataWritten = world.Get<Platform>().DataWritten().Connect(
        Delegate<void()>::Bind<&BrowserPage::CopyDataToStorage>(this));
    currentPage = this;
}

BrowserPage::~BrowserPage() {
    // A page constructed later has taken the pointer over and must keep it.
    if (currentPage == this) {
        currentPage = nullptr;
    }
}

void BrowserPage::Hide() {
    if (_hidden) {
        return; // visibilitychange and pagehide often come one after the other
    }
    _hidden = true;
    // Focus goes first, so the game saves at once instead of waiting for a frame that the paused
    // loop will not run.
    _world.SetApplicationFocus(false);
    emscripten_pause_main_loop();
}

void BrowserPage::Show() {
    if (!_hidden) {
        return;
    }
    _hidden = false;
    _world.SetApplicationFocus(true);
    emscripten_resume_main_loop();
}

void BrowserPage::FullscreenChanged(bool fullscreen) {
    if (_fullscreenChanged) {
        _fullscreenChanged(fullscreen);
    }
}

void BrowserPage::SetFullscreen(bool fullscreen) {
    // Without the script's handler on Module the wish is dropped silently.
    EM_ASM(
        {
            if (Module.timberFullscreen)
                Module.timberFullscreen.set(!!$0);
        },
        fullscreen);
}

void BrowserPage::CopyDataToStorage() {
    EM_ASM({
        if (Module.timberStorage)
            Module.timberStorage.sync();
    });
}

} // namespace engine

extern "C" {

// C linkage keeps the name plain for the script, and the keep-alive mark stops the linker from
// removing it.
EMSCRIPTEN_KEEPALIVE void timber_page_hidden() {
    if (engine::currentPage) {
        engine::currentPage->Hide();
    }
}

EMSCRIPTEN_KEEPALIVE void timber_page_shown() {
    if (engine::currentPage) {
        engine::currentPage->Show();
    }
}

EMSCRIPTEN_KEEPALIVE void timber_page_fullscreen_changed(int fullscreen) {
    if (engine::currentPage) {
        engine::currentPage->FullscreenChanged(fullscreen != 0);
    }
}
}
