#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

namespace engine {

class Log;

// Pictures from the content folder as OpenGL textures, loaded on first use and kept. A picture
// that is missing, does not decode or is larger than the GPU takes draws untextured and is
// reported once, saying which of these it is.
class TextureCache {
public:
    TextureCache(std::filesystem::path folder, Log& log) : _folder(std::move(folder)), _log(log) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of `name`, or 0 when there is none.
    unsigned Get(const std::string& name);

private:
    unsigned Load(const std::string& name);

    std::filesystem::path _folder;
    Log& _log;
    std::unordered_map<std::string, unsigned> _textures;
    int _maxSide = 0; // the GPU's largest texture side, asked for at the first load
};

} // namespace engine
