// Runs the game in a real window with the bot at the controls and SDL's "disk" sound driver, which
// writes what the device would play to a file, and listens to that file. Needs a display (CTest
// runs it under Xvfb).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/GameBootstrap.h"
#include "app/autoplay/HeadlessSession.h"
#include "app/autoplay/WatchMode.h"
#include "audio/GameSoundIds.h"
#include "desktop/DesktopApp.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Haptics.h"
#include "engine/audio/SoundFile.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "loop/GameContext.h"
#include "loop/GameIdentity.h"

namespace fs = std::filesystem;

namespace {

// Frames of game time the run plays: past the loading screen and the bot's first trees.
constexpr long RunFrames = 330;
constexpr float FrameSeconds = 1.0f / 30;
// The start of the axe's sound that is looked for in the output.
constexpr int AttackMilliseconds = 40;

// Remembers where the sound device stood at every haptic tick, and in which frame.
class TickRecorder : public engine::HapticDevice {
public:
    struct Tick {
        long frame;
        std::uint64_t outputFrame;
    };
    void SetEnabled(bool enabled) override { _enabled = enabled; }
    bool IsEnabled() const override { return _enabled; }
    void Selection() override { ticks.push_back({frame, clock ? clock() : 0}); }
    // The first tick of `inFrame`, if any.
    const Tick* FirstOf(long inFrame) const {
        for (const Tick& tick : ticks) {
            if (tick.frame == inFrame) {
                return &tick;
            }
        }
        return nullptr;
    }

    std::function<std::uint64_t()> clock;
    long frame = 0;
    std::vector<Tick> ticks;

private:
    bool _enabled = false;
};

// The device file as mono samples (the mean of the two channels).
std::vector<float> ReadMono(const fs::path& raw) {
    std::ifstream in(raw, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t frames = bytes.size() / (2 * sizeof(float));
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        float stereo[2];
        std::memcpy(stereo, bytes.data() + i * sizeof(stereo), sizeof(stereo));
        samples[i] = 0.5f * (stereo[0] + stereo[1]);
    }
    return samples;
}

// The largest magnitude of any sample on either side.
float Peak(const fs::path& raw) {
    std::ifstream in(raw, std::ios::binary);
    float peak = 0.0f;
    for (float s = 0.0f; in.read(reinterpret_cast<char*>(&s), sizeof s);) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

// The clip at the output's rate (linear, as the mixer resamples).
std::vector<float> Resampled(const engine::WavSound& clip, int rate) {
    const double step = static_cast<double>(clip.sampleRate) / rate;
    std::vector<float> out;
    for (double at = 0.0; at + 1.0 < static_cast<double>(clip.Frames()); at += step) {
        const auto i = static_cast<std::size_t>(at);
        const float frac = static_cast<float>(at - static_cast<double>(i));
        out.push_back(clip.samples[i] + (clip.samples[i + 1] - clip.samples[i]) * frac);
    }
    return out;
}

// How well the output from `start` on matches the clip, from 0 (not at all) to 1 (the clip alone,
// at any loudness).
double Match(const std::vector<float>& output, std::size_t start, const std::vector<float>& clip) {
    double dot = 0.0, outEnergy = 0.0, clipEnergy = 0.0;
    for (std::size_t i = 0; i < clip.size() && start + i < output.size(); ++i) {
        dot += static_cast<double>(output[start + i]) * clip[i];
        outEnergy += static_cast<double>(output[start + i]) * output[start + i];
        clipEnergy += static_cast<double>(clip[i]) * clip[i];
    }
    return outEnergy > 0.0 && clipEnergy > 0.0 ? dot / std::sqrt(outEnergy * clipEnergy) : 0.0;
}

// The first lag within `window` frames after `from` at which the clip is heard, or -1. Heard: the
// output matches the clip better than half; elsewhere in a run it stays under a third, and other
// sounds over the hit (a tree falling with the last one) keep it above two thirds.
long HeardWithin(const std::vector<float>& output, std::uint64_t from, long window,
                 const std::vector<float>& clip) {
    for (long lag = 0; lag <= window; ++lag) {
        if (Match(output, static_cast<std::size_t>(from) + static_cast<std::size_t>(lag), clip) > 0.5) {
            return lag;
        }
    }
    return -1;
}

class HeardSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ti-heard-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
        raw = dir / "device.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    fs::path raw;
};

TEST_F(HeardSoundTest, TheMixedOutputIsHeardAndEachAxeHitWithinAFrameOfItsTick) {
    const char* content = std::getenv("TIMBER_TEST_CONTENT_DIR");
    engine::World world;
    engine::Platform& platform = world.Get<engine::Platform>();
    platform.SetIdentity(GameIdentity());
    platform.SetDataDirectory(dir / "data");
    platform.SetContentDirectory(content ? content : TIMBER_SOURCE_CONTENT_DIR);
    // Only the effects: the music would only cover them.
    platform.Preferences().SetInt("MusicVolume", 0);
    GameContext::SetSeedOverride(world, 5);
    autoplay::PrepareAdNetwork(world, engine::sdk::AdPolicy::Skip);
    autoplay::WatchMode watch(world);
    StartGame(world);

    // The output frame of the tick that went with each axe hit the game asked for.
    std::vector<std::uint64_t> axeTicks;
    int unticked = 0;
    std::uint64_t lastSerial = 0;
    TickRecorder recorder;
    engine::DesktopOptions options;
    options.width = 640;
    options.height = 360;
    options.frameLimit = RunFrames;
    // In step with the sound device, as for a player: game time and sound time run alike.
    options.paceRecording = true;
    options.beforeFrame = [&] {
        // A hit asked for in the frame before has its serial by now; its tick came in that frame.
        for (engine::AudioSource* source : world.Get<engine::AudioMixer>().Sources()) {
            if (source->IsPlaying() && source->Clip() && source->Clip()->Name() == GameSoundIds::AxeHit &&
                source->PlaySerial() > lastSerial) {
                lastSerial = source->PlaySerial();
                const TickRecorder::Tick* tick = recorder.FirstOf(recorder.frame);
                tick ? axeTicks.push_back(tick->outputFrame) : void(++unticked);
            }
        }
        ++recorder.frame;
        watch.BeforeFrame();
    };
    engine::DesktopApp app(world, options);
    // Where the device is playing at the tick: what the player hears at that moment.
    recorder.clock = [&app] {
        return app.AudioPlayingFrame();
    };
    std::string error;
    ASSERT_TRUE(app.Open(error)) << error;
    ASSERT_GT(app.AudioRate(), 0) << "the disk driver opened no device";
    world.Get<engine::Haptics>().SetDevice(&recorder);
    ASSERT_EQ(app.Run(), 0);
    world.Get<engine::Haptics>().SetDevice(nullptr);
    const std::uint64_t mixed = app.AudioFramesMixed();
    const int rate = app.AudioRate();
    world.Shutdown();

    const std::vector<float> output = ReadMono(raw);
    ASSERT_GE(output.size(), mixed - 4096) << "the device file holds what was mixed";
    double energy = 0.0;
    for (float s : output) {
        energy += static_cast<double>(s) * s;
    }
    EXPECT_GT(std::sqrt(energy / static_cast<double>(output.size())), 0.005) << "the output is silent";
    EXPECT_LT(Peak(raw), 1.0f) << "a sample of the recorded mix reached full scale";

    engine::WavSound axe;
    ASSERT_TRUE(engine::ReadSoundFile(
        fs::path(content ? content : TIMBER_SOURCE_CONTENT_DIR) / "sounds/axe_hit.ogg", axe, error))
        << error;
    // The attack alone: hits follow each other faster than a whole clip lasts.
    std::vector<float> clip = Resampled(axe, rate);
    clip.resize(
        std::min<std::size_t>(clip.size(), static_cast<std::size_t>(rate) * AttackMilliseconds / 1000));
    const long oneFrame = static_cast<long>(std::lround(FrameSeconds * static_cast<float>(rate)));
    EXPECT_EQ(unticked, 0) << "axe hits without a haptic tick in their frame";
    ASSERT_GE(axeTicks.size(), 2u) << "the bot chopped no tree in " << RunFrames << " frames";
    int heard = 0;
    for (std::size_t i = 0; i < axeTicks.size(); ++i) {
        if (axeTicks[i] + clip.size() > output.size()) {
            continue; // too late in the run to be heard whole
        }
        const long lag = HeardWithin(output, axeTicks[i], oneFrame, clip);
        EXPECT_GE(lag, 0) << "axe hit " << i << ", ticked at output frame " << axeTicks[i]
                          << ", not heard within a frame";
        heard += lag >= 0;
    }
    EXPECT_GE(heard, 1);
}

} // namespace
