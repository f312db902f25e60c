/*
 * Carries the window's size, position and fullscreen flag to and from the preference store, and
 * reads a size from text. Width and height are accepted only together, as are x and y, so a
 * damaged value does not get mixed with a good one. Save changes the store in memory; the caller
 * has to flush it to reach the file.
 */
#include "engine/platform/WindowPlacement.h"

#include <charconv>

#include "engine/platform/PreferenceStore.h"

namespace engine {
namespace {

// These names are the keys in the preference file; changing one orphans the value already stored
// under it.
constexpr std::string_view WidthKey = "WindowWidth";
constexpr std::string_view HeightKey = "WindowHeight";
constexpr std::string_view XKey = "WindowX";
constexpr std::string_view YKey = "WindowY";
constexpr std::string_view FullscreenKey = "Fullscreen";

bool IsSize(int value) {
    return value >= WindowPlacement::MinSize && value <= WindowPlacement::MaxSize;
}

// Far beyond any desktop, so a damaged value never puts the window out of reach by overflow.
bool IsCoordinate(int value) {
    // Negative values are allowed, since a monitor can lie left of or above the main one. Both
    // limits are excluded: -16383 to 16383 pass.
    return value > -WindowPlacement::MaxSize && value < WindowPlacement::MaxSize;
}

std::optional<int> ParseSize(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses leftovers such as "720p"; an empty text already fails as no number.
    if (error != std::errc{} || end != text.data() + text.size() || !IsSize(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

WindowPlacement WindowPlacement::Load(const PreferenceStore& preferences) {
    WindowPlacement placement;
    const int width = preferences.GetInt(WidthKey, DefaultWidth);
    const int height = preferences.GetInt(HeightKey, DefaultHeight);
    // A stored 1920 by 100 gives 1280 by 720, not 1920 by 720.
    if (IsSize(width) && IsSize(height)) {
        placement.width = width;
        placement.height = height;
    }
    // Presence is checked first because GetInt would return 0 for a missing key, and 0 is a valid
    // coordinate.
    if (preferences.HasKey(XKey) && preferences.HasKey(YKey)) {
        const int x = preferences.GetInt(XKey);
        const int y = preferences.GetInt(YKey);
        if (IsCoordinate(x) && IsCoordinate(y)) {
            placement.x = x;
            placement.y = y;
        }
    }
    placement.fullscreen = preferences.GetInt(FullscreenKey, 0) != 0;
    return placement;
}

void WindowPlacement::Save(PreferenceStore& preferences) const {
    preferences.SetInt(WidthKey, width);
    preferences.SetInt(HeightKey, height);
    // A placement without a full position leaves the stored coordinates as they are.
    if (x && y) {
        preferences.SetInt(XKey, *x);
        preferences.SetInt(YKey, *y);
    }
    preferences.SetInt(FullscreenKey, fullscreen ? 1 : 0);
}

std::optional<WindowPlacement> ParseWindowSize(std::string_view text) {
    const std::size_t cross = text.find_first_of("xX");
    if (cross == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> width = ParseSize(text.substr(0, cross));
    // Everything after the first cross must be one number, so "1280x720x2" is refused.
    const std::optional<int> height = ParseSize(text.substr(cross + 1));
    if (!width || !height) {
        return std::nullopt;
    }
    // Only the size comes from the text; position and fullscreen keep their defaults.
    WindowPlacement placement;
    placement.width = *width;
    placement.height = *height;
    return placement;
}

} // namespace engine
