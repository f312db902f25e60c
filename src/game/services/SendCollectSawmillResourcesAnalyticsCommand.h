#pragma once

#include "core/CommandBase.h"

class CrossContext;

// Reports wood taken from a sawmill: "CollectSawmillResources" with the amount.
class SendCollectSawmillResourcesAnalyticsCommand : public CommandBase<CrossContext> {
public:
    explicit SendCollectSawmillResourcesAnalyticsCommand(CrossContext& context)
        : CommandBase<CrossContext>(context) {}
    void Execute() override;

    int Amount = 0;
};
