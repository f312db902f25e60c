/*
 * Keeps the pace as a few timestamps compared with the caller's clock, so callers ask
 * IsOperationTimeout before working and call MarkOperation after.
 */
#include "gameplay/GameOperationsModel.h"

#include <algorithm>

bool GameOperationsModel::IsOperationTimeout(float time) {
    if (time > LastTimeoutReduceTime + MaxTimeout) {
        Timeout = MaxTimeout;
        Amount = MinAmount;
        // False here by the condition above, so the operation after a pause starts at once.
        return LastTimeoutReduceTime + MaxTimeout > time;
    }
    return LastTimeoutReduceTime + Timeout > time;
}

void GameOperationsModel::MarkOperation(float time) {
    Timeout = std::clamp(Timeout - TimeoutReduceStep, MinTimeout, MaxTimeout);
    LastTimeoutReduceTime = time;
    if (time > LastAmountIncreaseTime + AmountIncreaseTimeout) {
        Amount = std::clamp(Amount + AmountIncreaseStep, MinAmount, MaxAmount);
        LastAmountIncreaseTime = time;
    }
}
