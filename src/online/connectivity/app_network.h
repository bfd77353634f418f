#pragma once

#include <memory>

#include "engine/core/event.h"
#include "engine/core/task.h"
#include "foundation/diagnostics/logging.h"
#include "online/connectivity/network_status.h"

namespace Quarn::Corvane {

/// One way of finding out whether the internet can be used.
class AbstractNetworkCheck : public Tracked {
public:
    virtual ~AbstractNetworkCheck() = default;

    virtual void Initialize(Log log) = 0;
    virtual bool IsAvailable() = 0;
    virtual bool WasEverAvailable() const = 0;
    virtual NetworkStatus CurrentNetworkStatus() const = 0;
    /// Probes as soon as it can, and gives the availability after that.
    virtual Task<bool> ScheduleInternetConnectionCheck() = 0;

    Event<bool> OnChanged;

protected:
    void NotifyChange(bool available) { OnChanged.Raise(available); }
};

/// Whether the game is online. Before `Initialize` it is not.
class AppNetwork : public Tracked {
public:
    /// Uses the platform's connectivity helper unless given another check.
    void Initialize(std::unique_ptr<AbstractNetworkCheck> check = nullptr);

    bool IsAvailable() const { return _check && _check->IsAvailable(); }
    bool WasEverAvailable() const { return _check && _check->WasEverAvailable(); }
    bool IsCompletelyOffline() const { return !WasEverAvailable(); }
    NetworkStatus CurrentNetworkStatus() const {
        return _check ? _check->CurrentNetworkStatus() : NetworkStatus::Invalid;
    }
    Task<bool> ScheduleInternetConnectionCheck() const;

    /// With the new availability.
    Event<bool> OnChanged;

private:
    std::unique_ptr<AbstractNetworkCheck> _check;
};

}  // namespace Quarn::Corvane
