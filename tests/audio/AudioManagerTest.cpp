/*
 * Plays clips through an AudioManager and watches its pool of AudioSource children. Play takes the
 * source at the front of the idle list; the source goes to the back again when its clip has run
 * out in game time or when StopPlaying names the clip. The fixture moves time in steps of a tenth
 * of a second, so each test decides exactly how far a sound has got. The last test covers the clip
 * lookup in AudioFactory alone.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "engine/scene/World.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

// The time checks below rest on these lengths: "chop" lasts 1 second and "music" lasts 5.
std::shared_ptr<AudioFactory> Factory() {
    return std::make_shared<AudioFactory>(std::vector<std::shared_ptr<AudioClip>>{
        std::make_shared<AudioClip>("chop", 1.0f), std::make_shared<AudioClip>("music", 5.0f)});
}

class AudioManagerTest : public ::testing::Test {
protected:
    AudioManager& Make(int poolSize = AudioManager::DefaultPoolSize) {
        engine::GameObject& object = world.CreateObject("Sound");
        object.SetTag("AudioManager");
        return object.AddComponent<AudioManager>(Factory(), poolSize);
    }
    // The added half rounds to the nearest step. Without it, a product such as 0.9f * 10 that
    // landed just under 9 would be cut to 8 steps.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5f); ++i) {
            world.Step(0.1f);
        }
    }
    // A source may be in the idle list once or not at all. Listed twice, it could be handed to two
    // sounds at the same time.
    static long Occurrences(const AudioManager& manager, const AudioSource* source) {
        return std::count(manager.IdleSources().begin(), manager.IdleSources().end(), source);
    }

    engine::World world;
};

TEST_F(AudioManagerTest, CreatesItsPoolAsChildrenThatDoNotPlayOnTheirOwn) {
    AudioManager& manager = Make();
    ASSERT_EQ(manager.IdleSources().size(), 10u);
    EXPECT_EQ(manager.GetGameObject().Children().size(), 10u);
    for (const auto& child : manager.GetGameObject().Children()) {
        EXPECT_EQ(child->Name(), "AudioSource");
        AudioSource* source = child->GetComponent<AudioSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_FALSE(source->PlayOnAwake);
        EXPECT_FALSE(source->IsPlaying());
    }
}

TEST_F(AudioManagerTest, ElevenOverlappingSoundsGrowThePoolByOneAndAllComeBack) {
    AudioManager& manager = Make();
    // The pool starts with ten sources, so the eleventh call finds none idle and has to add a
    // child.
    for (int i = 0; i < 11; ++i) {
        manager.Play("chop");
    }
    EXPECT_TRUE(manager.IdleSources().empty());
    EXPECT_EQ(manager.BusySourceCount(), 11u);
    EXPECT_EQ(manager.GetGameObject().Children().size(), 11u);
    // The clips last 1 second. At 0.9 s all are still busy, at 1.1 s all have ended; neither check
    // sits on the exact end, where summed float steps could fall on either side.
    Seconds(0.9f);
    EXPECT_EQ(manager.BusySourceCount(), 11u);
    Seconds(0.2f);
    EXPECT_EQ(manager.BusySourceCount(), 0u);
    EXPECT_EQ(manager.IdleSources().size(), 11u);
    manager.Play("chop");
    EXPECT_EQ(manager.GetGameObject().Children().size(), 11u) << "an idle source is reused";
}

TEST_F(AudioManagerTest, TakesFromTheFrontAndReturnsToTheBack) {
    AudioManager& manager = Make(3);
    // Both pointers are taken before Play, because the call changes the list.
    AudioSource* first = manager.IdleSources()[0];
    AudioSource* second = manager.IdleSources()[1];
    manager.Play("chop", 0.5f);
    EXPECT_EQ(manager.IdleSources().front(), second);
    EXPECT_EQ(first->Clip()->Name(), "chop");
    EXPECT_FLOAT_EQ(first->Volume(), 0.5f);
    EXPECT_FALSE(first->Loop);
    EXPECT_EQ(first->VelocityUpdateMode, engine::AudioVelocityUpdateMode::Fixed);
    EXPECT_TRUE(first->IsPlaying());
    // The other two sources stayed idle, so the returning one must now stand behind them.
    Seconds(1.1f);
    EXPECT_EQ(manager.IdleSources().back(), first);
}

TEST_F(AudioManagerTest, ALoopedSoundKeepsItsSourceUntilStoppedByName) {
    AudioManager& manager = Make(2);
    manager.Play("music", {5, 0, 5}, 1.0f, true);
    // Read after Play, so this is the source the music did not take. The test for an empty list
    // comes first because front() on an empty vector is undefined.
    AudioSource* idle = manager.IdleSources().empty() ? nullptr : manager.IdleSources().front();
    // Twelve seconds are more than two full rounds of the 5 second clip, so a source freed at the
    // end of a round would show up here.
    Seconds(12.0f);
    EXPECT_EQ(manager.BusySourceCount(), 1u);
    // Stopping a clip that is not playing, or a name no clip has, must leave the music alone.
    manager.StopPlaying("chop");
    manager.StopPlaying("nothing");
    EXPECT_EQ(manager.BusySourceCount(), 1u);
    manager.StopPlaying("music");
    EXPECT_EQ(manager.BusySourceCount(), 0u);
    ASSERT_EQ(manager.IdleSources().size(), 2u);
    EXPECT_FALSE(manager.IdleSources().back()->IsPlaying());
    EXPECT_EQ(manager.IdleSources().front(), idle) << "the stopped source went to the back";
}

TEST_F(AudioManagerTest, AnUnknownClipTakesNoSource) {
    AudioManager& manager = Make(1);
    manager.Play("whisper");
    EXPECT_EQ(manager.BusySourceCount(), 0u);
    EXPECT_EQ(manager.IdleSources().size(), 1u);
}

TEST_F(AudioManagerTest, AStoppedOneShotIsNotReturnedASecondTimeWhenItsClipWouldHaveEnded) {
    AudioManager& manager = Make(1);
    AudioSource* only = manager.IdleSources().front();
    manager.Play("chop");
    Seconds(0.3f);
    manager.StopPlaying("chop");
    // 0.3 s and this second make 1.3 s, past the point where the stopped 1 second clip would have
    // ended. A return still pending from it would put the source into the list a second time.
    Seconds(1.0f);
    EXPECT_EQ(Occurrences(manager, only), 1) << "in the pool once";
    EXPECT_EQ(manager.IdleSources().size(), 1u);

    // Stopped early and taken again: the first sound's end must not free the second.
    manager.Play("chop");
    Seconds(0.3f);
    manager.StopPlaying("chop");
    // With a pool of one, the music gets the very source that "chop" has just given back.
    manager.Play("music", 1.0f, true);
    // The end of the stopped "chop" would have fallen within this second. The source must stay
    // busy with the music all the same.
    Seconds(1.0f);
    EXPECT_EQ(manager.BusySourceCount(), 1u);
    EXPECT_EQ(Occurrences(manager, only), 0);
    EXPECT_TRUE(only->IsPlaying());
}

TEST(AudioFactory, FindsClipsByNameAndRemembersOnlyHits) {
    AudioFactory factory;
    auto first = std::make_shared<AudioClip>("hit", 0.2f);
    factory.AddClip(first);
    factory.AddClip(std::make_shared<AudioClip>("hit", 0.9f));
    EXPECT_EQ(factory.GetClip("hit"), first) << "the first of a name";
    // Asked for before the clip exists. If this null were remembered, the lookup after AddClip
    // below would still find nothing.
    EXPECT_EQ(factory.GetClip("coin"), nullptr);
    auto coin = std::make_shared<AudioClip>("coin", 0.1f);
    factory.AddClip(coin);
    EXPECT_EQ(factory.GetClip("coin"), coin) << "a miss was not cached";
}

} // namespace
