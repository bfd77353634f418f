#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "content/data/validators.h"
#include "engine/core/ordered_map.h"
#include "serialization/json/json_attributes.h"
#include "serialization/schema/validation_attributes.h"

// What the .cpp files of the game-data records share: their attributes, and searches that pass over null entries.

namespace Quarn::Corvane {

template <class T, class Predicate>
std::shared_ptr<T> FindRecord(const std::vector<std::shared_ptr<T>>& records, Predicate predicate) {
    const auto found =
        std::ranges::find_if(records, [&](const auto& record) { return record && std::invoke(predicate, *record); });
    return found == records.end() ? nullptr : *found;
}

template <class T, class Field, class Value>
std::shared_ptr<T> FindRecord(const std::vector<std::shared_ptr<T>>& records, Field field, const Value& value) {
    return FindRecord(records, [&](const T& record) { return std::invoke(field, record) == value; });
}

/// Null for the empty key, too.
template <class T>
std::shared_ptr<T> RecordUnder(const OrderedMap<std::string, std::shared_ptr<T>>& records, std::string_view key) {
    const std::shared_ptr<T>* found = key.empty() ? nullptr : records.TryGet(key);
    return found ? *found : nullptr;
}

/// Null outside the list.
template <class T>
std::shared_ptr<T> RecordAt(const std::vector<std::shared_ptr<T>>& records, int index) {
    return index >= 0 && index < std::ssize(records) ? records[index] : nullptr;
}

}  // namespace Quarn::Corvane
