#pragma once

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

namespace Quarn::Corvane {

namespace Volatile {

inline constexpr size_t CacheLineSize = 64;

/// An atomic counter that has a cache line to itself.
struct alignas(CacheLineSize) PaddedLong : std::atomic<int64_t> {
    explicit PaddedLong(int64_t value = 0) : atomic(value) {}
};

}  // namespace Volatile

/// A bounded queue without locks, for one producing thread at a time and one consuming thread.
template <class T>
class ConcurrentRingBuffer {
public:
    /// Rounded up to a power of two, and to at least 2.
    explicit ConcurrentRingBuffer(int capacity)
        : _entries(std::bit_ceil(static_cast<size_t>(std::max(capacity, 2)))), _modMask(Capacity() - 1) {}

    int Capacity() const { return static_cast<int>(_entries.size()); }
    int Count() const {
        const int64_t taken = _consumerCursor.load();
        return static_cast<int>(_producerCursor.load() - taken);
    }
    /// The slot of a sequence number. The first item has the number 1.
    T& operator[](int64_t sequence) { return _entries[sequence & _modMask]; }

    /// Waits while the buffer is full, so the consuming thread must not call it then.
    void Enqueue(T item) {
        const int64_t next = _producerCursor.load() + 1;
        while (_consumerCursor.load() < next - Capacity()) std::this_thread::yield();
        (*this)[next] = std::move(item);
        _producerCursor.store(next);
    }

    /// Waits while the buffer is empty.
    T Dequeue() {
        const int64_t next = _consumerCursor.load() + 1;
        while (_producerCursor.load() < next) std::this_thread::yield();
        T item = std::exchange((*this)[next], T());
        _consumerCursor.store(next);
        return item;
    }

    /// Never waits: an empty buffer gives false and a default item.
    bool TryDequeue(T& item) {
        const bool hasItem = Count() > 0;
        item = hasItem ? Dequeue() : T();
        return hasItem;
    }

private:
    std::vector<T> _entries;
    int _modMask;
    Volatile::PaddedLong _consumerCursor;  ///< The number of the last item taken.
    Volatile::PaddedLong _producerCursor;  ///< The number of the last item published.
};

}  // namespace Quarn::Corvane
