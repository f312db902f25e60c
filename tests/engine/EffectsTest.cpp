/*
 * Checks the pools behind particles and floating texts, and the Effects object that ties them to a
 * world. The pool tests add entries, advance time by hand and read the result from Live(), with
 * ages and lives chosen so that it is clear which entries must remain. The last test goes through
 * a World instead, where Step advances the pools and the drawn flag decides whether callers get an
 * Effects to emit into.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "engine/fx/Effects.h"
#include "engine/scene/World.h"

namespace {

using engine::Effects;
using engine::FloatingTextPool;
using engine::ParticleBurst;
using engine::ParticlePool;

// Sets each minimum equal to its maximum and turns gravity and spread off, so that no random
// choice affects a particle's path or life and the tests can expect exact numbers.
ParticleBurst Burst(int count, float life) {
    ParticleBurst burst;
    burst.count = count;
    burst.minLife = burst.maxLife = life;
    burst.gravity = 0.0f;
    burst.minSpeed = burst.maxSpeed = 1.0f;
    burst.spread = 0.0f;
    return burst;
}

TEST(ParticlePoolTest, ParticlesMoveFadeAndLeaveWhenTheirLifeIsOver) {
    ParticlePool pool;
    ParticleBurst burst = Burst(4, 1.0f);
    burst.startSize = 1.0f;
    burst.endSize = 0.0f;
    burst.startColor = {1, 1, 1, 1};
    burst.endColor = {1, 1, 1, 0};
    pool.Emit(burst, {2, 0, 0});
    ASSERT_EQ(pool.Live().size(), 4u);
    // Half of the one-second life has passed, so size and alpha are halfway from 1 to 0, and a
    // speed of 1 has covered 0.5 units.
    pool.Advance(0.5f);
    for (const engine::Particle& p : pool.Live()) {
        EXPECT_NEAR(p.position.y, 0.5f, 1e-5f) << "straight up at one unit a second";
        EXPECT_NEAR(p.Size(), 0.5f, 1e-5f);
        EXPECT_NEAR(p.Tint().a, 0.5f, 1e-5f);
    }
    // The age is now 0.5 + 0.6 = 1.1, past the life of 1.
    pool.Advance(0.6f);
    EXPECT_TRUE(pool.Live().empty());
}

TEST(ParticlePoolTest, AFullPoolMakesRoomByDroppingTheOldestParticles) {
    ParticlePool pool;
    pool.Emit(Burst(static_cast<int>(ParticlePool::Capacity), 1.0f), {});
    // Brings the old particles close to their end without losing any, so the pool is still full
    // when the next burst comes.
    pool.Advance(0.9f);
    pool.Emit(Burst(10, 1.0f), {0, 5, 0});
    ASSERT_EQ(pool.Live().size(), ParticlePool::Capacity);
    int fresh = 0;
    for (const engine::Particle& p : pool.Live()) {
        // Nothing has advanced since the second burst, so an age of exactly zero marks its
        // particles.
        fresh += p.age == 0.0f ? 1 : 0;
    }
    EXPECT_EQ(fresh, 10);
    // The old particles reach 0.9 + 0.2 = 1.1 and leave, while the fresh ones are only 0.2 old.
    pool.Advance(0.2f);
    EXPECT_EQ(pool.Live().size(), 10u) << "only the fresh ones outlive the old burst";
}

TEST(FloatingTextPoolTest, AQuickRunOfTheSameKeyGrowsOneTextOthersRiseApart) {
    FloatingTextPool pool;
    pool.Show(1, "+1", {0, 2, 0}, {}, "wood.png", 0.3f);
    pool.Advance(0.2f);
    const float risen = pool.Live()[0].position.y;
    // The text with this key is 0.2 old, within the 0.3 passed here, so it is reused: the wording
    // changes and the age restarts, but the new position is ignored.
    pool.Show(1, "+2", {5, 2, 0}, {}, "wood.png", 0.3f);
    ASSERT_EQ(pool.Live().size(), 1u);
    EXPECT_EQ(std::string_view(pool.Live()[0].text), "+2");
    EXPECT_FLOAT_EQ(pool.Live()[0].position.y, risen) << "keeps rising from where it was";
    EXPECT_EQ(pool.Live()[0].age, 0.0f);

    pool.Show(2, "+5", {0, 2, 0}, {}, "coin.png", 0.3f);
    // Takes the text of key 1 to an age of 0.5, beyond the 0.3, so the next Show adds a third
    // text.
    pool.Advance(0.5f);
    pool.Show(1, "+1", {0, 2, 0}, {}, "wood.png", 0.3f);
    EXPECT_EQ(pool.Live().size(), 3u) << "another key, and a text too old to merge with";
    pool.Advance(FloatingTextPool::Life);
    EXPECT_TRUE(pool.Live().empty());
}

TEST(FloatingTextPoolTest, ALongTextIsCutAndAFullPoolReusesTheOldest) {
    FloatingTextPool pool;
    pool.Show(0, std::string_view("+1234567890123456789012345678"), {}, {}, nullptr);
    EXPECT_EQ(std::string_view(pool.Live()[0].text).size(), engine::FloatingText::MaxLength);
    // Starts at 1 because the long text already fills one place. The small advances make that text
    // the oldest, and together they must stay below Life or texts would expire before the pool is
    // full. Sharing key 0 does not merge them, as no merge time is passed.
    for (std::size_t i = 1; i < FloatingTextPool::Capacity; ++i) {
        pool.Advance(0.01f);
        pool.Show(0, "+1", {}, {}, nullptr);
    }
    pool.Show(0, "new", {}, {}, nullptr);
    ASSERT_EQ(pool.Live().size(), FloatingTextPool::Capacity);
    EXPECT_EQ(std::string_view(pool.Live()[0].text), "new") << "the first, oldest text gave way";
}

TEST(EffectsTest, OnlyAWorldThatDrawsThemHasEffectsToEmitInto) {
    engine::World world;
    EXPECT_EQ(Effects::IfDrawn(world), nullptr);
    Effects& effects = Effects::Of(world);
    EXPECT_EQ(&Effects::Of(world), &effects);
    EXPECT_EQ(Effects::IfDrawn(world), nullptr) << "made, but not drawn";
    effects.SetDrawn(true);
    ASSERT_EQ(Effects::IfDrawn(world), &effects);
    effects.Particles().Emit(Burst(3, 1.0f), {});
    effects.Texts().Show(0, "+1", {}, {}, nullptr);
    world.Step(0.1f);
    EXPECT_EQ(effects.Particles().Live().size(), 3u);
    EXPECT_GT(effects.Particles().Live()[0].age, 0.0f) << "advanced with the frame";
    // Turning drawing off also empties both pools, so nothing old reappears when it is turned on
    // again.
    effects.SetDrawn(false);
    EXPECT_TRUE(effects.Particles().Live().empty());
    EXPECT_TRUE(effects.Texts().Live().empty());
    engine::World other;
    EXPECT_EQ(Effects::IfDrawn(other), nullptr) << "each world has its own";
}

} // namespace
