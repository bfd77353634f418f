#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace Quarn::Corvane {

/// Holds at most one object, or a null entry, for each class derived from `T`.
template <class T>
class Context {
public:
    template <class U>
    void Set(std::shared_ptr<U> value) {
        _storage[typeid(U)] = std::move(value);
    }

    /// True when there is an entry, even a null one.
    template <class U>
    bool TryGet(std::shared_ptr<U>& value) const {
        value = Get<U>();
        return _storage.contains(typeid(U));
    }

    template <class U>
    std::shared_ptr<U> Get() const {
        const auto found = _storage.find(typeid(U));
        return found == _storage.end() ? nullptr : std::static_pointer_cast<U>(found->second);
    }

    template <class U, class Factory>
    std::shared_ptr<U> GetOrCreate(Factory factory) {
        if (!_storage.contains(typeid(U))) Set<U>(factory());
        return Get<U>();
    }

    /// Stores a null entry on a miss.
    template <class U>
    std::shared_ptr<U> GetOrDefault() {
        return GetOrCreate<U>([] { return nullptr; });
    }

    void Clear() { _storage.clear(); }

private:
    std::unordered_map<std::type_index, std::shared_ptr<T>> _storage;
};

}  // namespace Quarn::Corvane
