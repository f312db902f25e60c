#pragma once

#include <optional>
#include <string_view>

namespace engine {

class PreferenceStore;

// Where the window stood and how big it was when the game last closed, kept in the preferences so
// the next start opens it there. The size is the windowed one even when it closed fullscreen.
struct WindowPlacement {
    static constexpr int DefaultWidth = 1280;
    static constexpr int DefaultHeight = 720;
    // Smaller windows cannot show a panel whole.
    static constexpr int MinSize = 320;
    static constexpr int MaxSize = 16384;

    int width = DefaultWidth;
    int height = DefaultHeight;
    // None: let the window system centre it.
    std::optional<int> x;
    std::optional<int> y;
    bool fullscreen = false;

    // What the preferences hold; values that are missing or out of range keep their defaults.
    static WindowPlacement Load(const PreferenceStore& preferences);
    void Save(PreferenceStore& preferences) const;
};

// Reads "WxH" (for example 1280x720); none when it is not two sizes from MinSize to MaxSize.
std::optional<WindowPlacement> ParseWindowSize(std::string_view text);

} // namespace engine
