/*
 * Gives each tutorial enum a table that pairs its values with their text. TutorialAction and
 * TutorialCondition hold some of these kinds, and their ToString methods print them through
 * EnumToString. A new value needs both its enumerator and a table entry, with the array size
 * raised to match.
 */
#pragma once

#include "core/EnumNames.h"

/* The 25-byte action record is six four-byte fields and one flag byte, so a kind takes four bytes
   there. */
enum class TutorialActionKind : int {
    MarkArrow = 0,
    FocusCamera = 1,
    HighlightPath = 2,
    Open = 3,
    HighlightJoystick = 4
};
enum class TutorialConditionKind : int {
    DigResource = 0,
    OpenBuilding = 1,
    PickupDrop = 2,
    AchieveLevel = 3
};
enum class TutorialTargetType : int { Building = 0, Resource = 1, Drop = 2, Player = 3 };
enum class TutorialEntityKind : int { Arrow = 0, Path = 1 };

template <> struct EnumNames<TutorialActionKind> {
    /* A size larger than the list would still compile and pad the table with value 0, here
       MarkArrow, under an empty name. */
    static constexpr std::array<std::pair<TutorialActionKind, std::string_view>, 5> Entries{{
        {TutorialActionKind::MarkArrow, "MarkArrow"},
        {TutorialActionKind::FocusCamera, "FocusCamera"},
        {TutorialActionKind::HighlightPath, "HighlightPath"},
        {TutorialActionKind::Open, "Open"},
        {TutorialActionKind::HighlightJoystick, "HighlightJoystick"},
    }};
};

template <> struct EnumNames<TutorialConditionKind> {
    static constexpr std::array<std::pair<TutorialConditionKind, std::string_view>, 4> Entries{{
        {TutorialConditionKind::DigResource, "DigResource"},
        {TutorialConditionKind::OpenBuilding, "OpenBuilding"},
        {TutorialConditionKind::PickupDrop, "PickupDrop"},
        {TutorialConditionKind::AchieveLevel, "AchieveLevel"},
    }};
};

template <> struct EnumNames<TutorialTargetType> {
    static constexpr std::array<std::pair<TutorialTargetType, std::string_view>, 4> Entries{{
        {TutorialTargetType::Building, "Building"},
        {TutorialTargetType::Resource, "Resource"},
        {TutorialTargetType::Drop, "Drop"},
        {TutorialTargetType::Player, "Player"},
    }};
};

template <> struct EnumNames<TutorialEntityKind> {
    static constexpr std::array<std::pair<TutorialEntityKind, std::string_view>, 2> Entries{{
        {TutorialEntityKind::Arrow, "Arrow"},
        {TutorialEntityKind::Path, "Path"},
    }};
};
