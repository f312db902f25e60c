/*
 * Decodes picture files into tightly packed RGBA bytes and shrinks them by averaging.
 * `ScaledToFit` relies on the layout `ReadPicture` produces: four bytes a pixel, rows end to end,
 * alpha not multiplied into the colours. The two are otherwise independent, and row order passes
 * through the shrinking unchanged.
 */
#include "desktop/Picture.h"

#include <algorithm>
#include <cstddef>
#include <system_error>

#include <stb_image.h>

namespace engine {

bool ReadPicture(const std::filesystem::path& path, bool bottomUp, DecodedPicture& out, std::string& error) {
    // With an error code the check does not throw; a path that cannot be examined, or is a folder,
    // also counts as missing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "the file is missing";
        return false;
    }
    int width = 0, height = 0, channels = 0;
    // stb_image keeps this flag between calls, so it is set both ways every time.
    stbi_set_flip_vertically_on_load(bottomUp ? 1 : 0);
    // The 4 asks for RGBA whatever the file holds; `channels` only receives the file's own count.
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        error = std::string("it does not decode (") + (reason ? reason : "unknown reason") + ")";
        return false;
    }
    // `out` is first touched here, so a failed read leaves it as it was.
    out.width = width;
    out.height = height;
    out.pixels.assign(pixels,
                      pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    return true;
}

DecodedPicture ScaledToFit(const DecodedPicture& picture, int maxSide) {
    const int longer = std::max(picture.width, picture.height);
    if (longer <= maxSide || maxSide <= 0) {
        return picture;
    }
    DecodedPicture out;
    // Multiplied in 64 bits so large sides do not overflow. The floor of 1 keeps thin pictures
    // alive: 1000 x 10 at 64 gives 64 x 1, not 64 x 0.
    out.width = std::max(1, static_cast<int>(static_cast<long long>(picture.width) * maxSide / longer));
    out.height = std::max(1, static_cast<int>(static_cast<long long>(picture.height) * maxSide / longer));
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    for (int y = 0; y < out.height; ++y) {
        // Source rows are split without gaps or overlap: 5 rows into 2 gives 0-1 and 2-4.
        const int y0 = static_cast<int>(static_cast<long long>(y) * picture.height / out.height);
        const int y1 =
            std::max(y0 + 1, static_cast<int>(static_cast<long long>(y + 1) * picture.height / out.height));
        for (int x = 0; x < out.width; ++x) {
            const int x0 = static_cast<int>(static_cast<long long>(x) * picture.width / out.width);
            const int x1 =
                std::max(x0 + 1, static_cast<int>(static_cast<long long>(x + 1) * picture.width / out.width));
            // Colours weighted by their alpha, so a transparent pixel's colour does not bleed in.
            unsigned long long sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const unsigned char* p =
                        &picture
                             .pixels[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(picture.width) +
                                      static_cast<std::size_t>(sx)) *
                                     4];
                    for (int c = 0; c < 3; ++c) {
                        sum[c] += static_cast<unsigned long long>(p[c]) * p[3];
                    }
                    sum[3] += p[3];
                }
            }
            const auto count =
                static_cast<unsigned long long>(x1 - x0) * static_cast<unsigned long long>(y1 - y0);
            unsigned char* q =
                &out.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) +
                             static_cast<std::size_t>(x)) *
                            4];
            // Adding half the divisor rounds to nearest. An opaque 200 beside a clear pixel stays
            // 200, with alpha 128; a wholly clear block becomes 0 instead of dividing by zero.
            for (int c = 0; c < 3; ++c) {
                q[c] = static_cast<unsigned char>(sum[3] ? (sum[c] + sum[3] / 2) / sum[3] : 0);
            }
            q[3] = static_cast<unsigned char>((sum[3] + count / 2) / count);
        }
    }
    return out;
}

} // namespace engine
