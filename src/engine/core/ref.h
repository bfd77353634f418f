#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace Quarn {

/// Tells whether one `Tracked` object still exists. A default one is never alive.
class Lifetime {
public:
    bool IsAlive() const { return _generation != 0 && _generations[_slot] == _generation; }
    /// Whether this was taken from an object at all.
    bool IsSet() const { return _generation != 0; }
    bool operator==(const Lifetime&) const = default;

private:
    friend class Tracked;
    static uint32_t _generations[];

    uint32_t _slot = 0;
    uint32_t _generation = 0;
};

/// The base of whatever a `Ref` points at, listens to an `Event` or has `Task` methods: nodes, components, assets
/// and records have it already, and plain classes such as managers derive from it. A copy is a new identity.
class Tracked {
public:
    Lifetime GetLifetime() const { return _lifetime.IsSet() ? _lifetime : BeginLifetime(); }

protected:
    Tracked() = default;
    Tracked(const Tracked&) noexcept {}
    Tracked& operator=(const Tracked&) noexcept { return *this; }
    ~Tracked() { EndLifetime(); }

    /// Empties every `Ref` that was taken to this object so far.
    void EndLifetime();

private:
    Lifetime BeginLifetime() const;

    mutable Lifetime _lifetime;
};

/// An owner for lambda listeners and tasks where there is no object to be one. `Reset` cuts them all off.
class Scope : public Tracked {
public:
    void Reset() { EndLifetime(); }
};

[[noreturn]] void ThrowEmptyRef(const char* function);
[[noreturn]] void ThrowUntracked();

/// The lifetime of a tracked object, also when it is known only by one of its interfaces.
template <class T>
Lifetime LifetimeOf(const T* object) {
    if (!object) return {};
    if constexpr (std::is_base_of_v<Tracked, T>) {
        return object->GetLifetime();
    } else {
        static_assert(std::is_polymorphic_v<T>, "Derive this class from Tracked");
        const auto* tracked = dynamic_cast<const Tracked*>(object);
        if (!tracked) ThrowUntracked();
        return tracked->GetLifetime();
    }
}

/// A pointer that reads as null once its target is destroyed; `->` and `*` on an empty one throw `EmptyRefError`.
/// It converts to and from `T*`, so functions take and return plain pointers. `T` may be only declared, or an
/// interface.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
    Ref(U* target) : _target(target), _lifetime(LifetimeOf(target)) {}
    template <class U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0>
    Ref(const Ref<U>& other) : _target(other.Get()), _lifetime(other._lifetime) {}

    T* Get() const { return _lifetime.IsAlive() ? _target : nullptr; }
    operator T*() const { return Get(); }
    T* operator->() const {
        if (!_lifetime.IsAlive()) ThrowEmptyRef(__PRETTY_FUNCTION__);
        return _target;
    }
    T& operator*() const { return *operator->(); }

    /// The same before and after the target dies.
    size_t Hash() const { return std::hash<const void*>()(_target); }

private:
    template <class>
    friend class Ref;

    T* _target = nullptr;
    Lifetime _lifetime;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace Quarn

template <class T>
struct std::hash<Quarn::Ref<T>> {
    size_t operator()(const Quarn::Ref<T>& ref) const { return ref.Hash(); }
};

// These let the range algorithms compare a Ref with a pointer.
template <class T, class U>
struct std::common_type<Quarn::Ref<T>, U*> : std::common_type<T*, U*> {};
template <class T, class U>
struct std::common_type<U*, Quarn::Ref<T>> : std::common_type<T*, U*> {};
