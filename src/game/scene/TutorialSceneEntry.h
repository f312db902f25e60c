#pragma once

#include "loop/SceneEntry.h"

// What the tutorial shows in the world; Id is the id of the tutorial arrow (or path) shown.
class TutorialSceneEntry : public SceneEntry {
public:
    int Id = 0;
};
