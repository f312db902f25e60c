/*
 * Pins down when a routine resumes if it is started during the end-of-frame phase of a step. Chain
 * records the frame number at each stage, and the test compares the whole record after two steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"

using namespace engine;

namespace {

// Starts a second routine from the end of a frame; both write the frame they run in.
class Chain : public Behaviour {
public:
    std::vector<std::string> seen;

    Routine First() {
        co_await EndOfFrame{};
        seen.push_back("first@" + Frame());
        // Second runs at once up to its own wait, while the end-of-frame waits of this frame are
        // still being served. If the new wait joined that same pass, it would end at frame 1
        // instead of 2.
        StartRoutine(Second());
    }
    Routine Second() {
        seen.push_back("second begins@" + Frame());
        co_await EndOfFrame{};
        seen.push_back("second ends@" + Frame());
    }

private:
    std::string Frame() const { return std::to_string(GetWorld().Time().frameCount); }
};

TEST(RoutineTest, ARoutineStartedAtTheEndOfAFrameWaitsForTheEndOfTheNextOne) {
    World world;
    Chain& chain = world.CreateObject("chain").AddComponent<Chain>();
    chain.StartRoutine(chain.First());
    world.Step(0.1f);
    world.Step(0.1f);
    EXPECT_EQ(chain.seen, (std::vector<std::string>{"first@1", "second begins@1", "second ends@2"}));
}

} // namespace
