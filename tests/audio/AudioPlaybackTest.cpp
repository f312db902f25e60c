/*
 * Checks AudioSource and AudioMixer without sound hardware: playing moves only when the world is
 * stepped, a tenth of a second per frame. A source has one main clip, started with Play, and a
 * list of one-shots that sound over it; IsPlaying covers both. Active sources are listed in the
 * world's AudioMixer, whose Collect turns what is playing into voices with a clip, a gain and a
 * serial number.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

class AudioPlayback : public ::testing::Test {
protected:
    AudioSource& MakeSource() { return world.CreateObject("speaker").AddComponent<AudioSource>(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Step(0.1f);
        }
    }

    engine::World world;
    // The length is no multiple of the 0.1 s frame, so the clip ends clearly inside the fifth
    // frame and rounding cannot shift the end to another one.
    std::shared_ptr<AudioClip> clip = std::make_shared<AudioClip>("chop", 0.45f);
};

TEST_F(AudioPlayback, AClipPlaysForItsLengthInGameTime) {
    AudioSource& source = MakeSource();
    source.SetClip(clip);
    source.Play();
    Frames(2);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.2f, 1e-4f);
    // Five frames make 0.5 s, past the 0.45 s of the clip. The source stops by itself and its time
    // goes back to zero.
    Frames(3);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
}

TEST_F(AudioPlayback, ChangingTheClipStopsTheOldOne) {
    AudioSource& source = MakeSource();
    source.SetClip(clip);
    source.Play();
    // Setting the clip that is already set must not interrupt it; only a different one, here null,
    // stops the sound.
    source.SetClip(clip);
    EXPECT_TRUE(source.IsPlaying()) << "the same clip plays on";
    source.SetClip(nullptr);
    EXPECT_FALSE(source.IsPlaying());
    Frames(1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioPlayback, ALoopingClipWrapsUntilStopped) {
    AudioSource& source = MakeSource();
    source.SetClip(clip);
    source.Loop = true;
    source.Play();
    Frames(10);
    EXPECT_TRUE(source.IsPlaying());
    // After 1.0 s the clip has wrapped twice, which leaves 1.0 - 0.9 = 0.1 s. The part of a frame
    // that runs over the end is carried into the next round; a wrap that restarted at zero would
    // drift from this value.
    EXPECT_NEAR(source.Time(), 1.0f - 2 * 0.45f, 1e-4f);
    source.Stop();
    Frames(1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioPlayback, OneShotsPlayOverTheClipAndEndOnTheirOwn) {
    AudioSource& source = MakeSource();
    // No main clip is set, so the one-shots alone make the source count as playing.
    source.PlayOneShot(clip, 0.5f);
    source.PlayOneShot(std::make_shared<AudioClip>("long", 2.0f));
    EXPECT_TRUE(source.IsPlaying());
    // 0.5 s ends the 0.45 s shot and leaves the 2 s one, so finished shots leave the list one by
    // one.
    Frames(5);
    ASSERT_EQ(source.OneShots().size(), 1u);
    EXPECT_EQ(source.OneShots()[0].clip->Name(), "long");
    // Stop also ends the one-shots, not only the main clip.
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioPlayback, AnInactiveSourceFallsSilentAndLeavesTheMixer) {
    AudioSource& source = MakeSource();
    source.SetClip(clip);
    source.Play();
    ASSERT_EQ(world.Get<engine::AudioMixer>().Sources().size(), 1u);
    source.GetGameObject().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(world.Get<engine::AudioMixer>().Sources().empty());
    // Active again, the source is listed in the mixer once more, and only once.
    source.GetGameObject().SetActive(true);
    EXPECT_EQ(world.Get<engine::AudioMixer>().Sources().size(), 1u);
}

TEST_F(AudioPlayback, NothingPlaysWithoutAClipAndPlayOnAwakeStartsAtOnce) {
    AudioSource& silent = MakeSource();
    silent.Play();
    EXPECT_FALSE(silent.IsPlaying());

    // PlayOnAwake has to be set before the source awakes, so it is set on an asset and the
    // instantiated copy is the one that starts.
    engine::GameObject& templateObject = world.CreateAsset("jingle");
    AudioSource& authored = templateObject.AddComponent<AudioSource>();
    authored.SetClip(clip);
    authored.PlayOnAwake = true;
    AudioSource* copy = world.Instantiate(templateObject).GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsPlaying());
}

TEST_F(AudioPlayback, CollectNamesEachPlayingOnceAndHearsItAtTheMasterBusAndSourceVolumes) {
    engine::AudioMixer& mixer = world.Get<engine::AudioMixer>();
    mixer.Volume = 0.5f;
    mixer.EffectsVolume = 0.8f;
    mixer.MusicVolume = 0.25f;
    // 100 samples at a rate of 100 last one second. The clip goes to the music bus; the knock
    // keeps its default bus, which the gain expected below shows to be the effects bus.
    auto song = std::make_shared<AudioClip>("song", 100, 1, std::vector<float>(100, 0.1f));
    song->Bus = engine::AudioBus::Music;
    auto knock = std::make_shared<AudioClip>("knock", 100, 1, std::vector<float>(10, 0.1f));
    AudioSource& radio = MakeSource();
    radio.SetClip(song);
    radio.SetVolume(0.5f);
    radio.Play();
    radio.PlayOneShot(knock, 0.5f);
    // Without samples there is nothing to mix; a silent clip only keeps time.
    AudioSource& silent = MakeSource();
    silent.SetClip(clip);
    silent.Play();

    engine::VoiceSet voices;
    mixer.Collect(voices);
    ASSERT_EQ(voices.count, 2u);
    EXPECT_EQ(voices.voices[0].clip, song.get());
    // Master, music bus and source volume multiply: 0.5 * 0.25 * 0.5 = 0.0625.
    EXPECT_FLOAT_EQ(voices.voices[0].gain, 0.5f * 0.25f * 0.5f);
    EXPECT_EQ(voices.voices[1].clip, knock.get());
    // A one-shot has its own volume on top of that of its source: 0.5 * 0.8 * 0.5 * 0.5 = 0.1.
    EXPECT_FLOAT_EQ(voices.voices[1].gain, 0.5f * 0.8f * 0.5f * 0.5f);
    const std::uint64_t songSerial = voices.voices[0].serial;
    EXPECT_NE(songSerial, 0u);
    EXPECT_NE(voices.voices[1].serial, songSerial);

    mixer.Collect(voices);
    EXPECT_EQ(voices.voices[0].serial, songSerial) << "the same playing keeps its name";
    // Play on a source that is already playing starts the clip anew. The higher serial is what
    // tells this start from the one before, since the clip is the same.
    radio.Play();
    mixer.Collect(voices);
    EXPECT_GT(voices.voices[0].serial, songSerial) << "playing again is a new sound";
    radio.GetGameObject().SetActive(false);
    // The same set is filled again each time, so Collect must drop the old voices and not add to
    // them.
    mixer.Collect(voices);
    EXPECT_EQ(voices.count, 0u);
}

TEST(AudioClip, SampleDataGivesTheLength) {
    AudioClip clip("tone", 100, 2, std::vector<float>(300, 0.0f));
    // 300 samples in 2 channels are 150 frames, and at 100 frames a second that is 1.5 s.
    EXPECT_FLOAT_EQ(clip.Length(), 1.5f);
    EXPECT_TRUE(clip.HasSamples());
    // A rate or channel count of zero gives length zero instead of a division by zero.
    EXPECT_FLOAT_EQ(AudioClip("bad", 0, 0, {0.1f, 0.2f}).Length(), 0.0f);
}

} // namespace
