/*
 * Copies the back buffer of the current OpenGL context into memory, turns it upright and, if
 * asked, saves it as a PNG; call it after drawing and before the buffers are swapped, since a swap
 * leaves the back buffer undefined.
 */
#include "desktop/ScreenCapture.h"

#include <stb_image_write.h>

#include "desktop/GlApi.h"

namespace engine {

std::vector<std::uint8_t> ReadFramePixels(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows start at the bottom; pictures start at the top.
    const std::ptrdiff_t row = static_cast<std::ptrdiff_t>(width) * 4;
    // Swaps rows in pairs: with height 5, rows 0 and 4, then 1 and 3, while row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(pixels.begin() + y * row, pixels.begin() + (y + 1) * row,
                         pixels.begin() + (height - 1 - y) * row);
    }
    return pixels;
}

bool WriteFramePng(const std::filesystem::path& path, int width, int height, std::string& error) {
    std::vector<std::uint8_t> pixels = ReadFramePixels(width, height);
    // A failed directory is not reported here; the write below then fails and gives the error.
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

} // namespace engine
