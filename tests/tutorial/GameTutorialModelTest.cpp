/*
 * Exercises the tutorial model on its own, without a running scene: the chain of active phases,
 * the bookkeeping of arrows, and the binary record. Tests fill a model through its Register calls
 * and then read its flags, lists and lookups. The record tests pass a model through Save and hand
 * the bytes to Deserialize on a second model, so they judge what survives a restart. Ids drive
 * both halves: phases follow one another by consecutive id, and arrow ids keep rising even across
 * a restore.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "models/GameTutorialModel.h"
#include "world/BuildingKind.h"

namespace {

// The result of Serialize serves as the record length, which works because writing starts at
// offset 0. The 4096 bytes are scratch room; cutting the buffer back lets tests compare whole
// records and check their exact size.
std::vector<std::uint8_t> Save(const GameTutorialModel& model) {
    std::vector<std::uint8_t> buffer(4096);
    buffer.resize(static_cast<std::size_t>(model.Serialize(buffer, 0)));
    return buffer;
}

} // namespace

TEST(GameTutorialModelTest, TheLowestRegisteredPhaseStartsActive) {
    GameTutorialModel model;
    EXPECT_EQ(model.ActivePhase, nullptr);
    // The ids arrive as 3, 1, 2, so neither the first nor the last one registered is the right
    // answer; picking by id alone gives 1.
    model.RegisterPhase(3);
    model.RegisterPhase(1);
    model.RegisterPhase(2);
    ASSERT_NE(model.ActivePhase, nullptr);
    EXPECT_EQ(model.ActivePhase->Id, 1);
}

TEST(GameTutorialModelTest, CompletingMovesToTheNextIdAndStopsAtTheLastPhaseOrAGap) {
    GameTutorialModel model;
    // Id 4 is left out on purpose. Completing 3 looks for 4, finds nothing and stays on 3,
    // although 5 is registered.
    for (int id : {1, 2, 3, 5}) {
        model.RegisterPhase(id);
    }
    model.CompletePhase(1);
    EXPECT_EQ(model.ActivePhase->Id, 2);
    model.CompletePhase(2);
    model.CompletePhase(3);
    EXPECT_EQ(model.ActivePhase->Id, 3);
    EXPECT_TRUE(model.ActivePhase->IsCompleted);
    EXPECT_FALSE(model.GetPhase(5)->IsCompleted);
}

TEST(GameTutorialModelTest, RegisteringAnExistingPhaseIsRefused) {
    GameTutorialModel model;
    model.RegisterPhase(1);
    // The refusal must leave the list as it was, hence the size check after the throw.
    EXPECT_THROW(model.RegisterPhase(1), GameError);
    EXPECT_EQ(model.Phases().size(), 1u);
}

TEST(TutorialPhaseTest, CompletionFollowsEveryActionAndCondition) {
    TutorialPhase phase(1);
    // A phase without actions or conditions counts as done on both sides, so an empty list cannot
    // hold the tutorial up.
    EXPECT_TRUE(phase.IsAllActionsCompleted());
    EXPECT_TRUE(phase.IsAllConditionSatisfied());

    phase.AddAction(1, TutorialActionKind::MarkArrow, TutorialTargetType::Building, 0, 1, 0.0f);
    phase.AddAction(2, TutorialActionKind::Open, TutorialTargetType::Building, 0, 1, 0.0f);
    phase.AddCondition(7, TutorialConditionKind::AchieveLevel, 0, 2, false);
    EXPECT_TRUE(phase.IsActionExists(2));
    // Action ids and condition ids are looked up separately: 7 belongs to a condition, so the
    // action lookup must miss it.
    EXPECT_FALSE(phase.IsActionExists(7));
    EXPECT_TRUE(phase.IsConditionExists(7));

    phase.Actions[0].MarkCompleted();
    // One finished action out of two is not enough; the phase reports completion after the second.
    EXPECT_FALSE(phase.IsAllActionsCompleted());
    phase.Actions[1].MarkCompleted();
    EXPECT_TRUE(phase.IsAllActionsCompleted());
    EXPECT_FALSE(phase.IsAllConditionSatisfied());
    phase.Conditions[0].MarkSatisfied();
    EXPECT_TRUE(phase.IsAllConditionSatisfied());
}

TEST(TutorialRecordsTest, CopyWithoutProgressDropsOnlyTheProgressFlag) {
    TutorialAction action(4, TutorialActionKind::FocusCamera, TutorialTargetType::Resource, 1, 9, 2.5f);
    action.MarkCompleted();
    TutorialAction copy = action.CopyWithoutProgress();
    EXPECT_FALSE(copy.IsCompleted);
    EXPECT_EQ(copy.ToString(), "4-FocusCamera, Resource-1-9, 2.5, false");
    // The original still prints true, which shows that the copy was reset and not the action it
    // came from.
    EXPECT_EQ(action.ToString(), "4-FocusCamera, Resource-1-9, 2.5, true");

    // The final argument is the blockable flag. It describes the condition and is not progress,
    // unlike the satisfied flag that the copy drops.
    TutorialCondition condition(2, TutorialConditionKind::PickupDrop, 3, 0, true);
    condition.MarkSatisfied();
    EXPECT_FALSE(condition.CopyWithoutProgress().IsSatisfied);
    EXPECT_EQ(condition.ToString(), "2-PickupDrop, 3-0, true, true");
    EXPECT_EQ(TutorialPhase(6).ToString(), "id:6, isCompleted:false");
}

// Ids stay unique for the whole game scene: neither a disposed arrow nor a phase switch hands an
// id out again, so two arrows never share one scene entry.
TEST(GameTutorialModelTest, ArrowIdsAreNeverReusedWhileEveryArrowStaysInTheWalkedList) {
    GameTutorialModel model;
    EXPECT_EQ(model.RegisterArrow(TutorialTargetType::Building, 0, 1).Id, 1);
    EXPECT_EQ(model.RegisterArrow(TutorialTargetType::Player, 0, 0).Id, 2);
    model.DisposeArrow(1);
    EXPECT_EQ(model.RegisterArrow(TutorialTargetType::Building, 0, 2).Id, 3);
    // Retires arrow 2, the one still live. The id counter is not reset, so the next arrow gets 4
    // and not 1.
    model.CleanUpArrows();
    TutorialArrow& fourth = model.RegisterArrow(TutorialTargetType::Resource, 1, 4);
    EXPECT_EQ(fourth.Id, 4);

    // Arrows keeps retired entries, so it holds all four, while LiveArrows holds just the last.
    // GetArrow follows the live ones: id 2 gives null although its entry still exists.
    EXPECT_EQ(model.Arrows.size(), 4u);
    ASSERT_EQ(model.LiveArrows().size(), 1u);
    EXPECT_EQ(model.GetArrow(4), &fourth);
    EXPECT_EQ(model.GetArrow(2), nullptr);
    // A new arrow starts dirty at the origin; its position is not taken from the target at
    // registration.
    EXPECT_TRUE(fourth.IsDirty);
    EXPECT_EQ(fourth.Position, Vec3::Zero());
}

TEST(GameTutorialModelTest, DisposingAnUnknownArrowChangesNothing) {
    GameTutorialModel model;
    model.RegisterArrow(TutorialTargetType::Player, 0, 0);
    model.DisposeArrow(42);
    EXPECT_EQ(model.LiveArrows().size(), 1u);
    EXPECT_EQ(model.Arrows.size(), 1u);
}

TEST(GameTutorialModelRecordTest, RecordSizesFollowTheFieldTables) {
    GameTutorialModel empty;
    // A model with nothing in it still writes its three four-byte counts, all zero, which makes 12
    // bytes.
    EXPECT_EQ(Save(empty), std::vector<std::uint8_t>(12, 0));

    GameTutorialModel model;
    TutorialPhase& phase = model.RegisterPhase(1);
    // The 25 bytes of an action fit six four-byte fields and a one-byte progress flag.
    phase.AddAction(1, TutorialActionKind::MarkArrow, TutorialTargetType::Building, 0, 1, 0.0f);
    phase.AddAction(2, TutorialActionKind::FocusCamera, TutorialTargetType::Building, 0, 1, 2.0f);
    // The 18 bytes of a condition fit four four-byte fields and two one-byte flags.
    phase.AddCondition(1, TutorialConditionKind::OpenBuilding, 0, 1, false);
    // Three counts and one phase of 4 + 1 + 4 + 2 x 25 + 4 + 18 bytes.
    EXPECT_EQ(Save(model).size(), 12u + 81u);

    // A live arrow adds 28 bytes, seven four-byte fields: its id, three for the target and three
    // for the position.
    model.RegisterArrow(TutorialTargetType::Building, 0, 1);
    EXPECT_EQ(Save(model).size(), 12u + 81u + 28u);
}

TEST(GameTutorialModelRecordTest, ArrowRecordIsIdTargetAndPosition) {
    GameTutorialModel model;
    TutorialArrow& arrow = model.RegisterArrow(TutorialTargetType::Resource, 2, 7);
    arrow.Position = {1.0f, 0.0f, -2.0f};
    std::vector<std::uint8_t> bytes = Save(model);
    const std::vector<std::uint8_t> expected = {0, 0, 0, 1, 0, 0, 0,    1,    0, 0, 0, 1, 0, 0, 0, 2,
                                                0, 0, 0, 7, 0, 0, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0xC0};
    // Compares the first 32 bytes, the arrow count of 4 and the single arrow of 28. The whole
    // record is 40 bytes long; the remaining 8 are the other two counts.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 32), expected);
}

TEST(GameTutorialModelRecordTest, RoundTripKeepsProgressFlagsArrowsAndPhases) {
    GameTutorialModel saved;
    TutorialPhase& first = saved.RegisterPhase(1);
    first.AddAction(1, TutorialActionKind::HighlightJoystick, TutorialTargetType::Player, 0, 0, 0.0f);
    first.AddCondition(1, TutorialConditionKind::AchieveLevel, 0, 2, true);
    first.Actions[0].MarkCompleted();
    first.Conditions[0].MarkSatisfied();
    saved.CompletePhase(1);
    TutorialPhase& second = saved.RegisterPhase(2);
    second.AddAction(5, TutorialActionKind::MarkArrow, TutorialTargetType::Building, 3, 2, 1.5f);
    second.AddCondition(1, TutorialConditionKind::OpenBuilding, 3, 2, false);
    saved.RegisterArrow(TutorialTargetType::Building, 3, 2).Position = {4.0f, 0.5f, 6.0f};
    std::vector<std::uint8_t> bytes = Save(saved);

    GameTutorialModel restored;
    // Reading starts at offset 0, so a result equal to the size means that the record was consumed
    // to its last byte.
    ASSERT_EQ(restored.Deserialize(bytes, 0), static_cast<int>(bytes.size()));
    ASSERT_EQ(restored.Phases().size(), 2u);
    const TutorialPhase& one = *restored.GetPhase(1);
    EXPECT_TRUE(one.IsCompleted);
    EXPECT_TRUE(one.Actions[0].IsCompleted);
    EXPECT_TRUE(one.Conditions[0].IsSatisfied);
    EXPECT_TRUE(one.Conditions[0].IsBlockable);
    const TutorialPhase& two = *restored.GetPhase(2);
    EXPECT_FALSE(two.IsCompleted);
    EXPECT_EQ(two.Actions[0].ToString(), "5-MarkArrow, Building-3-2, 1.5, false");
    EXPECT_FALSE(two.Conditions[0].IsSatisfied);
    ASSERT_EQ(restored.LiveArrows().size(), 1u);
    EXPECT_EQ(restored.Arrows.size(), 1u);
    EXPECT_EQ(restored.GetArrow(1)->Position, (Vec3{4.0f, 0.5f, 6.0f}));
    // The 28 bytes of an arrow leave no room for the dirty flag, so a restored arrow has to come
    // back dirty, like a newly registered one.
    EXPECT_TRUE(restored.GetArrow(1)->IsDirty);
    // Saving again must give identical bytes, which also covers stored fields that the checks
    // above do not name.
    EXPECT_EQ(Save(restored), bytes);
}

// After a restart the tutorial carries on where the player was instead of staying switched off.
TEST(GameTutorialModelRecordTest, RestoringResumesAtThePhaseThePlayerHadReached) {
    struct Case {
        std::vector<std::pair<int, bool>> phases; // id, completed
        int resumed;
    };
    // The expected phase is found by starting at the lowest id and stepping to the next id while
    // the current phase is completed and that next id exists. With 1 and 2 completed and 3 open
    // this gives 3, whatever the order of registration.
    const Case cases[] = {
        {{{1, true}, {2, false}, {3, false}}, 2},
        {{{3, false}, {1, true}, {2, true}}, 3},
        {{{1, false}, {2, false}}, 1},
        {{{1, true}, {2, true}}, 2},  // finished: the last phase stays, as before the restart
        {{{1, true}, {3, false}}, 1}, // a gap still ends the tutorial
    };
    for (const Case& c : cases) {
        GameTutorialModel saved;
        for (auto [id, completed] : c.phases) {
            // Writes the flag directly instead of calling CompletePhase, so that any mix can be
            // set up in any order, such as 3 before 1 and 2.
            saved.RegisterPhase(id).IsCompleted = completed;
        }
        std::vector<std::uint8_t> bytes = Save(saved);
        GameTutorialModel restored;
        restored.Deserialize(bytes, 0);
        ASSERT_NE(restored.ActivePhase, nullptr);
        EXPECT_EQ(restored.ActivePhase->Id, c.resumed);
    }
}

TEST(GameTutorialModelRecordTest, AConfiguredPhaseAddedAfterRestoringComesNextInTheChain) {
    GameTutorialModel saved;
    saved.RegisterPhase(1).IsCompleted = true;
    std::vector<std::uint8_t> bytes = Save(saved);
    GameTutorialModel restored;
    restored.Deserialize(bytes, 0);
    // Phase 2 is not in the record, which holds just the completed phase 1. The chain must still
    // reach it once it is registered.
    restored.RegisterPhase(2);
    restored.CompletePhase(restored.ActivePhase->Id);
    EXPECT_EQ(restored.ActivePhase->Id, 2);
}

TEST(GameTutorialModelRecordTest, NewArrowIdsContinueAboveTheRestoredOnes) {
    GameTutorialModel saved;
    saved.RegisterArrow(TutorialTargetType::Player, 0, 0);
    saved.RegisterArrow(TutorialTargetType::Player, 0, 0);
    // Leaves arrow 2 as the one live arrow. Numbering by count would hand out 2 again and clash
    // with it, so the next id must follow the highest one, giving 3.
    saved.DisposeArrow(1);
    std::vector<std::uint8_t> bytes = Save(saved);
    GameTutorialModel restored;
    restored.Deserialize(bytes, 0);
    EXPECT_EQ(restored.RegisterArrow(TutorialTargetType::Building, 0, 1).Id, 3);
}

TEST(GameTutorialModelRecordTest, ARecordCutShortFailsAndLeavesTheModelAsItWas) {
    GameTutorialModel saved;
    saved.RegisterPhase(1).AddAction(1, TutorialActionKind::Open, TutorialTargetType::Building, 0, 2, 0.0f);
    std::vector<std::uint8_t> bytes = Save(saved);
    // The record shrinks from 50 to 47 bytes, so the overrun shows up near its end, when much of
    // it could already have been read.
    bytes.resize(bytes.size() - 3);

    GameTutorialModel model;
    model.RegisterPhase(7);
    model.RegisterArrow(TutorialTargetType::Player, 0, 0);
    EXPECT_THROW(model.Deserialize(bytes, 0), BufferOverrunError);
    // Phase 7 and its arrow must outlast the failed call, so Deserialize may not replace anything
    // in the model before the whole record has been read.
    EXPECT_TRUE(model.IsPhaseExists(7));
    EXPECT_EQ(model.ActivePhase->Id, 7);
    EXPECT_EQ(model.LiveArrows().size(), 1u);
}
