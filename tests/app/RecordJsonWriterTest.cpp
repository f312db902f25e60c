/*
 * Prints small records through RecordJsonWriter and compares the whole JSON text, indentation
 * included. Each record lists its members in a static Fields template, which the writer calls with
 * itself as the io, so the shape of that call decides the shape of the output. The records cover
 * plain fields, nested records, maps with and without a name, and a list that stands for the whole
 * record.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/RecordJsonWriter.h"

namespace {
enum class Shade : int { Light = 0, Dark = 1 };
} // namespace

// A specialization has to stand in the namespace of its template, so the unnamed namespace is
// closed around it. A value without an entry here is printed as its number.
template <> struct EnumNames<Shade> {
    static constexpr std::array<std::pair<Shade, std::string_view>, 2> Entries{{
        {Shade::Light, "Light"},
        {Shade::Dark, "Dark"},
    }};
};

namespace {
struct Leaf {
    int Id = 0;
    Shade Kind = Shade::Light;
    IntReactiveProperty Count{0};

    // Self is a template parameter so that one field list serves const and changeable records
    // alike; the tests here pass const ones.
    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.Field("Id", self.Id);
        io.Field("Kind", self.Kind);
        io.Field("Count", self.Count);
    }
};

std::unique_ptr<Leaf> MakeLeaf(int id, Shade kind, int count) {
    auto leaf = std::make_unique<Leaf>();
    leaf->Id = id;
    leaf->Kind = kind;
    leaf->Count = count;
    return leaf;
}

// Shaped like the kind groups: kinds to ids to models, keyed by the models' own kind and id.
struct Ids {
    std::vector<std::pair<int, std::unique_ptr<Leaf>>> Leaves;
    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        // With no map name and only a key name, the entries aren't wrapped: the models come out
        // directly, their own Id standing in for the key.
        io.Map({}, self.Leaves, {"Id"}, 1);
    }
};
struct Kinds {
    std::vector<std::pair<int, std::unique_ptr<Ids>>> ById;
    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.Map({}, self.ById, {"Kind"}, 4);
    }
};

struct Holder {
    float Rate = 0.5f;
    std::vector<std::pair<int, std::unique_ptr<Leaf>>> Stocks;
    std::unique_ptr<Leaf> Main = MakeLeaf(1, Shade::Light, 3);
    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        io.Field("Rate", self.Rate);
        // Two names wrap each entry in an object, with the key under the first and the model under
        // the second.
        io.Map("Stocks", self.Stocks, {"Id", "Leaf"}, 1);
        io.Field("Main", self.Main);
    }
};

struct Items {
    std::vector<std::unique_ptr<Leaf>> All;
    template <typename Self, typename Io> static void Fields(Self& self, Io& io) {
        // The filter would leave out leaves with an Id of 0 or less, yet the writer shows such a
        // leaf too.
        io.List({}, self.All, 1, [](const Leaf& leaf) { return leaf.Id > 0; });
    }
};

template <typename R> std::string Json(const R& record) {
    SaveDumpJson json;
    RecordJsonWriter(json).Record(record);
    return json.Text();
}
} // namespace

TEST(RecordJsonWriterTest, ShowsEachRecordShapeAsTheInspectorPrintsIt) {
    Kinds kinds;
    kinds.ById.emplace_back(1, std::make_unique<Ids>());
    kinds.ById.back().second->Leaves.emplace_back(5, MakeLeaf(5, Shade::Dark, 2));
    // A kind without models must leave no trace in the flat list, not even an empty pair of
    // brackets.
    kinds.ById.emplace_back(0, std::make_unique<Ids>());
    kinds.ById.emplace_back(2, std::make_unique<Ids>());
    // Shade has no value named 7, so this leaf takes the path that prints a number.
    kinds.ById.back().second->Leaves.emplace_back(2, MakeLeaf(2, static_cast<Shade>(7), 0));

    Holder holder;
    // Key 6 and the leaf's own Id 0 differ on purpose: the output must show both, each in its
    // place.
    holder.Stocks.emplace_back(6, MakeLeaf(0, Shade::Light, 9));

    Items items;
    items.All.push_back(MakeLeaf(0, Shade::Light, 1));

    struct Case {
        const char* name;
        std::string json;
        const char* expected;
    };
    const Case cases[] = {
        // The keys repeat the models' own fields: one flat list of the models, kind by kind.
        {"keyed by the values", Json(kinds),
         "[\n  {\n    \"Id\": 5,\n    \"Kind\": \"Dark\",\n    \"Count\": 2\n  },\n"
         "  {\n    \"Id\": 2,\n    \"Kind\": 7,\n    \"Count\": 0\n  }\n]"},
        {"named map and nested record", Json(holder),
         "{\n  \"Rate\": 0.5,\n  \"Stocks\": [\n    {\n      \"Id\": 6,\n      \"Leaf\": {\n"
         "        \"Id\": 0,\n        \"Kind\": \"Light\",\n        \"Count\": 9\n      }\n    }\n  ],\n"
         "  \"Main\": {\n    \"Id\": 1,\n    \"Kind\": \"Light\",\n    \"Count\": 3\n  }\n}"},
        // Also the item that saving leaves out: a record read from a file holds only what it stored.
        {"record made of a list", Json(items),
         "[\n  {\n    \"Id\": 0,\n    \"Kind\": \"Light\",\n    \"Count\": 1\n  }\n]"},
        {"empty collections", Json(Kinds{}) + Json(Items{}), "[][]"},
    };
    // The texts are compared whole, so a change of spacing or field order fails as well. The last
    // case joins two results, each a bare pair of brackets without a line break.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.json, c.expected);
    }
}
