#pragma once

#include "engine/core/services.h"

namespace Quarn::Corvane {

class AppManagers;

/// Makes the registry, and with it every manager, unless it exists, this thread is making it or the application ends.
void MakeAppManagers();

/// What a registry accessor returns. The first read of any manager makes them all, in the registry's order.
template <class T>
T& AppManager() {
    if (!FindService<AppManagers>()) MakeAppManagers();
    return Service<T>();
}

}  // namespace Quarn::Corvane
