/*
 * Keeps the entries in a linked list, which gives the order, and an index from key to list node,
 * which gives lookup by hash. Both must hold the same keys, so additions go through `try_emplace`,
 * and removals update the two together. List nodes stay where they are when others come or go,
 * which is what lets the index store iterators and, for plain string keys, views into the nodes.
 */
#pragma once

#include <functional>
#include <initializer_list>
#include <list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Quarn {

/// A hash map that is walked in insertion order. References and iterators stay valid until their entry is erased.
/// String keys can be looked up by std::string_view or by a literal without allocating.
template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
    // With a custom `Hash`, string keys fall back to `const K&` lookup, where a literal first
    // becomes a temporary `std::string`.
    static constexpr bool HasPlainStringKeys = std::is_same_v<K, std::string> && std::is_same_v<Hash, std::hash<K>>;
    using KeyView = std::conditional_t<HasPlainStringKeys, std::string_view, const K&>;

public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) { insert(entries.begin(), entries.end()); }
    // The index is rebuilt entry by entry, since a copied one would point into the nodes of
    // `other`.
    OrderedMap(const OrderedMap& other) { insert(other.begin(), other.end()); }
    // Moving a list hands over its nodes, so the iterators and views in the moved index still fit
    // them.
    OrderedMap(OrderedMap&&) noexcept = default;
    // The copy is finished before anything here is replaced, so a copy that throws leaves this map
    // as it was, and self-assignment works.
    OrderedMap& operator=(const OrderedMap& other) { return *this = OrderedMap(other); }
    OrderedMap& operator=(OrderedMap&&) noexcept = default;

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    auto rbegin() const { return _entries.rbegin(); }
    auto rend() const { return _entries.rend(); }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

    iterator find(KeyView key) {
        const auto found = _index.find(key);
        return found == _index.end() ? end() : found->second;
    }
    // The cast lets both overloads share one lookup, which changes nothing in the map.
    const_iterator find(KeyView key) const { return const_cast<OrderedMap*>(this)->find(key); }
    bool contains(KeyView key) const { return _index.contains(key); }
    size_t count(KeyView key) const { return _index.count(key); }

    /// The value, or null when the key is absent.
    V* TryGet(KeyView key) {
        const iterator found = find(key);
        return found == end() ? nullptr : &found->second;
    }
    const V* TryGet(KeyView key) const { return const_cast<OrderedMap*>(this)->TryGet(key); }

    V& at(KeyView key) {
        V* value = TryGet(key);
        if (!value) {
            throw std::out_of_range("The given key was not present in the dictionary.");
        }
        return *value;
    }
    const V& at(KeyView key) const { return const_cast<OrderedMap*>(this)->at(key); }
    // A missing key is appended with a value-initialized `V`: on an empty map of `int`, `map["a"]
    // += 2` leaves 2. Use `TryGet` or `at` to look without inserting.
    V& operator[](KeyView key) { return try_emplace(key).first->second; }

    /// Appends an entry unless the key is present; the flag says whether it did.
    template <class... Args>
    std::pair<iterator, bool> try_emplace(KeyView key, Args&&... args) {
        // When the key is present, `args` are not touched, so an argument passed with `std::move`
        // keeps its value.
        if (const iterator found = find(key); found != end()) {
            return {found, false};
        }
        const iterator added = _entries.emplace(end(), std::piecewise_construct, std::forward_as_tuple(key),
                                                std::forward_as_tuple(std::forward<Args>(args)...));
        // The index key comes from the stored entry and not from `key`, which may view a temporary
        // string of the caller.
        _index.emplace(added->first, added);
        return {added, true};
    }
    std::pair<iterator, bool> emplace(KeyView key, V value) { return try_emplace(key, std::move(value)); }
    // The key is copied, being const inside the pair, while the value is moved.
    std::pair<iterator, bool> insert(value_type entry) { return try_emplace(entry.first, std::move(entry.second)); }

    template <class Iterator>
    void insert(Iterator first, Iterator last) {
        for (; first != last; ++first) {
            // The first of several equal keys wins: {a, 1}, {b, 2}, {a, 3} gives a = 1, b = 2.
            try_emplace(first->first, first->second);
        }
    }

    /// A key that is present keeps its place.
    std::pair<iterator, bool> insert_or_assign(KeyView key, V value) {
        if (const iterator found = find(key); found != end()) {
            found->second = std::move(value);
            return {found, false};
        }
        return try_emplace(key, std::move(value));
    }

    iterator erase(const_iterator position) {
        // The index entry goes first, because its key is read from the node that the next line
        // frees. `position` must not be `end()`.
        _index.erase(position->first);
        return _entries.erase(position);
    }

    size_t erase(KeyView key) {
        const const_iterator found = find(key);
        if (found == end()) {
            return 0;
        }
        erase(found);
        return 1;
    }

    void clear() {
        // The index is emptied first, so that it holds no views of keys that are already freed.
        _index.clear();
        _entries.clear();
    }

    /// Snapshots, for walking while the map changes.
    std::vector<K> Keys() const { return Column<K, 0>(); }
    std::vector<V> Values() const { return Column<V, 1>(); }

    /// Equal entries in the same order.
    bool operator==(const OrderedMap& other) const { return _entries == other._entries; }

private:
    template <class T, size_t Index>
    std::vector<T> Column() const {
        std::vector<T> column;
        column.reserve(size());
        for (const value_type& entry : _entries) {
            column.push_back(std::get<Index>(entry));
        }
        return column;
    }

    std::list<value_type> _entries;
    /// String keys here are views of the keys in `_entries`.
    std::conditional_t<HasPlainStringKeys, std::unordered_map<std::string_view, iterator>,
                       std::unordered_map<K, iterator, Hash>>
        _index;
};

}  // namespace Quarn
