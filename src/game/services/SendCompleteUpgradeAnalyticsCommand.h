#pragma once

#include "core/CommandBase.h"
#include "models/UpgradeKind.h"

class CrossContext;

// Reports a bought or free upgrade: "CompleteUpgrade" with its kind, level and whether it was paid.
class SendCompleteUpgradeAnalyticsCommand : public CommandBase<CrossContext> {
public:
    explicit SendCompleteUpgradeAnalyticsCommand(CrossContext& context)
        : CommandBase<CrossContext>(context) {}
    void Execute() override;

    UpgradeKind Kind = UpgradeKind::AxeForce;
    int Level = 0;
    bool IsPaid = false;
};
