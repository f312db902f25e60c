#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "persistence/ProgressModels.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

// "00 00 80 3F | 01" as bytes; anything but hex digits separates them.
Bytes Hex(const std::string& text) {
    Bytes bytes;
    std::string digits;
    for (char c : text) {
        if (std::isxdigit(static_cast<unsigned char>(c))) {
            digits += c;
        }
    }
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

Bytes Written(const IBinarySerializable& record) {
    Bytes buffer(4096, 0);
    buffer.resize(static_cast<std::size_t>(record.Serialize(buffer, 0)));
    return buffer;
}

const char* const ZeroVectors = "00000000 00000000 00000000  00000000 00000000 00000000";
} // namespace

// The layouts that the progress file of every earlier version holds, byte for byte.
TEST(RecordLayoutTest, RecordsKeepTheirStoredBytes) {
    GamePlayerModel player;
    player.AddExperience(25);
    player.CollectResource(ResourceKind::Coins, 7);
    player.CollectResource(ResourceKind::Wood, 300);

    GameSawmillsModel sawmills;
    sawmills.AccumulateResource(15.0f, 6);

    GameResourcesModel resources;
    resources.RegisterResource(ResourceKind::Tree, 9, Vec3{1, 0, 0}, Vec3{0, 0, 1}, 7, 10).IsVisible = true;

    struct Case {
        const char* name;
        const IBinarySerializable& record;
        std::string bytes;
    };
    const Case cases[] = {
        {"player", player,
         std::string("00000002 00000005 00000028") + // level, experience, max experience
             "00008040 00000064" +                   // speed 4, wood capacity 100
             "00000002" +                            // two counters, coins first
             "00000001 00000000" + ZeroVectors + "00000007 00000000 00" + "00000000 00000000" + ZeroVectors +
             "0000012C 00000000 00" + "00000000 00000001 0000803F 00000000 0000803F" + // the wood axe
             "0000803F"},                                                              // magnet 1
        {"sawmills", sawmills,
         std::string("00000001 00000064 0000A040") + // rate 1, capacity 100, cooldown 5
             "00000001 00000006" +                   // one stock, under sawmill 6
             "00000000 00000000" + ZeroVectors + "00000001 00000064 00"},
        {"resources group", resources,
         "00000001 00000002 00000001 00000009" // one kind (Tree) with one model, under id 9
         "00000002 00000009 0000803F 00000000 00000000  00000000 00000000 0000803F"
         "00000007 0000000A 01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Written(c.record), Hex(c.bytes));
    }
}

// The game never writes a negative count, so one in any list or map of any record means the
// bytes are not that record: the read fails and the model keeps what it held.
TEST(RecordLayoutTest, ANegativeCountFailsEveryListAndMapAndChangesNothing) {
    ProgressModels saved;
    saved.Fill();
    ProgressModels target;
    target.Fill();

    struct Case {
        const char* name;
        std::function<IBinarySerializable&(ProgressModels&)> record;
        int countAt;
    };
    const Case cases[] = {
        {"building kinds", [](ProgressModels& m) -> IBinarySerializable& { return m.Buildings; }, 0},
        {"buildings of a kind", [](ProgressModels& m) -> IBinarySerializable& { return m.Buildings; }, 8},
        // After the kind, the count and the id of the first building, and its fixed fields.
        {"costs of a building", [](ProgressModels& m) -> IBinarySerializable& { return m.Buildings; },
         16 + 38},
        {"resources of a kind", [](ProgressModels& m) -> IBinarySerializable& { return m.Resources; }, 8},
        {"placed drop", [](ProgressModels& m) -> IBinarySerializable& { return m.Drop; },
         8 + DropModel::RecordBytes},
        {"player's counters", [](ProgressModels& m) -> IBinarySerializable& { return m.Player; }, 20},
        {"offers", [](ProgressModels& m) -> IBinarySerializable& { return m.Offers; }, 0},
        {"sawmill stocks", [](ProgressModels& m) -> IBinarySerializable& { return m.Sawmills; }, 12},
        {"upgrades", [](ProgressModels& m) -> IBinarySerializable& { return m.Upgrades; }, 0},
        {"tutorial phases", [](ProgressModels& m) -> IBinarySerializable& { return m.Tutorial; }, 8},
        // After the three counts, the first phase's id and completed flag.
        {"actions of a phase", [](ProgressModels& m) -> IBinarySerializable& { return m.Tutorial; }, 12 + 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = Written(c.record(saved));
        ASSERT_LE(static_cast<std::size_t>(c.countAt) + 4, bytes.size());
        std::fill(bytes.begin() + c.countAt, bytes.begin() + c.countAt + 4, std::uint8_t{0xFF});

        IBinarySerializable& record = c.record(target);
        Bytes before = Written(record);
        std::string error;
        try {
            record.Deserialize(bytes, 0);
        } catch (const GameError& e) {
            error = e.what();
        }
        EXPECT_NE(error.find("Negative count -1"), std::string::npos) << error;
        EXPECT_NE(error.find("offset " + std::to_string(c.countAt)), std::string::npos) << error;
        EXPECT_EQ(Written(record), before);
    }
}
