/*
 * Runs the game's context component inside a real engine world and checks its life from creation
 * to teardown: the shared object it finds or makes, its states, its saving and its random seed.
 * Loading the "Game" scene creates the context in Init, and the first Step starts it and brings it
 * to Playing. Loading the scene again ends the old context, which saves if it had started, and
 * builds a new one, so a pointer to a context must be fetched anew after each load.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "loop/GameContext.h"
#include "models/GamePlayerModel.h"

namespace fs = std::filesystem;

namespace {

class GameContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's
        // directory. It is emptied first because an id can come round again.
        _dir = fs::temp_directory_path() / ("ti-context-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        // Set before a scene is loaded, so that saves are read and written here and one test does
        // not start from another's progress.
        world.Get<engine::Platform>().SetDataDirectory(_dir);
        world.RegisterScene("Game",
                            [](engine::World& w) { w.CreateObject("Game").AddComponent<GameContext>(); });
    }
    void TearDown() override {
        // The world goes first, since ending a scene can write a save; the other order could leave
        // files behind.
        world.Shutdown();
        fs::remove_all(_dir);
    }
    GameContext* Context() { return world.FindObjectOfType<GameContext>(); }
    int SharedContextObjects() {
        int count = 0;
        for (const auto& root : world.Roots()) {
            count += root->Tag() == "CrossContext" && root->Name() == "CrossContext";
        }
        return count;
    }

    fs::path _dir;
    engine::World world;
};

TEST_F(GameContextTest, CreationFindsOrCreatesExactlyOneSharedContextAcrossSceneLoads) {
    world.LoadScene("Game");
    EXPECT_EQ(SharedContextObjects(), 1);
    CrossContext* shared = &Context()->SharedContext();
    EXPECT_EQ(&Context()->SharedContext(), shared) << "later reads find the same one";

    world.Step(1.0f / 30);
    world.LoadScene("Game");
    EXPECT_EQ(SharedContextObjects(), 1);
    EXPECT_EQ(&Context()->SharedContext(), shared);
}

TEST_F(GameContextTest, StateMovesFromInitThroughFirstUpdateToPlayingAndPauseIsAState) {
    world.LoadScene("Game");
    GameContext* context = Context();
    EXPECT_EQ(context->State, GameState::Init);
    world.Step(1.0f / 30);
    EXPECT_EQ(context->State, GameState::Playing);
    EXPECT_EQ(world.Time().targetFrameRate, 30);

    context->SetIsPaused(true);
    EXPECT_TRUE(context->IsPaused());
    EXPECT_EQ(context->State, GameState::Paused);
    world.Step(1.0f / 30);
    EXPECT_EQ(context->State, GameState::Paused) << "only resuming leaves the pause";
    context->SetIsPaused(false);
    EXPECT_EQ(context->State, GameState::Playing);
}

TEST_F(GameContextTest, DestructionMarksTheStateAndEmptiesTheTickList) {
    world.LoadScene("Game");
    GameContext* context = Context();
    world.Step(1.0f / 30);
    // Both start at values the test does not expect, Init and 99, so a spy that never runs makes
    // it fail.
    GameState stateAtEnd = GameState::Init;
    std::size_t ticksAtEnd = 99;
    struct Spy : engine::Behaviour {
        GameContext* context;
        GameState* state;
        std::size_t* ticks;
        Spy(GameContext* c, GameState* s, std::size_t* t) : context(c), state(s), ticks(t) {}
        void OnDestroy() override {
            *state = context->State;
            *ticks = context->TickCommands.size();
        }
    };
    // A behaviour on the context's own object is torn down after the context.
    context->GetGameObject().AddComponent<Spy>(context, &stateAtEnd, &ticksAtEnd);
    // The spy writes into locals of this test, so the object has to be gone before the test
    // returns.
    world.Destroy(context->GetGameObject());
    world.Step(1.0f / 30);
    EXPECT_EQ(stateAtEnd, GameState::Dispose);
    EXPECT_EQ(ticksAtEnd, 0u);
}

TEST_F(GameContextTest, AContextThatNeverStartedDoesNotOverwriteTheSavedProgress) {
    world.LoadScene("Game");
    world.Step(1.0f / 30);
    Context()->PlayerModel->Level = 7;
    // Replacing the scene saves the level; the new context has not run its first frame yet.
    world.LoadScene("Game");
    ASSERT_EQ(Context()->State, GameState::Init);
    // Two chances to save empty models: losing the focus, then ending the scene. The third context
    // must still read the 7.
    world.SetApplicationFocus(false);
    world.LoadScene("Game");
    world.Step(1.0f / 30);
    EXPECT_EQ(Context()->PlayerModel->Level.Value(), 7)
        << "neither the focus loss nor the destruction before the first frame may save empty models";
}

TEST_F(GameContextTest, TheSameSeedGivesTheSameGeneratorAndEachWorldKeepsItsOwn) {
    // Set before the load, as the draw below comes without a Step in between: the generator is
    // ready once the context is created.
    GameContext::SetSeedOverride(world, 1234);
    world.LoadScene("Game");
    const int first = Context()->Random.Next(0, 1000000);

    engine::World other;
    other.Get<engine::Platform>().SetDataDirectory(_dir / "other");
    GameContext::SetSeedOverride(other, 4321);
    const int otherFirst = other.CreateObject("Game").AddComponent<GameContext>().Random.Next(0, 1000000);
    other.Shutdown();

    // The override belongs to the world and outlives the scene, so the new context draws the same
    // first number.
    world.LoadScene("Game");
    EXPECT_EQ(Context()->Random.Next(0, 1000000), first) << "the other world's seed stays there";
    EXPECT_NE(otherFirst, first);
}

} // namespace

namespace {
// A start cut short before anything of the context is made, as an allocation failure would.
class ContextWhoseStartFails : public GameContext {
protected:
    void ResolveDependencies() override { throw std::bad_alloc(); }
};
} // namespace

TEST_F(GameContextTest, TeardownToleratesACreationStepThatNeverFinished) {
    world.RegisterScene(
        "Broken", [](engine::World& w) { w.CreateObject("Game").AddComponent<ContextWhoseStartFails>(); });
    EXPECT_THROW(world.LoadScene("Broken"), std::bad_alloc);
    world.Shutdown();
    EXPECT_FALSE(fs::exists(_dir / "GameProgress.dat")) << "nothing of a game to save";
}
