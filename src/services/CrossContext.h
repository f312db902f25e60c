#pragma once

#include "core/ContextBase.h"

// The one long-lived context of the application: created on first use, survives scene loads.
class CrossContext : public CrossContextBase {
public:
    // FindInstance(), else CreateInstance(); every call searches again.
    static CrossContext& SharedInstance(engine::World& world);
    // The CrossContext of the object tagged "CrossContext", or nullptr.
    static CrossContext* FindInstance(engine::World& world);
    // A new persistent object "CrossContext" with a new CrossContext, whose creation step runs at once.
    static CrossContext& CreateInstance(engine::World& world);
};
