/*
 * Checks how pictures are shrunk, and what happens to a window icon or a texture whose file is
 * huge, missing or broken. The scaling test works on pixels in memory alone. The others write
 * their files to a temporary folder and run with a real OpenGL context, which the fixture sets up
 * and takes down around each test. Refusals are checked through the log: the code under test
 * writes to the fixture's log, and a capture of it is searched for the expected text.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stb_image_write.h>
#include <string>
#include <vector>

#include "desktop/GlApi.h"
#include "desktop/Picture.h"
#include "desktop/TextureCache.h"
#include "desktop/WindowIcon.h"
#include "engine/platform/Log.h"

namespace {

namespace fs = std::filesystem;

// Four bytes a pixel, row after row without padding, so pixel (x, y) starts at byte (y * width +
// x) * 4.
engine::DecodedPicture Solid(int width, int height, std::array<unsigned char, 4> rgba) {
    engine::DecodedPicture picture{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        picture.pixels.insert(picture.pixels.end(), rgba.begin(), rgba.end());
    }
    return picture;
}

TEST(PictureScaling, ShrinksToFitKeepingItsShapeAndAveragingWhatItCovers) {
    // Left half opaque red, right half transparent (its colour must not bleed into the red).
    engine::DecodedPicture picture = Solid(4, 2, {255, 0, 0, 255});
    for (int y = 0; y < 2; ++y) {
        for (int x = 2; x < 4; ++x) {
            // The first 4 in the offset is the picture's width, the second the bytes of a pixel:
            // (2, 0) starts at byte 8.
            std::copy_n(std::array<unsigned char, 4>{0, 255, 0, 0}.begin(), 4,
                        picture.pixels.begin() + (y * 4 + x) * 4);
        }
    }
    // The longer side, 4, comes down to 2, so each new pixel covers a 2x2 block of a single
    // colour.
    const engine::DecodedPicture half = engine::ScaledToFit(picture, 2);
    EXPECT_EQ(half.width, 2);
    EXPECT_EQ(half.height, 1);
    EXPECT_EQ(half.pixels, (std::vector<unsigned char>{255, 0, 0, 255, 0, 0, 0, 0}));
    // A pixel half covered: its colour is the opaque one's, its alpha the average.
    const engine::DecodedPicture one = engine::ScaledToFit(picture, 1);
    EXPECT_EQ(one.width, 1);
    // Four of the eight pixels are opaque: 4 * 255 / 8 = 127.5, expected as 128. Red stays 255
    // because the transparent green has no weight.
    EXPECT_EQ(one.pixels, (std::vector<unsigned char>{255, 0, 0, 128}));
    EXPECT_EQ(engine::ScaledToFit(picture, 4).pixels, picture.pixels) << "a picture that fits is kept";
    const engine::DecodedPicture huge = engine::ScaledToFit(Solid(2048, 1024, {1, 2, 3, 255}), 256);
    EXPECT_EQ(huge.width, 256);
    EXPECT_EQ(huge.height, 128);
    // Each pixel averages an 8x8 block of equal ones, and must come out exactly equal, with no
    // rounding drift.
    EXPECT_EQ(huge.pixels, Solid(256, 128, {1, 2, 3, 255}).pixels);
}

// A hidden window with an OpenGL context, as the game's (Xvfb gives a display).
class PictureLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side out of each other's files.
        folder = fs::temp_directory_path() / ("ti-pictures-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // SDL reads these attributes when it creates the window and context, so they must be set
        // first.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        window = SDL_CreateWindow("pictures", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        context = SDL_GL_CreateContext(window);
        ASSERT_NE(context, nullptr) << SDL_GetError();
    }
    // GoogleTest calls this even when an assertion in SetUp failed, hence the null checks. The
    // context goes before its window, and both before SDL_Quit.
    void TearDown() override {
        if (context) {
            SDL_GL_DeleteContext(context);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_Quit();
        fs::remove_all(folder);
    }

    fs::path WritePng(const std::string& name, const engine::DecodedPicture& picture) {
        const fs::path path = folder / name;
        // An ASSERT would not compile here, as it returns without a value.
        EXPECT_NE(stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.pixels.data(),
                                 picture.width * 4),
                  0);
        return path;
    }

    std::size_t Mentions(const std::string& text) const {
        return static_cast<std::size_t>(
            std::count_if(log.Lines().begin(), log.Lines().end(),
                          [&](const auto& line) { return line.text.find(text) != std::string::npos; }));
    }

    fs::path folder;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Must stay declared before the capture, which is constructed from it and destroyed first.
    engine::Log gameLog;
    engine::LogCapture log{gameLog};
};

// X refused a 2048-pixel icon's 16 MB property, and Xlib ended the program for it.
TEST_F(PictureLoadingTest, AHugeWindowIconIsScaledDownAndThePlayGoesOn) {
    engine::SetWindowIcon(window, WritePng("icon.png", Solid(2048, 2048, {40, 160, 60, 255})), gameLog);
    // The X server's answer arrives with the next round trip.
    SDL_PumpEvents();
    SDL_Delay(50);
    SDL_PumpEvents();
    EXPECT_EQ(log.ErrorCount(), 0);

    std::ofstream(folder / "broken.png") << "not a picture";
    engine::SetWindowIcon(window, folder / "broken.png", gameLog);
    EXPECT_EQ(
        Mentions("Window icon not loaded: " + (folder / "broken.png").string() + ": it does not decode ("),
        1u);
}

TEST_F(PictureLoadingTest, ATextureThatCannotBeUsedIsReportedOnceSayingWhy) {
    GLint maxSide = 0;
    // Asking the driver makes the wide picture one pixel too wide on whichever GPU runs the test.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    ASSERT_GT(maxSide, 0);
    WritePng("good.png", Solid(2, 2, {1, 2, 3, 255}));
    WritePng("wide.png", Solid(maxSide + 1, 1, {1, 2, 3, 255}));
    std::ofstream(folder / "broken.png") << "\x89PNG but no more";
    engine::TextureCache textures(folder, gameLog);
    EXPECT_NE(textures.Get("good.png"), 0u);
    const std::pair<std::string, std::string> refusals[] = {
        {"missing.png", "Texture not found: " + (folder / "missing.png").string()},
        {"broken.png",
         "Texture " + (folder / "broken.png").string() + " is not loaded: it does not decode ("},
        {"wide.png", "Texture " + (folder / "wide.png").string() + " is not loaded: it is " +
                         std::to_string(maxSide + 1) + "x1 pixels, and this GPU takes at most " +
                         std::to_string(maxSide) + " a side"},
    };
    for (const auto& [name, message] : refusals) {
        SCOPED_TRACE(name);
        EXPECT_EQ(textures.Get(name), 0u);
        // The second request must fail too, but without adding another line to the log.
        EXPECT_EQ(textures.Get(name), 0u);
        EXPECT_EQ(Mentions(message), 1u);
    }
    // One error for each refused name, and none from the good texture.
    EXPECT_EQ(log.ErrorCount(), 3);
}

} // namespace
