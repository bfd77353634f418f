/*
 * Holds the state behind tracked lifetimes, listener lists and services. A lifetime pairs a slot
 * with the generation that slot had when it was handed out; ending it raises the slot's
 * generation, so older copies stop matching. Listener lists use this to drop dead owners, and copy
 * their vector before a change while a snapshot shares it. Services sit in order of registration
 * and are destroyed from the newest back.
 */
#include <algorithm>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/services.h"

namespace Quarn {
namespace {

// The tables never move, so reading a lifetime takes no lock. Pages that are never touched cost no memory.
constexpr uint32_t SlotCapacity = 1u << 22;
// An entry has meaning only while its slot is on the free list.
uint32_t nextFreeSlot[SlotCapacity];
uint32_t firstFreeSlot = 0;  // Slot 0 is never handed out, and ends the free list.
uint32_t slotsUsed = 1;
std::mutex slotMutex;

struct ServiceEntry {
    Detail::ServiceSlot* slot;
    void (*destroy)(void*);
};
// Recursive because CreateService holds it while calling ReplaceService, and while running a
// create function that may ask for another service.
std::recursive_mutex serviceMutex;

std::vector<ServiceEntry>& Services() {
    static std::vector<ServiceEntry> services;
    return services;
}

}  // namespace

uint32_t Lifetime::_generations[SlotCapacity];

Lifetime Tracked::BeginLifetime() const {
    const std::lock_guard lock(slotMutex);
    if (firstFreeSlot != 0) {
        _lifetime._slot = std::exchange(firstFreeSlot, nextFreeSlot[firstFreeSlot]);
    } else {
        if (slotsUsed == SlotCapacity) throw std::length_error("Too many tracked objects.");
        _lifetime._slot = slotsUsed++;
        // The table starts as zeros, so a fresh slot is raised to 1. A reused slot keeps the
        // generation that EndLifetime left.
        Lifetime::_generations[_lifetime._slot] = 1;
    }
    _lifetime._generation = Lifetime::_generations[_lifetime._slot];
    return _lifetime;
}

void Tracked::EndLifetime() {
    if (!_lifetime.IsSet()) return;
    const std::lock_guard lock(slotMutex);
    // A slot whose generations are used up is retired.
    if (++Lifetime::_generations[_lifetime._slot] != 0) {
        nextFreeSlot[_lifetime._slot] = std::exchange(firstFreeSlot, _lifetime._slot);
    }
    _lifetime = {};
}

// Expects a signature that ends like "[T = Enemy]": 4 skips the marker and the fifth character
// dropped is the closing bracket, leaving "Enemy".
void ThrowEmptyRef(const char* function) {
    const std::string_view signature = function;
    const size_t start = signature.rfind("T = ");
    const std::string_view type =
        start == std::string_view::npos ? "object" : signature.substr(start + 4, signature.size() - start - 5);
    throw EmptyRefError(fmt::format("The reference to a {} is empty, or its target was destroyed.", type));
}

void ThrowUntracked() { throw std::logic_error("The object behind this interface must derive from Tracked."); }

namespace Detail {

// A use count above 1 means a raise still walks the vector, so the change goes to a copy.
// References taken from an earlier Edit may then point to the old one.
std::vector<Listener>& ListenerList::Edit() {
    if (!_listeners) {
        _listeners = std::make_shared<std::vector<Listener>>();
    } else if (_listeners.use_count() > 1) {
        _listeners = std::make_shared<std::vector<Listener>>(*_listeners);
    }
    return *_listeners;
}

void ListenerList::SweepDead(std::vector<Listener>& listeners) {
    std::erase_if(listeners, [](const Listener& listener) { return !listener.owner.IsAlive(); });
    // With 40 left alive the next sweep comes at 80. The floor of 16 spares short lists.
    _sweepAt = std::max<size_t>(16, 2 * listeners.size());
}

void ListenerList::Add(Listener listener) {
    std::vector<Listener>& listeners = Edit();
    if (listeners.size() >= _sweepAt) SweepDead(listeners);
    listeners.push_back(std::move(listener));
}

void ListenerList::RemoveLast(const Listener& listener) {
    // Looking first avoids copying a shared list when there is nothing to remove.
    if (!Contains(listener)) return;
    std::vector<Listener>& listeners = Edit();
    const auto found = std::find(listeners.rbegin(), listeners.rend(), listener);
    // The base of a reverse iterator lies one past its element, hence the step before converting.
    if (found != listeners.rend()) listeners.erase(std::next(found).base());
}

// These walk the whole list anyway, so they sweep it too.
void ListenerList::RemoveEvery(const Listener& listener) {
    if (!Contains(listener)) return;
    std::vector<Listener>& listeners = Edit();
    std::erase(listeners, listener);
    SweepDead(listeners);
}

void ListenerList::RemoveOwnedBy(Lifetime owner) {
    if (!_listeners) return;
    std::vector<Listener>& listeners = Edit();
    std::erase_if(listeners, [owner](const Listener& listener) { return listener.owner == owner; });
    SweepDead(listeners);
}

bool ListenerList::Contains(const Listener& listener) const {
    return _listeners && std::ranges::find(*_listeners, listener) != _listeners->end();
}

size_t ListenerList::Count() const {
    if (!_listeners) return 0;
    // Dead listeners stay stored until a sweep, so the vector's size would count too many.
    return std::ranges::count_if(*_listeners, [](const Listener& listener) { return listener.owner.IsAlive(); });
}

void* CreateService(ServiceSlot& slot, void* (*create)(), void (*destroy)(void*)) {
    const std::lock_guard lock(serviceMutex);
    // Tested under the lock, since another thread may have filled the slot while this one waited.
    if (!slot) ReplaceService(slot, create(), destroy);
    return slot;
}

void ReplaceService(ServiceSlot& slot, void* service, void (*destroy)(void*)) {
    const std::lock_guard lock(serviceMutex);
    if (void* old = slot.exchange(nullptr)) destroy(old);
    // Keeps one entry per slot. The replacement moves to the end, and so is destroyed before the
    // services registered earlier.
    std::erase_if(Services(), [&slot](const ServiceEntry& entry) { return entry.slot == &slot; });
    Services().push_back({&slot, destroy});
    slot = service;
}

void DestroyServices() {
    while (true) {
        // The lock is let go before the destructor runs, which may wait for a thread that asks for a service.
        std::unique_lock lock(serviceMutex);
        if (Services().empty()) return;
        // A service that asked for another while being created was registered after it, so going
        // from the back destroys the dependent first. Reading the list afresh each turn also
        // catches services registered by a destructor.
        const ServiceEntry entry = Services().back();
        Services().pop_back();
        lock.unlock();
        entry.destroy(entry.slot->exchange(nullptr));
    }
}

}  // namespace Detail
}  // namespace Quarn
