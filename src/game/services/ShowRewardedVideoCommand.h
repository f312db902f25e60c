#pragma once

#include "core/CommandBase.h"
#include "services/IAdsManager.h"

class CrossContext;

// Shows a rewarded video when one is loaded, and records on the ad timing model whether the
// player watched it to the end or closed it early.
class ShowRewardedVideoCommand : public CommandBase<CrossContext> {
public:
    explicit ShowRewardedVideoCommand(CrossContext& context) : CommandBase<CrossContext>(context) {}
    void Execute() override;
    // The same, answering whether the video started; one that did not will never close.
    bool Show();

private:
    void OnRewardedVideoShown(bool watched);

    // Listens for the end of the video this command showed, until it ends.
    engine::ScopedConnection _completion;
};
