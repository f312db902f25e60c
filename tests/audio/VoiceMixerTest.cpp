/*
 * Plays small mono clips through a VoiceMixer with no audio device and compares the mixed frames
 * with values worked out by hand. A test wraps its clips in a VoiceSet, hands that to Submit and
 * then pulls stereo frames with Mix. Voices, gains and play positions live in the mixer between
 * calls, so the order of Submit and Mix is part of what is tested. A voice is known by its serial:
 * submitting the same serial again carries it on, and leaving it out ends it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/VoiceMixer.h"

namespace {

using engine::AudioClip;
using engine::VoiceMixer;
using engine::VoiceRequest;
using engine::VoiceSet;

constexpr int OutputRate = 48000;

// Clips default to the mixer's own rate, so sample i lands on output frame i and the expected
// values need no interpolation.
std::shared_ptr<AudioClip> Clip(std::vector<float> samples, int rate = OutputRate) {
    return std::make_shared<AudioClip>("clip", rate, 1, std::move(samples));
}

// The request stores the address of the caller's shared_ptr, not a copy of it. That variable must
// therefore still exist when the set is submitted, so pass a named clip and not a temporary.
VoiceSet One(std::uint64_t serial, const std::shared_ptr<AudioClip>& clip, float gain = 1.0f,
             float pan = 0.0f, bool loop = false) {
    VoiceSet set;
    set.Add({serial, &clip, clip.get(), gain, pan, loop});
    return set;
}

// Mixes `frames` stereo frames; left and right apart.
struct Output {
    std::vector<float> left;
    std::vector<float> right;
};
Output Mix(VoiceMixer& mixer, int frames) {
    // Filled with 99 so that a frame the mixer leaves unwritten shows up as a wrong value instead
    // of passing for silence.
    std::vector<float> interleaved(2 * static_cast<std::size_t>(frames), 99.0f);
    mixer.Mix(interleaved.data(), frames);
    Output out;
    for (std::size_t i = 0; i < interleaved.size(); i += 2) {
        out.left.push_back(interleaved[i]);
        out.right.push_back(interleaved[i + 1]);
    }
    return out;
}

TEST(VoiceMixerTest, ANewSoundStartsWithTheNextBufferResampledToTheOutputRate) {
    // A ramp at half the output rate: every second output frame lies between two of its samples.
    std::vector<float> ramp;
    for (int i = 0; i < 100; ++i) {
        ramp.push_back(0.001f * static_cast<float>(i));
    }
    // At 24000 Hz output frame i reads the clip at position i / 2. Frame 197 falls at 98.5,
    // halfway between 0.098 and 0.099, and the 100 samples last 200 frames.
    const auto clip = Clip(ramp, OutputRate / 2);
    VoiceMixer mixer(OutputRate);
    EXPECT_EQ(Mix(mixer, 64).left, std::vector<float>(64, 0.0f)) << "silence before anything is asked for";
    mixer.Submit(One(1, clip));
    const Output out = Mix(mixer, 256);
    // Silent frames count too: the 64 mixed before the Submit are in the total.
    EXPECT_EQ(mixer.FramesMixed(), 64u + 256u);
    EXPECT_FLOAT_EQ(out.left[0], 0.0f);
    EXPECT_FLOAT_EQ(out.left[1], 0.0005f);
    EXPECT_FLOAT_EQ(out.left[2], 0.001f);
    EXPECT_FLOAT_EQ(out.left[197], 0.0985f);
    EXPECT_EQ(out.left, out.right) << "a centred mono clip sounds alike on both sides";
    // The last sample holds for the frame after it; then the clip is over.
    EXPECT_FLOAT_EQ(out.left[199], 0.099f);
    EXPECT_FLOAT_EQ(out.left[200], 0.0f);
    EXPECT_FLOAT_EQ(out.left[255], 0.0f);
}

TEST(VoiceMixerTest, GainAndPanShareTheSoundBetweenTheSides) {
    struct Case {
        float gain;
        float pan;
        float left;
        float right;
    };
    // Pan only turns down the far side, by 1 - |pan|, and leaves the near side at full gain. With
    // pan 0.5 the left is 0.5 * (1 - 0.5) = 0.25 and the right stays 0.5.
    for (const Case c :
         {Case{1.0f, 0.0f, 0.5f, 0.5f}, Case{0.5f, 0.0f, 0.25f, 0.25f}, Case{1.0f, -1.0f, 0.5f, 0.0f},
          Case{1.0f, 1.0f, 0.0f, 0.5f}, Case{1.0f, 0.5f, 0.25f, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << "gain " << c.gain << " pan " << c.pan);
        const auto clip = Clip(std::vector<float>(64, 0.5f));
        VoiceMixer mixer(OutputRate);
        mixer.Submit(One(1, clip, c.gain, c.pan));
        const Output out = Mix(mixer, 32);
        EXPECT_FLOAT_EQ(out.left[10], c.left);
        EXPECT_FLOAT_EQ(out.right[10], c.right);
    }
}

TEST(VoiceMixerTest, AFinishedSoundStaysSilentWhileStillAskedForAndALoopRunsOn) {
    const auto shot = Clip({0.1f, 0.2f, 0.3f, 0.4f});
    const auto loop = Clip({0.1f, 0.2f, 0.3f, 0.4f});
    VoiceMixer mixer(OutputRate);
    VoiceSet both = One(1, shot);
    both.Add({2, &loop, loop.get(), 1.0f, 0.0f, true});
    mixer.Submit(both);
    const Output first = Mix(mixer, 10);
    // Both clips are at their fourth sample here, 0.4 + 0.4. From frame 4 on only the loop is
    // heard, at sample frame % 4, so frame 9 gives sample 1.
    EXPECT_FLOAT_EQ(first.left[3], 0.8f);
    EXPECT_FLOAT_EQ(first.left[4], 0.1f) << "the one-shot is over, the loop starts again";
    EXPECT_FLOAT_EQ(first.left[9], 0.2f);
    // The game still lists the one-shot (its game time has not run out): it must not start over.
    mixer.Submit(both);
    const Output second = Mix(mixer, 4);
    // Ten frames are already played, so the loop goes on at sample 10 % 4 = 2, which is 0.3.
    EXPECT_FLOAT_EQ(second.left[0], 0.3f);
    EXPECT_FLOAT_EQ(second.left[1], 0.4f);
    EXPECT_FLOAT_EQ(second.left[2], 0.1f);
}

TEST(VoiceMixerTest, ASoundNoLongerAskedForFadesOutAndAChangedGainGlides) {
    const auto hum = Clip(std::vector<float>(4800, 0.5f));
    VoiceMixer mixer(OutputRate);
    mixer.Submit(One(7, hum, 1.0f, 0.0f, true));
    Mix(mixer, 100);
    mixer.Submit(One(7, hum, 0.5f, 0.0f, true));
    const Output glide = Mix(mixer, 100);
    EXPECT_GT(glide.left[0], 0.49f);
    // The new gain is reached by the last frame of the buffer after the Submit: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(glide.left[99], 0.25f, 1e-6f);
    for (std::size_t i = 1; i < 100; ++i) {
        ASSERT_LE(glide.left[i], glide.left[i - 1]) << "no jump down at frame " << i;
    }
    mixer.Submit(VoiceSet{});
    const Output fade = Mix(mixer, 100);
    EXPECT_GT(fade.left[0], 0.24f);
    EXPECT_NEAR(fade.left[99], 0.0f, 1e-6f);
    // The faded voice is dropped by the Mix that silenced it, with no further Submit.
    EXPECT_EQ(mixer.ActiveVoices(), 0u);
    EXPECT_EQ(Mix(mixer, 10).left, std::vector<float>(10, 0.0f));
}

TEST(VoiceMixerTest, KeepsAClipAliveUntilNoVoiceReadsIt) {
    auto owner = Clip(std::vector<float>(4800, 0.5f));
    const std::weak_ptr<AudioClip> watched = owner;
    VoiceMixer mixer(OutputRate);
    mixer.Submit(One(1, owner, 1.0f, 0.0f, true));
    // The scene that owned the clip goes, while the device still plays it.
    owner.reset();
    EXPECT_FALSE(watched.expired());
    EXPECT_FLOAT_EQ(Mix(mixer, 8).left[4], 0.5f);
    mixer.Submit(VoiceSet{});
    Mix(mixer, 8); // fades out and lets go of the voice
    // Mix has ended the voice but the clip is still held. The next Submit gives up the last
    // reference, so the clip is destroyed in the caller of Submit and never inside Mix.
    EXPECT_FALSE(watched.expired());
    mixer.Submit(VoiceSet{});
    EXPECT_TRUE(watched.expired());
}

// Sounds that pile up past full scale are held at the master bus's ceiling, not clipped; what
// plays on under them dips with them and comes back smoothly.
TEST(VoiceMixerTest, TheMasterLimiterHoldsAPileOfLoudSoundsBelowFullScaleAndGivesTheLevelBack) {
    const auto loud = Clip(std::vector<float>(64, 0.9f));
    const auto bed = Clip(std::vector<float>(480, 0.2f));
    VoiceMixer mixer(OutputRate);
    VoiceSet set;
    // Three serials share one clip and sound as three voices. With the bed they add up to 3 * 0.9
    // + 0.2 = 2.9 for the first 64 frames.
    for (std::uint64_t serial = 1; serial <= 3; ++serial) {
        set.Add({serial, &loud, loud.get(), 1.0f, 0.0f, false});
    }
    set.Add({4, &bed, bed.get(), 1.0f, 0.0f, true});
    mixer.Submit(set);
    const Output out = Mix(mixer, OutputRate);
    float peak = 0.0f;
    for (float s : out.left) {
        peak = std::max(peak, std::abs(s));
    }
    EXPECT_LE(peak, VoiceMixer::Ceiling);
    EXPECT_LT(VoiceMixer::Ceiling, 1.0f);
    EXPECT_NEAR(out.left[5], VoiceMixer::Ceiling, 1e-6f) << "held at the ceiling, not turned down further";
    EXPECT_LT(out.left[100], 0.1f) << "the bed dips with the burst";
    // Starts at 65 because the drop from frame 63 to 64 is the burst ending. After that only the
    // constant bed plays, so any change in level is the limiter letting go.
    for (std::size_t i = 65; i < out.left.size(); ++i) {
        ASSERT_GE(out.left[i], out.left[i - 1]) << "the level comes back without a jump down at frame " << i;
    }
    EXPECT_NEAR(out.left.back(), 0.2f, 1e-3f) << "and is back within a second";
}

} // namespace
