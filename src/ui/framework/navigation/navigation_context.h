#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "ui/framework/navigation/state_info.h"

namespace Quarn::Corvane {

class ViewConfig;

/// One visit of a view: the view, and at most one state record of each type. Lookups match the exact type, but for
/// `FindAll`.
class NavigationContext {
public:
    explicit NavigationContext(Corvane::ViewConfig* viewConfig);
    virtual ~NavigationContext() = default;

    Corvane::ViewConfig* ViewConfig() const { return _viewConfig; }
    const std::string& ViewName() const;

    /// Stores the record under `T`, in the place of any earlier one.
    template <std::derived_from<StateInfo> T>
    void Set(std::shared_ptr<T> value) {
        _storage[typeid(T)] = std::move(value);
    }

    /// Stores the record under its run-time type.
    void Set(std::shared_ptr<StateInfo> value);

    /// Throws when there is none.
    template <std::derived_from<StateInfo> T>
    std::shared_ptr<T> Get() const {
        return std::static_pointer_cast<T>(_storage.at(typeid(T)));
    }

    /// Null when there is none.
    template <std::derived_from<StateInfo> T>
    std::shared_ptr<T> TryGet() const {
        return _storage.contains(typeid(T)) ? Get<T>() : nullptr;
    }

    /// Every record that is also a `T`, in no particular order.
    template <class T>
    std::vector<std::shared_ptr<T>> FindAll() const {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& [type, record] : _storage) {
            if (auto match = std::dynamic_pointer_cast<T>(record)) found.push_back(std::move(match));
        }
        return found;
    }

    /// Stores a fresh record from each of the view's default contexts.
    void ApplyDefaults();

    /// False when the view was queued in a frame in which the player tapped nothing, as the game's own popups are.
    bool IsAsked() const { return _isAsked; }
    void SetAsked(bool asked) { _isAsked = asked; }

private:
    Ref<Corvane::ViewConfig> _viewConfig;
    bool _isAsked = true;
    std::unordered_map<std::type_index, std::shared_ptr<StateInfo>> _storage;
};

using NavigationContextPtr = std::shared_ptr<NavigationContext>;

/// A navigation with data that analytics reports along with the screen.
class AnalyticsNavigationContext : public NavigationContext {
public:
    using NavigationContext::NavigationContext;

    std::string TrackingData;
};

}  // namespace Quarn::Corvane
