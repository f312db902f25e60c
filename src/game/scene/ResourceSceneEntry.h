#pragma once

#include "loop/GameTags.h"
#include "loop/SceneEntry.h"

// A resource placed in the world (a tree, a chest), found by its kind and id.
class ResourceSceneEntry : public SceneEntry {
public:
    std::string_view Tag() const override { return GameTags::Resource; }

    int Id() const { return _id; }
    void SetId(int id) { _id = id; }
    int Kind() const { return _kind; }
    void SetKind(int kind) { _kind = kind; }

private:
    int _id = 0;
    int _kind = 0;
};
