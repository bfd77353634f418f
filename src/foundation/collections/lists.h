#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ranges>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/core/random.h"

namespace Quarn::Corvane {

/// The shared empty list that a query hands out, by reference, when it finds nothing.
template <class T>
struct CustomList {
    static const std::vector<T>& Empty() {
        static const std::vector<T> cachedEmpty;
        return cachedEmpty;
    }
};

/// Queries over lists. None allocates; a "default" result is a value-initialised element.
namespace IListExtensions {

template <class List>
std::ranges::range_value_t<List> FirstOrDefault(const List& list) {
    return std::empty(list) ? std::ranges::range_value_t<List>{} : *std::begin(list);
}

template <class List, class Predicate>
std::ranges::range_value_t<List> FirstOrDefault(const List& list, Predicate predicate) {
    const auto found = std::ranges::find_if(list, predicate);
    return found == std::end(list) ? std::ranges::range_value_t<List>{} : *found;
}

/// The first element whose selected value equals `findValue`.
template <class List, class Value, class Selector>
std::ranges::range_value_t<List> FindOrDefault(const List& list, const Value& findValue, Selector selector) {
    return FirstOrDefault(list, [&](const auto& element) { return std::invoke(selector, element) == findValue; });
}

template <class List, class Value>
bool Contains(const List& list, const Value& value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

template <class List, class Predicate>
bool All(const List& list, Predicate predicate) {
    return std::ranges::all_of(list, predicate);
}

template <class List, class Predicate>
int CountElements(const List& list, Predicate predicate) {
    return static_cast<int>(std::ranges::count_if(list, predicate));
}

/// Adds the selected values in list order. Integer sums wrap around.
template <class List, class Selector>
auto Sum(const List& list, Selector selector) {
    using Number = std::remove_cvref_t<std::invoke_result_t<Selector, std::ranges::range_reference_t<const List>>>;
    using Accumulator = std::conditional_t<std::is_integral_v<Number>, uint64_t, Number>;
    Accumulator sum = 0;
    for (const auto& element : list) sum += static_cast<Accumulator>(std::invoke(selector, element));
    return static_cast<Number>(sum);
}

/// Sorts by a comparison that returns a negative number when its first argument goes first.
template <class List, class Comparison>
void Sort(List& list, Comparison comparison) {
    std::ranges::stable_sort(list, [&](const auto& a, const auto& b) { return comparison(a, b) < 0; });
}

}  // namespace IListExtensions

namespace ListExtensions {

/// Removes in constant time by moving the last element into the gap.
template <class T>
void RemoveUnorderedAt(std::vector<T>& list, int index) {
    if (index < 0 || index >= std::ssize(list)) throw std::out_of_range("The index lies outside the list.");
    if (index != std::ssize(list) - 1) list[index] = std::move(list.back());
    list.pop_back();
}

/// Removes the first equal element with `RemoveUnorderedAt`; false when there is none.
template <class T, class Element>
bool RemoveUnordered(std::vector<T>& list, const Element& element) {
    const auto found = std::find(list.begin(), list.end(), element);
    if (found == list.end()) return false;
    RemoveUnorderedAt(list, static_cast<int>(found - list.begin()));
    return true;
}

/// Shuffles with the engine's global generator. Use `QuarnRandom::Shuffle` where a seed must repeat the order.
template <class List>
void Shuffle(List& list) {
    for (int last = static_cast<int>(std::size(list)) - 1; last >= 1; --last) {
        const int picked = Quarn::Random::Range(0, last + 1);
        std::ranges::swap(list[picked], list[last]);
    }
}

/// Disposes every element in order, then empties the list.
template <class Pointer>
void Dispose(std::vector<Pointer>& list) {
    for (const Pointer& element : list) element->Dispose();
    list.clear();
}

template <class List, class Element>
bool ContainsElement(const List& list, const Element& element) {
    return IListExtensions::Contains(list, element);
}

}  // namespace ListExtensions

}  // namespace Quarn::Corvane
