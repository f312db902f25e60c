#pragma once

// An entry that wants to tidy up when a pool takes it back.
class IPoolableSceneEntry {
public:
    virtual ~IPoolableSceneEntry() = default;
    virtual void CleanUp() = 0;
};
