/*
 * Turns serialized progress into JSON text with DumpProgressFile and searches that text for
 * expected pieces. The bytes come either from a real file written by the progress service or
 * straight from the container of the models. Because the dump tests look for fragments, they pin
 * names and values but not the order of the fields. The last two tests drive the SaveDumpJson
 * writer by hand to check how floats, nesting, commas and escapes come out.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/SaveDump.h"
#include "app/SaveDumpJson.h"
#include "engine/platform/AtomicFile.h"
#include "persistence/GameProgressSerializationService.h"
#include "persistence/ProgressModels.h"

namespace {
// A match anywhere counts, so a hit does not tell which record the field belongs to.
bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}
} // namespace

TEST(SaveDumpTest, PrintsEveryStoredFieldOfAFileTheGameWrote) {
    engine::World world;
    DataDirectory dir(world, "dump");
    ProgressModels models;
    models.Fill(2);
    // These arguments come back in the expected list: the 2 as TargetKind and the 1.5 as Duration.
    // In the condition below, the 3 comes back as TargetId and the final true as IsBlockable.
    models.Tutorial.GetPhase(1)->AddAction(4, TutorialActionKind::FocusCamera, TutorialTargetType::Resource,
                                           2, 1, 1.5f);
    models.Tutorial.GetPhase(1)->AddCondition(6, TutorialConditionKind::AchieveLevel, 0, 3, true);
    // 0.1f has no exact binary form, so this position shows that the dump prints 0.1 and not the
    // longer digits of the stored value. 2 and -3 must appear without a decimal point.
    models.Tutorial.RegisterArrow(TutorialTargetType::Building, 0, 2).Position = Vec3{0.1f, 2, -3};
    models.Buildings.GetBuilding(BuildingKind::Island, 2)->IsOpen = true;
    GameProgressSerializationService service = dir.ProgressService();
    ASSERT_TRUE(service.Serialize(models.Container()));
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(engine::ReadWholeFile(service.FilePath(), bytes));

    std::string json = DumpProgressFile(bytes);
    // The same models are serialized a second time into memory, only to learn the length of their
    // records. BytesRead must equal it, so a dump that stopped early or ran on past the records
    // would fail.
    std::vector<std::uint8_t> records(64000, 0);
    int length = models.Container().Serialize(records, 0);
    const std::string expected[] = {
        "\"Version\": 1",
        "\"WorldId\": 0",
        "\"Kind\": \"Island\"",
        "\"LevelRequirement\": 2",
        "\"IsAllowedToOpenForAds\": true",
        "\"IsOpen\": true",
        "\"Costs\": [",
        "\"ChildBuildings\": []",
        "\"ChildResources\": [",
        "\"Kind\": \"ChestWood\"",
        "\"Position\": [1, 2, 3]",
        "\"TotalAmount\": 50",
        "\"LastId\": 2",
        "\"PendingDrop\": [",
        "\"PlacedDrop\": [",
        "\"SpawnPosition\": [0.5, 0, 0]",
        "\"PickupPosition\": [0, 0, 0]",
        "\"Kind\": \"WoodPack\"",
        "\"DropChestChance\": 8",
        "\"DropChestCooldown\": 80",
        "\"DropAxeChance\": 10",
        "\"DropAxeCooldown\": 50",
        "\"Level\": 2",
        "\"Experience\": 7",
        "\"MaxExperience\": 40",
        "\"Speed\": 4",
        "\"MaxWoodCapacity\": 100",
        "\"Amount\": 44",
        "\"MainDigTool\": {",
        "\"Kind\": \"WoodAxe\"",
        "\"Power\": 2",
        "\"Range\": 1",
        "\"Duration\": 0",
        "\"Recharge\": 1",
        "\"MagnetResourcesPower\": 2",
        "\"Kind\": \"DoubleCollectedResources\"",
        "\"State\": \"Pending\"",
        "\"AccumulateRate\": 3",
        "\"AccumulateMax\": 100",
        "\"AccumulateCooldown\": 5",
        "\"Stocks\": [",
        "\"Id\": 6",
        "\"Resource\": {",
        "\"Kind\": \"SawmillCapacity\"",
        "\"Value\": 1000",
        "\"Price\": 800",
        "\"IsFreeUpgradeAvailable\": false",
        "\"IsPurchased\": true",
        "\"Arrows\": [",
        "\"TargetType\": \"Building\"",
        "\"Position\": [0.1, 2, -3]",
        "\"Paths\": []",
        "\"Phases\": [",
        "\"IsCompleted\": false",
        "\"Kind\": \"FocusCamera\"",
        "\"TargetType\": \"Resource\"",
        "\"TargetKind\": 2",
        "\"Duration\": 1.5",
        "\"Kind\": \"AchieveLevel\"",
        "\"TargetId\": 3",
        "\"IsBlockable\": true",
        "\"IsSatisfied\": false",
        "\"BytesRead\": " + std::to_string(length),
    };
    for (const std::string& part : expected) {
        EXPECT_TRUE(Has(json, part)) << part;
    }
    // The text is one object, with a newline directly after its closing brace.
    EXPECT_EQ(json.front(), '{');
    EXPECT_EQ(json.substr(json.size() - 2), "}\n");
}

TEST(SaveDumpTest, UnknownEnumerationValuesPrintAsNumbersAndAnUnreadableFileThrows) {
    ProgressModels models;
    // Two flags are joined here, and the dump must give their sum as the bare number 40 instead of
    // a name. The comma in the searched text keeps a longer number such as 400 from matching.
    models.Offers.AddOffer(OfferKind::LongAxeForTime, 1).State =
        OfferState::Accepted | OfferState::AdsWatched;
    // The buffer is larger than the records, and the dump below gets all of it: zero bytes after
    // the last record are accepted.
    std::vector<std::uint8_t> bytes(2000, 0);
    int length = models.Container().Serialize(bytes, 0);
    std::string json = DumpProgressFile(bytes);
    EXPECT_TRUE(Has(json, "\"State\": 40,")) << json;

    // One byte less than the records need is enough to make the dump throw instead of printing a
    // partial result.
    bytes.resize(static_cast<std::size_t>(length - 1));
    EXPECT_THROW(DumpProgressFile(bytes), ProgressRecordError);
    EXPECT_THROW(DumpProgressFile(std::vector<std::uint8_t>{0, 0}), ProgressRecordError);
}

// The dump shows the file as it stands, so two stored arrows under one id are both printed even
// though the game keeps only the first of them.
TEST(SaveDumpTest, PrintsEveryStoredArrowEvenUnderADuplicateId) {
    ProgressModels models;
    TutorialArrow& first = models.Tutorial.RegisterArrow(TutorialTargetType::Building, 0, 4711);
    // The two arrows are registered with different target ids and only then given the same Id. The
    // target ids 4711 and 4712 tell them apart in the text.
    models.Tutorial.RegisterArrow(TutorialTargetType::Building, 0, 4712).Id = first.Id;
    std::vector<std::uint8_t> bytes(2000, 0);
    models.Container().Serialize(bytes, 0);
    std::string json = DumpProgressFile(bytes);
    EXPECT_TRUE(Has(json, "\"TargetId\": 4711")) << json;
    EXPECT_TRUE(Has(json, "\"TargetId\": 4712")) << json;
}

TEST(SaveDumpJsonTest, FloatsReadBackToTheSame32BitValue) {
    // The values sit at the edges of the format: 16777216 is 2 to the 24th, 1e-45f becomes the
    // smallest denormal and 3.4028235e38f is the largest finite float.
    for (float value : {0.1f, 1.0f / 3.0f, 16777216.0f, -0.0f, 1e-45f, 3.4028235e38f, 123.456f, 0.000001f}) {
        std::string text = SaveDumpJson::FloatText(value);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
        // -0.0f compares equal to 0.0f, so the check above cannot notice a lost minus sign.
        EXPECT_EQ(std::signbit(std::strtof(text.c_str(), nullptr)), std::signbit(value)) << text;
    }
    EXPECT_EQ(SaveDumpJson::FloatText(0.1f), "0.1");
    // JSON has no number for infinity, so it is written as a quoted string.
    EXPECT_EQ(SaveDumpJson::FloatText(-std::numeric_limits<float>::infinity()), "\"-Infinity\"");
}

TEST(SaveDumpJsonTest, NestsObjectsAndListsWithCommasAndEscapes) {
    SaveDumpJson json;
    json.BeginObject();
    json.Field("A", 1);
    // Inside an object a value is preceded by its key; inside the list the values follow one
    // another bare.
    json.Key("L");
    json.BeginArray();
    json.Value(true);
    json.Value("q\"\n");
    json.EndArray();
    json.Key("E");
    json.BeginObject();
    json.EndObject();
    json.EndObject();
    // Each level indents by two spaces and an empty object stays on one line. Text() ends at the
    // brace, without the newline that ends a full dump.
    EXPECT_EQ(json.Text(),
              "{\n  \"A\": 1,\n  \"L\": [\n    true,\n    \"q\\\"\\u000a\"\n  ],\n  \"E\": {}\n}");
}
