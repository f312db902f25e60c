#pragma once

#include "loop/GameTags.h"
#include "scene/TutorialSceneEntry.h"

// A highlighted path of the tutorial.
class TutorialPathSceneEntry : public TutorialSceneEntry {
public:
    std::string_view Tag() const override { return GameTags::TutorialPath; }
};
