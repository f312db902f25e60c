/*
 * Checks how the parameter list turns enums, numbers and texts into name and value pairs, and what
 * happens at its limits. The list holds its own text in a fixed capacity, so it must survive
 * changes to its sources, be copied in full and cut what is too long.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/AnalyticsParameterList.h"
#include "world/BuildingKind.h"

namespace {

using Parameter = AnalyticsParameterList::Parameter;

TEST(AnalyticsParameterListTest, ValuesAreWrittenInOrderAndACopyKeepsItsOwnTexts) {
    std::string name = "Kind";
    AnalyticsParameterList list;
    list.AddEnum(name, BuildingKind::Sawmill);
    list.AddEnum("Unknown", static_cast<BuildingKind>(77));
    list.AddNumber("Id", -12);
    list.AddDecimal("GameTime", 12.5f);
    list.Add("IsPaid", "True");
    // The list was given this string's text earlier and must have copied it: the entry still has
    // to read "Kind" below.
    name = "changed";
    AnalyticsParameterList copy = list;
    // Written over with other texts, the original no longer holds what the copy shows.
    list = AnalyticsParameterList{{"Zzzz", "zzzzzzz"}, {"Yyyyyyyyyy", "yyyyyyyyyyyyyyyyyyyyyyyy"}};
    ASSERT_EQ(copy.size(), 5u);
    EXPECT_EQ(copy[0], (Parameter{"Kind", "Sawmill"}));
    EXPECT_EQ(copy[1], (Parameter{"Unknown", "77"})) << "a value no member names is its number";
    EXPECT_EQ(copy[2], (Parameter{"Id", "-12"}));
    EXPECT_EQ(copy[3], (Parameter{"GameTime", "12.5"}));
    EXPECT_EQ(copy[4], (Parameter{"IsPaid", "True"}));
}

TEST(AnalyticsParameterListTest, WhatDoesNotFitIsCutInsteadOfWrittenPastTheEnd) {
    AnalyticsParameterList list;
    const std::string longText(AnalyticsParameterList::TextCapacity, 'x');
    list.Add("Long", longText);
    list.Add("After", "y");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].first, "Long");
    // Name and value share one capacity. "Long" takes 4 characters, so the value is cut by 4,
    // which leaves nothing for "After": it becomes an entry with two empty texts but still counts.
    EXPECT_EQ(list[0].second.size(), AnalyticsParameterList::TextCapacity - 4);
    EXPECT_EQ(list[1], (Parameter{"", ""}));

    AnalyticsParameterList many;
    // Tries three more than fit. The surplus is dropped and the size stops at the maximum.
    for (std::size_t i = 0; i < AnalyticsParameterList::MaxParameters + 3; ++i) {
        many.AddNumber("n", static_cast<long long>(i));
    }
    EXPECT_EQ(many.size(), AnalyticsParameterList::MaxParameters);
}

} // namespace
