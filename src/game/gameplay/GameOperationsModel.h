#pragma once

// Paces repeated operations at a building (payment installments, exchange lots): the gap between
// operations shrinks with each one until they happen every frame, and their size grows every 10
// seconds of continued work. A pause longer than the largest gap resets both. Not stored.
class GameOperationsModel {
public:
    // Current gap between two operations.
    float Timeout = 0.0f;
    // Time of the last operation.
    float LastTimeoutReduceTime = 0.0f;
    // Largest gap; also the idle time after which the pace resets.
    float MaxTimeout = 0.3f;
    float MinTimeout = 0.000001f;
    float TimeoutReduceStep = 0.025f;
    // Size of one operation.
    int Amount = 1;
    int MinAmount = 1;
    int MaxAmount = 100;
    int AmountIncreaseStep = 5;
    float AmountIncreaseTimeout = 10.0f;
    float LastAmountIncreaseTime = 0.0f;

    // True while the caller must wait; after a pause, resets the pace first.
    bool IsOperationTimeout(float time);
    void MarkOperation(float time);
};
