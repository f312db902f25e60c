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

// The backend that draws frames provides the capture; without one (headless) there is nothing to
// capture.
class ScreenCapture {
public:
    using Provider = std::function<bool(CapturedImage&)>;

    static void SetProvider(Provider provider);
    static bool IsAvailable();
    // Fills `image` with the last frame; false when no backend can capture or the capture failed.
    static bool Capture(CapturedImage& image);
};

} // namespace engine
