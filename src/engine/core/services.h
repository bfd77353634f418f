#pragma once

#include <atomic>
#include <memory>
#include <utility>

namespace Quarn {

namespace Detail {

using ServiceSlot = std::atomic<void*>;
template <class T>
inline ServiceSlot serviceSlot = nullptr;

void* CreateService(ServiceSlot& slot, void* (*create)(), void (*destroy)(void*));
void ReplaceService(ServiceSlot& slot, void* service, void (*destroy)(void*));
/// Destroys all services, the one whose constructor finished last going first.
void DestroyServices();

}  // namespace Detail

/// The application's one `T`, made on first use and destroyed with the `Application`. Whatever would be a mutable
/// static or a singleton is a service, so that a test can start a fresh game.
template <class T>
T& Service() {
    void* service = Detail::serviceSlot<T>.load(std::memory_order_acquire);
    if (!service) {
        service = Detail::CreateService(
            Detail::serviceSlot<T>, []() -> void* { return new T(); }, [](void* old) { delete static_cast<T*>(old); });
    }
    return *static_cast<T*>(service);
}

/// The service, or null when it has not been made or is gone. For destructors, and for services that are provided.
template <class T>
T* FindService() {
    return static_cast<T*>(Detail::serviceSlot<T>.load(std::memory_order_acquire));
}

/// Installs a service that needs arguments or stands behind an interface, destroying any earlier one.
template <class T>
T& ProvideService(std::unique_ptr<T> service) {
    T* provided = service.release();
    Detail::ReplaceService(Detail::serviceSlot<T>, provided, [](void* old) { delete static_cast<T*>(old); });
    return *provided;
}

}  // namespace Quarn
