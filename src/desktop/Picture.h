#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// A picture decoded to 8-bit RGBA, rows in the order asked for.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
};

// Reads a PNG (or any picture stb_image reads). False with the reason in `error`: the file is
// missing, or the decoder's own words for why it does not decode.
bool ReadPicture(const std::filesystem::path& path, bool bottomUp, DecodedPicture& out, std::string& error);

// The picture shrunk, keeping its shape, until neither side passes `maxSide`; each new pixel is
// the average of the ones it covers. A picture that already fits is returned as it is.
DecodedPicture ScaledToFit(const DecodedPicture& picture, int maxSide);

} // namespace engine
