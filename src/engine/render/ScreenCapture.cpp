/*
 * Hands out a frame from the provider only if its size and pixel data agree.
 */
#include "engine/render/ScreenCapture.h"

namespace engine {

bool ScreenCapture::Capture(CapturedImage& image) const {
    if (!_provider) {
        return false;
    }
    // Filled separately so that a failed capture leaves the caller's image untouched.
    CapturedImage captured;
    if (!_provider(captured) || captured.width <= 0 || captured.height <= 0 ||
        captured.rgba.size() !=
            static_cast<std::size_t>(captured.width) * static_cast<std::size_t>(captured.height) * 4) {
        return false;
    }
    image = std::move(captured);
    return true;
}

} // namespace engine
