#pragma once

#include "loop/GameCommandBase.h"
#include "models/UpgradeKind.h"

class UpgradeModel;

// The upgrade commands act on one upgrade `Kind`, set by the caller before Execute.
class UpgradeCommandBase : public GameCommandBase {
public:
    explicit UpgradeCommandBase(GameContext& context) : GameCommandBase(context) {}

    UpgradeKind Kind = UpgradeKind::AxeForce;

protected:
    // The lowest level of `Kind` above the owned run of levels, or nullptr when the last is owned.
    UpgradeModel* FindNextLevel() const;
    // Makes `next` owned, charges its price when `isPaid`, awards its experience, reports it and
    // puts its value into effect.
    void Obtain(UpgradeModel& next, bool isPaid);
};
