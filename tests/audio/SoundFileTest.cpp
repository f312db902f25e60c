#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundClipLoader.h"
#include "engine/audio/SoundFile.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"

namespace fs = std::filesystem;
using engine::ReadSoundFile;
using engine::ReadSoundSeconds;
using engine::WavSound;

namespace {

using Bytes = std::vector<unsigned char>;

fs::path ContentDirectory() {
    const char* content = std::getenv("TIMBER_TEST_CONTENT_DIR");
    return content ? fs::path(content) : fs::path(TIMBER_SOURCE_CONTENT_DIR);
}

Bytes FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Four 16-bit mono samples at 22.05 kHz.
Bytes TinyWav() {
    Bytes out;
    auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.push_back(static_cast<unsigned char>(value >> (8 * i)));
        }
    };
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put(36 + 8, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(22050, 4);
    put(44100, 4);
    put(2, 2);
    put(16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put(8, 4);
    for (std::uint32_t s : {0u, 100u, 0xFF9Cu, 0u}) {
        put(s, 2);
    }
    return out;
}

class SoundFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("ti-sound-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path Write(const std::string& name, const Bytes& bytes) {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    fs::path folder;
};

// A file is read by what it holds, so a clip renamed from one kind to the other still plays.
TEST_F(SoundFileTest, ReadsOggVorbisAndWavByTheirContentWhateverTheirName) {
    const Bytes ogg = FileBytes(ContentDirectory() / "sounds/coin.ogg");
    ASSERT_FALSE(ogg.empty());
    struct {
        const char* name;
        Bytes bytes;
        int rate;
        std::size_t frames;
    } files[] = {{"coin.ogg", ogg, 48000, 0},
                 {"coin.wav", ogg, 48000, 0},
                 {"tiny.wav", TinyWav(), 22050, 4},
                 {"tiny.ogg", TinyWav(), 22050, 4}};
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const fs::path path = Write(file.name, file.bytes);
        WavSound sound;
        std::string error;
        ASSERT_TRUE(ReadSoundFile(path, sound, error)) << error;
        EXPECT_EQ(sound.sampleRate, file.rate);
        EXPECT_EQ(sound.channels, 1);
        if (file.frames) {
            EXPECT_EQ(sound.Frames(), file.frames);
        }
        float seconds = 0.0f;
        ASSERT_TRUE(ReadSoundSeconds(path, seconds, error)) << error;
        EXPECT_FLOAT_EQ(seconds, sound.Seconds()) << "the length without decoding is the decoded length";
    }
}

TEST_F(SoundFileTest, RefusesWhatDoesNotDecodeNamingTheFileAndWhy) {
    const Bytes ogg = FileBytes(ContentDirectory() / "sounds/coin.ogg");
    ASSERT_GT(ogg.size(), 200u);
    Bytes headerOnly(ogg.begin(), ogg.begin() + 58); // the first page: no codec setup after it
    Bytes garbled = ogg;
    std::fill(garbled.begin() + 40, garbled.begin() + 120, 0xA5);
    const struct {
        fs::path path;
        std::uintmax_t limit;
        std::string message;
    } refusals[] = {
        {folder / "missing.ogg", engine::MaxWavBytes, "missing.ogg: cannot be read"},
        {folder, engine::MaxWavBytes, ": cannot be read"},
        {Write("cut.ogg", headerOnly), engine::MaxWavBytes, "cut.ogg: not a readable Ogg Vorbis stream"},
        {Write("garbled.ogg", garbled), engine::MaxWavBytes, "garbled.ogg: not a readable Ogg Vorbis stream"},
        {Write("bad.wav", {'R', 'I', 'F', 'F'}), engine::MaxWavBytes, "bad.wav: not a WAV file"},
        {Write("big.ogg", ogg), 100,
         "big.ogg: the file is " + std::to_string(ogg.size()) + " bytes, more than the 100"},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.path.string());
        WavSound sound;
        sound.sampleRate = 7;
        std::string error;
        EXPECT_FALSE(ReadSoundFile(refusal.path, sound, error, refusal.limit));
        EXPECT_NE(error.find(refusal.message), std::string::npos) << error;
        EXPECT_EQ(sound.sampleRate, 7);
        float seconds = 0.0f;
        EXPECT_FALSE(ReadSoundSeconds(refusal.path, seconds, error, refusal.limit));
        EXPECT_NE(error.find(refusal.message), std::string::npos) << error;
    }
    WavSound sound;
    std::string error;
    EXPECT_FALSE(engine::DecodeOggVorbis(ogg, sound, error, 1000));
    EXPECT_NE(error.find("decodes to more than the 1000 samples"), std::string::npos) << error;
}

// A silent world only keeps time by a clip's length, and the game scene asks for every clip again
// at each load: the length is read once, a file that failed is tried again.
TEST_F(SoundFileTest, ASilentWorldReadsAClipsLengthOnceAndRetriesAFileThatFailed) {
    engine::World world;
    world.Get<engine::Platform>().SetContentDirectory(folder);
    Write("tiny.wav", TinyWav());
    const auto first = LoadSoundClip(world, "first", "tiny.wav", engine::AudioBus::Effects);
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->Length(), 4.0f / 22050.0f);

    // Now a longer sound under the same name: the world still knows the length it read.
    Write("tiny.wav", FileBytes(ContentDirectory() / "sounds/coin.ogg"));
    const auto again = LoadSoundClip(world, "again", "tiny.wav", engine::AudioBus::Music);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Name(), "again");
    EXPECT_EQ(again->Bus, engine::AudioBus::Music);
    EXPECT_FLOAT_EQ(again->Length(), first->Length());
    engine::World other;
    other.Get<engine::Platform>().SetContentDirectory(folder);
    const auto fresh = LoadSoundClip(other, "fresh", "tiny.wav", engine::AudioBus::Effects);
    ASSERT_NE(fresh, nullptr);
    EXPECT_GT(fresh->Length(), first->Length()) << "each world reads for itself";

    EXPECT_EQ(LoadSoundClip(world, "late", "late.wav", engine::AudioBus::Effects), nullptr);
    Write("late.wav", TinyWav());
    const auto late = LoadSoundClip(world, "late", "late.wav", engine::AudioBus::Effects);
    ASSERT_NE(late, nullptr);
    EXPECT_FLOAT_EQ(late->Length(), 4.0f / 22050.0f);
}

float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

// How far sample i leaves the line through the two before it, reading the clip as a circle: a
// click is a sample far off that line compared with how far the clip strays anywhere else.
float Bend(const std::vector<float>& samples, std::size_t i) {
    const std::size_t n = samples.size();
    return std::abs(samples[i % n] - 2 * samples[(i + n - 1) % n] + samples[(i + n - 2) % n]);
}

float MeanBend(const std::vector<float>& samples) {
    double sum = 0.0;
    for (std::size_t i = 2; i < samples.size(); ++i) {
        sum += Bend(samples, i);
    }
    return static_cast<float>(sum / static_cast<double>(samples.size() - 2));
}

// The power spectrum of one block, by a plain radix-2 transform; `block` is a power of two.
void AddPowerSpectrum(std::vector<std::complex<double>> x, std::vector<double>& power) {
    const std::size_t n = x.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(x[i], x[j]);
        }
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2.0 * M_PI / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k, w *= step) {
                const std::complex<double> a = x[i + k], b = x[i + k + len / 2] * w;
                x[i + k] = a + b;
                x[i + k + len / 2] = a - b;
            }
        }
    }
    for (std::size_t k = 0; k < n / 2; ++k) {
        power[k] += std::norm(x[k]);
    }
}

// The share of a sound's energy above `hz`, over blocks of 1024 samples with a Hann window.
double ShareAbove(const WavSound& sound, double hz) {
    constexpr std::size_t Block = 1024;
    std::vector<double> power(Block / 2, 0.0);
    for (std::size_t at = 0; at + Block <= sound.samples.size(); at += Block / 2) {
        std::vector<std::complex<double>> x(Block);
        for (std::size_t i = 0; i < Block; ++i) {
            const double window = 0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / Block);
            x[i] = sound.samples[at + i] * window;
        }
        AddPowerSpectrum(std::move(x), power);
    }
    double total = 0.0, above = 0.0;
    for (std::size_t k = 1; k < power.size(); ++k) {
        total += power[k];
        if (static_cast<double>(k) * sound.sampleRate / Block > hz) {
            above += power[k];
        }
    }
    return total > 0 ? above / total : 0.0;
}

const char* const Effects[] = {"axe_hit",          "tree_emptied",    "wood_pickup",    "coin",
                               "installment_paid", "building_opened", "upgrade_bought", "offer_shown",
                               "button_click",     "panel_open",      "panel_close",    "level_up"};
const char* const Loops[] = {"ambient_sea_loop", "music_loop"};

WavSound Shipped(const std::string& name) {
    WavSound sound;
    std::string error;
    EXPECT_TRUE(ReadSoundFile(ContentDirectory() / "sounds" / (name + ".ogg"), sound, error)) << error;
    return sound;
}

// What the sound generator must keep true of every clip it ships: it reads, it is heard, it does
// not clip, an effect starts and ends at silence (no click), and a loop's end runs into its start
// as smoothly as it runs on anywhere else.
TEST(ShippedSoundsTest, EveryClipReadsIsHeardAndNeverClicksOrClips) {
    for (const std::string name : Effects) {
        SCOPED_TRACE(name);
        const WavSound sound = Shipped(name);
        ASSERT_FALSE(sound.samples.empty());
        EXPECT_EQ(sound.channels, 1);
        EXPECT_EQ(sound.sampleRate, 48000);
        EXPECT_GT(Peak(sound.samples), 0.3f);
        EXPECT_LT(Peak(sound.samples), 0.9f);
        EXPECT_LT(std::abs(sound.samples.front()), 0.01f);
        EXPECT_LT(std::abs(sound.samples.back()), 0.01f);
        EXPECT_LT(sound.Seconds(), 3.0f);
    }
    for (const std::string name : Loops) {
        SCOPED_TRACE(name);
        const WavSound sound = Shipped(name);
        ASSERT_GT(sound.samples.size(), 2u);
        EXPECT_EQ(sound.sampleRate, 48000);
        EXPECT_GT(Peak(sound.samples), 0.05f);
        EXPECT_LT(Peak(sound.samples), 0.5f) << "a loop plays under the effects";
        EXPECT_GE(sound.Seconds(), 20.0f);
        EXPECT_LE(sound.Seconds(), 40.0f);
        const float seam = std::max(Bend(sound.samples, 0), Bend(sound.samples, 1));
        EXPECT_LT(seam, 4 * MeanBend(sound.samples));
    }
}

// A real hit, coin or pickup has its snap, ring or tick high up: a clip made without anything above
// 11 kHz sounds dull next to one. A few thousandths of the energy up there (about -25 dB) is plainly
// heard on a short transient; a clip made at 22.05 kHz has none.
TEST(ShippedSoundsTest, HitsCoinsAndPickupsCarryTheirBrightness) {
    for (const char* name : {"axe_hit", "coin", "wood_pickup", "installment_paid", "tree_emptied"}) {
        SCOPED_TRACE(name);
        EXPECT_GT(ShareAbove(Shipped(name), 11000.0), 0.003);
    }
}

// Everything the game can ask for at one moment (every effect at once at full volume, over both
// loops) comes out of the mixer below full scale, however it piles up.
TEST(ShippedSoundsTest, EveryClipAtOnceStaysBelowFullScaleInTheMix) {
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    engine::VoiceSet set;
    std::uint64_t serial = 0;
    auto add = [&](const std::string& name, bool loop) {
        WavSound sound = Shipped(name);
        clips.push_back(std::make_shared<engine::AudioClip>(name, sound.sampleRate, sound.channels,
                                                            std::move(sound.samples)));
        set.Add({++serial, &clips.back(), clips.back().get(), 1.0f, 0.0f, loop});
    };
    clips.reserve(std::size(Effects) + std::size(Loops));
    for (const char* name : Effects) {
        add(name, false);
    }
    for (const char* name : Loops) {
        add(name, true);
    }
    engine::VoiceMixer mixer(48000);
    mixer.Submit(set);
    std::vector<float> out(2 * 48000 * 3);
    mixer.Mix(out.data(), 48000 * 3);
    const float peak = Peak(out);
    EXPECT_LE(peak, engine::VoiceMixer::Ceiling);
    EXPECT_LT(peak, 32767.0f / 32768.0f) << "a 16-bit device would clip";
    EXPECT_GT(peak, 0.8f) << "the limiter holds the peaks, it does not silence them";
}

} // namespace
