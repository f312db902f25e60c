#include "engine/render/ScreenCapture.h"

namespace engine {
namespace {

ScreenCapture::Provider& CurrentProvider() {
    static ScreenCapture::Provider provider;
    return provider;
}

} // namespace

void ScreenCapture::SetProvider(Provider provider) {
    CurrentProvider() = std::move(provider);
}

bool ScreenCapture::IsAvailable() {
    return static_cast<bool>(CurrentProvider());
}

bool ScreenCapture::Capture(CapturedImage& image) {
    if (!CurrentProvider()) {
        return false;
    }
    CapturedImage captured;
    if (!CurrentProvider()(captured) || captured.width <= 0 || captured.height <= 0 ||
        captured.rgba.size() !=
            static_cast<std::size_t>(captured.width) * static_cast<std::size_t>(captured.height) * 4) {
        return false;
    }
    image = std::move(captured);
    return true;
}

} // namespace engine
