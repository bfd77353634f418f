#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

namespace Quarn::Corvane {

/// One ad network's adapter, by identifier. The empty identifier stands for none.
struct AdAdapter {
    QUARN_VALUE(AdAdapter)

    static constexpr const char* EmptyDisplayName = "Empty";
    static const AdAdapter Empty;

    AdAdapter() = default;
    explicit AdAdapter(std::string identifier) : _identifier(std::move(identifier)) {}

    /// The first adapter of the list with that identifier, or `Empty`.
    static AdAdapter FromId(std::string_view id);
    /// The adapter at that position of the list. Throws `std::out_of_range` outside it.
    static AdAdapter FromIndex(int index);

    const std::string& Id() const { return _identifier; }
    std::string DisplayName() const { return _identifier.empty() ? EmptyDisplayName : _identifier; }
    explicit operator std::string() const { return _identifier; }
    /// Its position in the list, or the list's length when it is not there.
    explicit operator int() const;

    bool operator==(const AdAdapter& other) const = default;

private:
    std::string _identifier;
};

/// The adapters that the game knows, from "AdSystem/AdAdapterList".
class AdAdapterList : public Asset {
    QUARN_OBJECT(AdAdapterList, Asset)

public:
    static constexpr const char* AdAdapterListResourcesPath = "AdSystem/AdAdapterList";

    static const AdAdapterList& Instance();
    const std::vector<AdAdapter>& Adapters() const { return _adapters; }
    /// The first adapter with that identifier, or `Empty`.
    const AdAdapter& AdapterWithId(std::string_view id) const;

private:
    std::vector<AdAdapter> _adapters{AdAdapter::Empty};
};

}  // namespace Quarn::Corvane

template <>
struct std::hash<Quarn::Corvane::AdAdapter> {
    size_t operator()(const Quarn::Corvane::AdAdapter& adapter) const { return std::hash<std::string>()(adapter.Id()); }
};
