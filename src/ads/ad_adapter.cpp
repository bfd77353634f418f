/*
 * Looks up ad adapters by identifier or by position in one list loaded from the resources. The
 * conversions both ways go through that list, so an index means something only for its present
 * order. An unknown identifier gives the empty adapter, whereas an index out of range throws.
 */
#include "ads/ad_adapter.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/reflection/describe.h"
#include "engine/resources/resources.h"

namespace Quarn::Corvane {

const AdAdapter AdAdapter::Empty;

QUARN_DESCRIBE_VALUE(AdAdapter) { QUARN_FIELD(_identifier); }

QUARN_DESCRIBE(AdAdapterList) { QUARN_FIELD(_adapters); }

AdAdapter AdAdapter::FromId(std::string_view id) { return AdAdapterList::Instance().AdapterWithId(id); }

AdAdapter AdAdapter::FromIndex(int index) {
    const std::vector<AdAdapter>& adapters = AdAdapterList::Instance().Adapters();
    if (index < 0 || index >= static_cast<int>(adapters.size())) {
        throw std::out_of_range(fmt::format("Invalid cast from index {0} to AdAdapter", index));
    }
    return adapters[index];
}

AdAdapter::operator int() const {
    const std::vector<AdAdapter>& adapters = AdAdapterList::Instance().Adapters();
    // For an adapter not in the list, `find` gives the end: with three adapters the result is 3,
    // which `FromIndex` rejects.
    return static_cast<int>(std::ranges::find(adapters, *this) - adapters.begin());
}

const AdAdapterList& AdAdapterList::Instance() { return *Resources::Load<AdAdapterList>(AdAdapterListResourcesPath); }

const AdAdapter& AdAdapterList::AdapterWithId(std::string_view id) const {
    const auto found = std::ranges::find(_adapters, id, &AdAdapter::Id);
    // Both choices outlive the call, one in the list and one static, so returning a reference
    // works.
    return found == _adapters.end() ? AdAdapter::Empty : *found;
}

}  // namespace Quarn::Corvane
