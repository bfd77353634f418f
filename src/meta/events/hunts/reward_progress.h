#pragma once

#include <cstdint>

namespace Quarn::Corvane {

/// Progress on a ladder of rewards, live or as it stood when a run began.
class IRewardProgress {
public:
    virtual ~IRewardProgress() = default;

    virtual int64_t AbsoluteProgress() const = 0;
    virtual int PreviousRewardTarget() const = 0;
    virtual int NextRewardTarget() const = 0;
    virtual bool HasUnclaimedReward() const = 0;
};

}  // namespace Quarn::Corvane
