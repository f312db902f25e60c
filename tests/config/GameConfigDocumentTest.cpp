/*
 * Pins down how a game configuration turns into XML text and back. The tests build a GameConfig by
 * hand or wrap XML fragments in a root element, run them through GameConfigDocument, and compare
 * texts, configurations, the notes about skipped elements, or the line and reason of a thrown
 * GameConfigError. Expected line numbers for fragments count the two lines the wrapper puts in
 * front of them. The last tests feed raw bytes instead of text, to cover byte order marks and the
 * wide encodings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "persistence/GameConfigDocument.h"

namespace {

// The string_view picks the text overload, not the one for raw bytes. With the default null no
// notes are collected, so a test about skipped elements has to pass a list.
GameConfig Parse(const std::string& text, std::vector<GameConfigNote>* ignored = nullptr) {
    return GameConfigDocument::Parse(std::string_view(text), ignored);
}

std::string Document(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<GameConfig>\n" + body + "</GameConfig>\n";
}

// Holds filled and empty variants side by side (a building with and without costs, a phase with
// and without actions), so a round trip has to cope with both.
GameConfig SampleConfig() {
    GameConfig config;
    config.Resources.push_back({4, 2, 10, {1.5f, 0.0f, -2.0f}, {0.0f, 0.0f, 1.0f}});
    config.Resources.push_back({1, 3, 9, {-0.25f, 1e-05f, 7.0f}, {}});
    BuildingConfig sawmill{3, 3, {12.0f, 0.0f, 4.5f}, {0.0f, 0.0f, -1.0f}, 2, true, {}};
    // A cost has the same five values as a resource: id, kind, amount, position and direction.
    // Here 40 of kind 0 and 15 of kind 1.
    sawmill.Costs.push_back({0, 0, 40, {}, {}});
    sawmill.Costs.push_back({0, 1, 15, {}, {}});
    config.Buildings.push_back(sawmill);
    config.Buildings.push_back({1, 0, {}, {}, 0, false, {}});
    TutorialPhaseConfig phase{1, {}, {}};
    phase.Actions.push_back({1, 0, 1, 2, 4, 0.0f});
    phase.Actions.push_back({2, 1, 0, 3, 3, 2.5f});
    phase.Conditions.push_back({1, 0, 2, 4, true});
    config.TutorialPhases.push_back(phase);
    config.TutorialPhases.push_back({2, {}, {}});
    config.PairedConfigs.push_back({1, 0, 1, 2, 4});
    config.PairedConfigs.push_back({0, 0, 1, 3, 3});
    config.ExchangeWoodRate = 8;
    config.ExchangeCoinRate = 5;
    config.Upgrades = {{0, 1, 1.0f, 100, true}, {0, 2, 2.5f, 120, false}};
    return config;
}

TEST(GameConfigDocumentTest, WritesTheDeclarationTheNamespacesAndIndentedElementsInPropertyOrder) {
    GameConfig config;
    BuildingConfig island{1, 0, {1.5f, 0.0f, -2.0f}, {0.0f, 0.0f, 1.0f}, 0, false, {}};
    config.Buildings.push_back(island);
    // The whole text is compared, so indentation, the order of the elements and the final newline
    // all count. Empty lists still get an element, and whole floats lose their fraction: -2.0f
    // becomes -2.
    const std::string expected = R"(<?xml version="1.0" encoding="utf-8"?>
<GameConfig xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <Resources />
  <Buildings>
    <BuildingConfig>
      <Id>1</Id>
      <Kind>0</Kind>
      <Position>
        <X>1.5</X>
        <Y>0</Y>
        <Z>-2</Z>
      </Position>
      <Forward>
        <X>0</X>
        <Y>0</Y>
        <Z>1</Z>
      </Forward>
      <LevelRequirement>0</LevelRequirement>
      <IsAllowedToOpenForAds>false</IsAllowedToOpenForAds>
      <Costs />
    </BuildingConfig>
  </Buildings>
  <TutorialPhases />
  <PairedConfigs />
</GameConfig>
)";
    EXPECT_EQ(GameConfigDocument::Format(config), expected);
}

TEST(GameConfigDocumentTest, EveryRecordAndValueSurvivesAWriteAndARead) {
    GameConfig config = SampleConfig();
    config.TutorialPhases[0].Actions[1].Duration = std::numeric_limits<float>::infinity();
    // Edge values for number formatting: negative zero, the largest finite float and the smallest
    // denormal. Each must be written with enough digits to read back as the same float.
    config.Resources[1].Forward = {-0.0f, 3.4028235e38f, 1e-45f};
    std::string text = GameConfigDocument::Format(config);
    EXPECT_NE(text.find("<Duration>INF</Duration>"), std::string::npos);
    // Comes from the 1e-05f in the second resource's position; the exponent is written with a
    // capital E and two digits.
    EXPECT_NE(text.find("<Y>1E-05</Y>"), std::string::npos);
    EXPECT_EQ(Parse(text), config);
    // Comparing texts catches what comparing values may miss: -0.0f == 0.0f holds, so a minus sign
    // that was written but lost in reading would show up here as a changed text.
    EXPECT_EQ(GameConfigDocument::Format(Parse(text)), text) << "a second round trip changes nothing";
}

// The economy's elements follow the pairings and appear only when set: a document without them is
// written as it always was (see the layout test above).
TEST(GameConfigDocumentTest, TheEconomyComesLastAndOnlyWhenTheDocumentSetsIt) {
    GameConfig config;
    // The coin rate is set and the wood rate left out, which shows that the two are written
    // independently of each other.
    config.ExchangeCoinRate = 4;
    config.Upgrades = {{3, 2, 300.0f, 90, true}};
    const std::string text = GameConfigDocument::Format(config);
    const std::string expectedTail = R"(  <PairedConfigs />
  <ExchangeCoinRate>4</ExchangeCoinRate>
  <Upgrades>
    <UpgradeConfig>
      <Kind>3</Kind>
      <Level>2</Level>
      <Value>300</Value>
      <Price>90</Price>
      <IsFreeUpgradeAvailable>true</IsFreeUpgradeAvailable>
    </UpgradeConfig>
  </Upgrades>
</GameConfig>
)";
    // Guards the unsigned subtraction below: with a shorter text it would wrap around and substr
    // would throw instead of reporting a difference.
    ASSERT_GE(text.size(), expectedTail.size());
    EXPECT_EQ(text.substr(text.size() - expectedTail.size()), expectedTail);
    EXPECT_EQ(text.find("ExchangeWoodRate"), std::string::npos) << "not set, not written";

    const GameConfig read = Parse(text);
    EXPECT_FALSE(read.ExchangeWoodRate.has_value());
    EXPECT_EQ(read.ExchangeCoinRate, std::optional<int>(4));
    EXPECT_EQ(read.Upgrades, config.Upgrades);

    // The blank inside the rate element counts as no value instead of failing as a bad integer.
    // Since both elements leave nothing behind, the result is written exactly like a default
    // configuration.
    const GameConfig empty = Parse(Document("<ExchangeWoodRate> </ExchangeWoodRate><Upgrades />\n"));
    EXPECT_FALSE(empty.ExchangeWoodRate.has_value()) << "an empty element is no rate";
    EXPECT_TRUE(empty.Upgrades.empty());
    EXPECT_EQ(GameConfigDocument::Format(empty), GameConfigDocument::Format(GameConfig{}));
}

TEST(GameConfigDocumentTest, MissingListsStayEmptyAndMissingValuesKeepTheirStartValues) {
    // Two ways of giving no value are mixed: Position is left out, while LevelRequirement is
    // present but empty. Both keep the start value. The flag is written as 1, which must read as
    // true.
    GameConfig config = Parse(Document("<Buildings><BuildingConfig><Id>2</Id><Kind>3</Kind>"
                                       "<IsAllowedToOpenForAds>1</IsAllowedToOpenForAds><LevelRequirement/>"
                                       "</BuildingConfig></Buildings>\n"));
    EXPECT_TRUE(config.Resources.empty());
    EXPECT_TRUE(config.TutorialPhases.empty());
    EXPECT_TRUE(config.PairedConfigs.empty());
    // The optionals are tested for presence, not for their number, so a rate read as 0 would fail
    // here too.
    EXPECT_FALSE(config.ExchangeWoodRate || config.ExchangeCoinRate) << "the built-in rates";
    EXPECT_TRUE(config.Upgrades.empty()) << "the built-in upgrade table";
    ASSERT_EQ(config.Buildings.size(), 1u);
    const BuildingConfig& sawmill = config.Buildings[0];
    EXPECT_EQ(sawmill.Id, 2);
    EXPECT_EQ(sawmill.Kind, 3);
    EXPECT_TRUE(sawmill.IsAllowedToOpenForAds);
    EXPECT_EQ(sawmill.LevelRequirement, 0);
    EXPECT_TRUE(sawmill.Costs.empty()) << "a building without costs has no price";
    EXPECT_EQ(sawmill.Position, Vec3{});
}

TEST(GameConfigDocumentTest, ChildrenComeInAnyOrderAndUnknownElementsArePassedOverWithANote) {
    std::vector<GameConfigNote> ignored;
    GameConfig config =
        Parse(Document("  <PairedConfigs>\n"
                       "    <ConfigPair><PairedId>5</PairedId><Kind>1</Kind><Colour>red</Colour>"
                       "</ConfigPair>\n"
                       "  </PairedConfigs>\n"
                       "  <Resources>\n"
                       "    <ResourceConfig><Position><x>1</x><Y>2</Y><z>3</z></Position>"
                       "<Amount> 7 </Amount></ResourceConfig>\n"
                       "    <Tree/>\n"
                       "  </Resources>\n"),
              &ignored);
    ASSERT_EQ(config.PairedConfigs.size(), 1u);
    EXPECT_EQ(config.PairedConfigs[0].PairedId, 5);
    EXPECT_EQ(config.PairedConfigs[0].Kind, 1);
    ASSERT_EQ(config.Resources.size(), 1u);
    // The blanks around 7 are trimmed before the integer is read.
    EXPECT_EQ(config.Resources[0].Amount, 7);
    EXPECT_EQ(config.Resources[0].Position, (Vec3{0.0f, 2.0f, 0.0f})) << "lower-case axes are unknown";

    // Notes come in document order: Colour, x, z, Tree. An unknown element doesn't end its parent,
    // as the Y between x and z is still read.
    ASSERT_EQ(ignored.size(), 4u);
    EXPECT_EQ(ignored[0].Line, 4);
    EXPECT_EQ(ignored[0].Text, "unknown element Colour in ConfigPair is ignored");
    EXPECT_EQ(ignored[1].Text, "unknown element x in Position is ignored");
    EXPECT_EQ(ignored[3].Line, 8);
    EXPECT_EQ(ignored[3].Text, "unknown element Tree in Resources is ignored");
}

// A comment or a CDATA section splits an element's text; the value is all of it.
TEST(GameConfigDocumentTest, AValueSplitByACommentOrCdataReadsWhole) {
    // The pieces are joined before the number is read: 3, E and 1 make 3E1, which is 30. Blanks on
    // either side of a comment are trimmed from the joined text, so the last case is 4.
    const struct {
        const char* x;
        float expected;
    } cases[] = {
        {"-2<!--c-->.5", -2.5f},
        {"1<![CDATA[.25]]>", 1.25f},
        {"<![CDATA[3]]><!-- a -->E<!-- b -->1", 30.0f},
        {" 4 <!-- after the value --> ", 4.0f},
    };
    for (const auto& c : cases) {
        // The amount is split too, so the integer path is covered beside the float path: 1 and 2
        // join to 12.
        GameConfig config =
            Parse(Document(std::string("<Resources><ResourceConfig><Amount>1<!--c-->2</Amount>"
                                       "<Position><X>") +
                           c.x + "</X></Position></ResourceConfig></Resources>"));
        ASSERT_EQ(config.Resources.size(), 1u);
        EXPECT_EQ(config.Resources[0].Position.x, c.expected) << c.x;
        EXPECT_EQ(config.Resources[0].Amount, 12) << c.x;
    }
    // The first piece, -2, would be a valid integer by itself. The error proves that the check
    // sees the joined text -2.5, and the reason quotes it without the comment.
    try {
        Parse(Document("<Resources>\n<ResourceConfig><Amount>-2<!--c-->.5</Amount></ResourceConfig>\n"
                       "</Resources>\n"));
        // Reached only when nothing was thrown; without it a reader that accepted the value would
        // pass the test.
        ADD_FAILURE() << "an amount of -2.5 was read";
    } catch (const GameConfigError& error) {
        EXPECT_EQ(error.Line(), 4);
        EXPECT_EQ(error.Reason(), "ResourceConfig/Amount is '-2.5', not an integer");
    }
}

TEST(GameConfigDocumentTest, ADocumentThatCannotBeReadNamesTheLine) {
    const struct {
        std::string text;
        int line;
        const char* reason;
    } cases[] = {
        {Document("<Buildings>\n<BuildingConfig>\n<Kind>Sawmill</Kind>\n</BuildingConfig>\n</Buildings>\n"),
         5, "BuildingConfig/Kind is 'Sawmill', not an integer"},
        {Document(
             "<Resources>\n<ResourceConfig><Position><X>1,5</X></Position></ResourceConfig>\n</Resources>\n"),
         4, "Position/X is '1,5', not a number"},
        {Document("<TutorialPhases><TutorialPhaseConfig><Conditions>\n<TutorialConditionConfig>"
                  "<IsBlockable>yes</IsBlockable>"),
         4, ""},
        {Document("<Buildings>\n\n<BuildingConfig>\n</Buildings>\n"), 6, ""},
        {"<?xml version=\"1.0\"?>\n<WorldConfig/>\n", 2, "the root element is WorldConfig, not GameConfig"},
        {"<GameConfig/>\n<GameConfig/>\n", 2, "a second root element GameConfig"},
        {"<GameConfig/>\r\n\r\n<GameConfig/>", 3, "a second root element GameConfig"},
        {"<GameConfig/>\r\r\n\n\r<GameConfig/>", 5, "a second root element GameConfig"},
        {"\r<GameConfig/>\r<GameConfig/>\r", 3, "a second root element GameConfig"},
        {"", 1, ""},
    };
    for (const auto& c : cases) {
        try {
            Parse(c.text);
            ADD_FAILURE() << "parsed: " << c.text;
        } catch (const GameConfigError& error) {
            EXPECT_EQ(error.Line(), c.line) << c.text;
            // The reason is compared only where a case gives one; otherwise the line number alone
            // is checked.
            if (*c.reason) {
                EXPECT_EQ(error.Reason(), c.reason);
            }
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test: what() must begin with the line number.
            EXPECT_EQ(std::string(error.what()).rfind("line " + std::to_string(c.line) + ": ", 0), 0u);
        }
    }
}

TEST(GameConfigDocumentTest, AByteOrderMarkChoosesTheEncoding) {
    // The text declares utf-8 in its first line, yet the same text is also read as UTF-16 below,
    // so the mark has to win over the declaration.
    std::string text = GameConfigDocument::Format(SampleConfig());
    std::vector<std::uint8_t> utf8{0xEF, 0xBB, 0xBF};
    utf8.insert(utf8.end(), text.begin(), text.end());
    EXPECT_EQ(GameConfigDocument::Parse(std::span<const std::uint8_t>(utf8)), SampleConfig());

    std::vector<std::uint8_t> utf16le{0xFF, 0xFE};
    std::vector<std::uint8_t> utf16be{0xFE, 0xFF};
    // The sample text is plain ASCII, so a UTF-16 unit is just the character and a zero byte, with
    // the order depending on the endianness.
    for (char c : text) {
        utf16le.insert(utf16le.end(), {static_cast<std::uint8_t>(c), 0});
        utf16be.insert(utf16be.end(), {0, static_cast<std::uint8_t>(c)});
    }
    EXPECT_EQ(GameConfigDocument::Parse(std::span<const std::uint8_t>(utf16le)), SampleConfig());
    EXPECT_EQ(GameConfigDocument::Parse(std::span<const std::uint8_t>(utf16be)), SampleConfig());
}

// Every length of UTF-8 comes out of UTF-16 and UTF-32, and what is not a character becomes U+FFFD,
// as the name of an element the reader passes over shows.
TEST(GameConfigDocumentTest, WideEncodingsDecodeEveryCharacterLengthAndReplaceWhatIsNone) {
    // The four characters take one, two, three and four bytes in UTF-8, and the last one needs two
    // units in UTF-16.
    const std::u32string name = U"Z\u00e9\u20ac\U0001F332";
    const std::string utf8Name = "Z\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8C\xB2";
    const std::u32string text = U"<GameConfig><" + name + U"/></GameConfig>";
    // Splits a character above 0xFFFF into a surrogate pair. For 0x1F332 the rest is 0xF332; its
    // upper bits give 0xD83C and its lower ten bits 0xDF32. Lone surrogates are below the limit
    // and pass through unchanged, which the bad input further down relies on.
    const auto units16 = [&](char32_t c) -> std::vector<char32_t> {
        if (c < 0x10000) {
            return {c};
        }
        return {0xD800 + ((c - 0x10000) >> 10), 0xDC00 + ((c - 0x10000) & 0x3FF)};
    };
    const auto encode = [&](const std::u32string& chars, int width, bool bigEndian) {
        std::vector<std::uint8_t> bytes;
        const auto put = [&](char32_t unit, int size) {
            for (int i = 0; i < size; ++i) {
                // Picks the byte to write next. For the two-byte mark 0xFEFF, big endian shifts by
                // 8 and then 0, giving FE FF; little endian shifts by 0 and then 8, giving FF FE.
                const int shift = 8 * (bigEndian ? size - 1 - i : i);
                bytes.push_back(static_cast<std::uint8_t>(unit >> shift));
            }
        };
        put(0xFEFF, width);
        for (char32_t c : chars) {
            if (width == 4) {
                put(c, 4);
            } else {
                for (char32_t unit : units16(c)) {
                    put(unit, 2);
                }
            }
        }
        return bytes;
    };
    for (int width : {2, 4}) {
        for (bool bigEndian : {false, true}) {
            SCOPED_TRACE(testing::Message() << width << (bigEndian ? " big" : " little"));
            std::vector<GameConfigNote> ignored;
            GameConfigDocument::Parse(std::span<const std::uint8_t>(encode(text, width, bigEndian)),
                                      &ignored);
            ASSERT_EQ(ignored.size(), 1u);
            EXPECT_NE(ignored[0].Text.find(utf8Name), std::string::npos) << ignored[0].Text;

            // A lone surrogate, and in UTF-32 a number past the last character.
            std::u32string bad = U"<GameConfig><Z";
            // The slash that follows is no second half of a pair, so the decoder must replace the
            // surrogate alone and keep the slash, or the element would not close.
            bad += char32_t{0xD800};
            // 0x110000 is tried in UTF-32 only, because a surrogate pair reaches no further than
            // 0x10FFFF.
            if (width == 4) {
                bad += char32_t{0x110000};
            }
            bad += U"/></GameConfig>";
            ignored.clear();
            GameConfigDocument::Parse(std::span<const std::uint8_t>(encode(bad, width, bigEndian)), &ignored);
            ASSERT_EQ(ignored.size(), 1u);
            // The blank at the end fixes the number of replacements: one for the surrogate and, in
            // UTF-32, a second for the number out of range.
            const std::string replaced = width == 4 ? "Z\xEF\xBF\xBD\xEF\xBF\xBD " : "Z\xEF\xBF\xBD ";
            EXPECT_NE(ignored[0].Text.find(replaced), std::string::npos) << ignored[0].Text;
        }
    }
}

} // namespace
