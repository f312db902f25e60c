#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The current frame's pixels, RGBA, top row first.
std::vector<std::uint8_t> ReadFramePixels(int width, int height);
// Reads the frame and writes it as a PNG; false with the reason when it cannot.
bool WriteFramePng(const std::filesystem::path& path, int width, int height, std::string& error);

} // namespace engine
