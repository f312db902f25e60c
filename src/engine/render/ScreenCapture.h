#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// The pixels of one rendered frame, rows from the top, four bytes (RGBA) per pixel.
struct CapturedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// A world's screen capture (world.Get<ScreenCapture>()). The backend that draws the world's frames
// provides it; without one (headless) there is nothing to capture.
class ScreenCapture {
public:
    using Provider = std::function<bool(CapturedImage&)>;

    void SetProvider(Provider provider) { _provider = std::move(provider); }
    bool IsAvailable() const { return static_cast<bool>(_provider); }
    // Fills `image` with the last frame; false when no backend can capture or the capture failed.
    bool Capture(CapturedImage& image) const;

private:
    Provider _provider;
};

} // namespace engine
