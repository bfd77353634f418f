#pragma once

#include "online/connectivity/app_network.h"

namespace Quarn::Corvane {

/// A network check that never doubts the connection, for a game that talks to a `LoopbackServer`.
class AlwaysOnline : public AbstractNetworkCheck {
    void Initialize(Log) override {}
    bool IsAvailable() override { return true; }
    bool WasEverAvailable() const override { return true; }
    NetworkStatus CurrentNetworkStatus() const override { return {}; }
    Task<bool> ScheduleInternetConnectionCheck() override { return TaskFromResult(true); }
};

}  // namespace Quarn::Corvane
