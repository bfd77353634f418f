#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/task.h"

namespace Quarn {

enum class ConnectionType { None, LocalNetwork, MobileData };

/// The device's connection, and whether a host can be reached over it. A service that a test can provide.
class Connectivity : public Tracked {
public:
    virtual ~Connectivity() = default;
    static Connectivity& Current();

    /// None when the game was started offline.
    virtual ConnectionType Type() const;
    /// Tries a TCP connection on a worker, and always answers. An empty host means the game server, and its stand-in
    /// is always reached.
    virtual Task<bool> Probe(std::string host, int port, float timeoutSeconds);

    Event<> OnTypeChanged;
};

}  // namespace Quarn
