/*
 * Checks the parsing of a window size from text and the round trip of a window placement through
 * the preferences. Loading falls back to defaults for values that are missing or out of range.
 * Both tests work on plain values, with no window opened and no file named.
 */
#include <gtest/gtest.h>

#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WindowPlacement.h"

namespace {

using engine::ParseWindowSize;
using engine::WindowPlacement;

TEST(WindowPlacementTest, ASizeIsTwoWholeNumbersInRangeAroundAnX) {
    struct Case {
        const char* text;
        // Zero can mark a refusal because it lies below the smallest accepted side, 320.
        int width; // 0: refused
        int height;
    };
    // The pairs 320 and 319 pin the lower bound, and 16385 is already too large. The last text has
    // a number too big for a 32-bit int, which must be refused rather than wrapped.
    for (const Case c :
         {Case{"1280x720", 1280, 720}, Case{"720X1280", 720, 1280}, Case{"320x320", 320, 320},
          Case{"319x720", 0, 0}, Case{"1280x16385", 0, 0}, Case{"1280", 0, 0}, Case{"x720", 0, 0},
          Case{"1280x", 0, 0}, Case{"12a0x720", 0, 0}, Case{"1280x720x3", 0, 0}, Case{"-1280x720", 0, 0},
          Case{" 1280x720", 0, 0}, Case{"99999999999x720", 0, 0}}) {
        SCOPED_TRACE(c.text);
        const auto size = ParseWindowSize(c.text);
        ASSERT_EQ(size.has_value(), c.width != 0);
        if (size) {
            EXPECT_EQ(size->width, c.width);
            EXPECT_EQ(size->height, c.height);
        }
    }
}

TEST(WindowPlacementTest, ThePreferencesKeepTheWindowAndDamagedValuesAreLeftOut) {
    engine::PreferenceStore preferences;
    EXPECT_EQ(WindowPlacement::Load(preferences).width, WindowPlacement::DefaultWidth);
    EXPECT_FALSE(WindowPlacement::Load(preferences).x.has_value()) << "centred the first time";

    WindowPlacement placement;
    placement.width = 900;
    placement.height = 1400;
    // A negative position is valid, so a missing one is expressed by an empty optional and not by
    // a special number.
    placement.x = -40;
    placement.y = 60;
    placement.fullscreen = true;
    placement.Save(preferences);
    const WindowPlacement loaded = WindowPlacement::Load(preferences);
    EXPECT_EQ(loaded.width, 900);
    EXPECT_EQ(loaded.height, 1400);
    EXPECT_EQ(loaded.x, -40);
    EXPECT_EQ(loaded.y, 60);
    EXPECT_TRUE(loaded.fullscreen);

    // The width 10 is too small, and the stored height 1400 is given up with it: a size is taken
    // as a pair or not at all. The position 1 << 30 is dropped in the same way.
    preferences.SetInt("WindowWidth", 10);
    preferences.SetInt("WindowX", 1 << 30);
    const WindowPlacement damaged = WindowPlacement::Load(preferences);
    EXPECT_EQ(damaged.width, WindowPlacement::DefaultWidth);
    EXPECT_EQ(damaged.height, WindowPlacement::DefaultHeight);
    EXPECT_FALSE(damaged.x.has_value());
}

} // namespace
