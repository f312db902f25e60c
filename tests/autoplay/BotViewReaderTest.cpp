#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/GameBootstrap.h"
#include "app/autoplay/AutoplayBot.h"
#include "app/autoplay/BotViewReader.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SystemProbe.h"
#include "engine/scene/World.h"
#include "loop/GameContext.h"
#include "loop/GameIdentity.h"

namespace fs = std::filesystem;
using namespace autoplay;

namespace {

void ExpectSameBuildings(const BotView& followed, const BotView& read, float time) {
    ASSERT_EQ(followed.buildings.size(), read.buildings.size());
    for (std::size_t i = 0; i < read.buildings.size(); ++i) {
        const BotBuilding& a = followed.buildings[i];
        const BotBuilding& b = read.buildings[i];
        ASSERT_TRUE(a.kind == b.kind && a.id == b.id && a.isOpen == b.isOpen && a.isVisible == b.isVisible &&
                    a.woodDue == b.woodDue && a.coinsDue == b.coinsDue && a.otherDue == b.otherDue &&
                    a.stock == b.stock && a.levelRequirement == b.levelRequirement)
            << "building " << b.id << " at " << time << " s: open " << a.isOpen << "/" << b.isOpen
            << ", wood due " << a.woodDue << "/" << b.woodDue << ", stock " << a.stock << "/" << b.stock;
    }
}

void ExpectSameResources(const BotView& followed, const BotView& read, float time) {
    ASSERT_EQ(followed.resources.size(), read.resources.size());
    for (std::size_t i = 0; i < read.resources.size(); ++i) {
        const BotResource& a = followed.resources[i];
        const BotResource& b = read.resources[i];
        ASSERT_TRUE(a.kind == b.kind && a.id == b.id && a.amount == b.amount && a.isVisible == b.isVisible)
            << "resource " << b.id << " at " << time << " s: amount " << a.amount << "/" << b.amount
            << ", visible " << a.isVisible << "/" << b.isVisible;
    }
}

} // namespace

// The bot's view follows the models' changes instead of copying every building and resource each
// frame: all through a game the bot plays (trees felled and grown back, chests emptied, buildings
// paid for and opened, islands revealed, sawmills filled and emptied), what it follows must be
// what a reader copying everything sees.
TEST(BotViewReaderTest, AFollowedViewStaysTheViewReadWhole) {
    const fs::path data = fs::temp_directory_path() / ("ti-botview-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    {
        engine::World world;
        engine::Platform& platform = world.Get<engine::Platform>();
        platform.SetIdentity(GameIdentity());
        platform.SetDataDirectory(data);
        platform.SetContentDirectory(TIMBER_SOURCE_CONTENT_DIR);
        platform.System() = engine::ProbeSystem();
        world.Get<engine::Log>().SetEchoMessages(false);
        GameContext::SetSeedOverride(world, 5);
        StartGame(world);
        constexpr float FrameSeconds = 1.0f / 30.0f;
        for (int frame = 0; frame < 150; ++frame) {
            world.Step(FrameSeconds);
        }
        GameContext* context = world.FindObjectOfType<GameContext>();
        ASSERT_NE(context, nullptr);

        AutoplayBot bot(world);
        BotViewReader followingReader;
        BotView followed;
        int opened = 0;
        // Eight minutes of play: past the first islands.
        for (int frame = 0; frame < 8 * 60 * 30; ++frame) {
            bot.BeforeFrame();
            world.Step(FrameSeconds);
            // Read every frame, or now and then: the changes in between all come through.
            if (frame % 7 == 0 || frame > 9000) {
                followingReader.Read(*context, followed);
            }
            if (frame % 211 == 0) {
                followingReader.Read(*context, followed);
                BotViewReader wholeReader;
                BotView read;
                wholeReader.Read(*context, read);
                const float time = context->Tick();
                ExpectSameBuildings(followed, read, time);
                ExpectSameResources(followed, read, time);
                if (HasFatalFailure()) {
                    break;
                }
            }
        }
        for (const BotBuilding& building : followed.buildings) {
            opened += building.isOpen ? 1 : 0;
        }
        // The game went far enough to test the changes that matter.
        EXPECT_GE(opened, 6);
        EXPECT_GE(bot.Stats().buildingsOpened, 3);
        world.Shutdown();
    }
    fs::remove_all(data);
}
