#pragma once

#include "core/CommandBase.h"
#include "world/ResourceKind.h"

class CrossContext;

// Reports a resource dug empty: "CollectResource" with its kind and total amount.
class SendCollectResourceAnalyticsCommand : public CommandBase<CrossContext> {
public:
    explicit SendCollectResourceAnalyticsCommand(CrossContext& context)
        : CommandBase<CrossContext>(context) {}
    void Execute() override;

    ResourceKind Kind = ResourceKind::Wood;
    int TotalAmount = 0;
};
