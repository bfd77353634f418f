#pragma once

#include <cstddef>
#include <stdexcept>

namespace Quarn::Corvane {

/// Base of the elements of a `DoubleLinkedList<T>`. Both links are null while the element is in no list.
template <class T>
struct ILink {
    T* Next = nullptr;
    T* Previous = nullptr;
};

/// An intrusive list: the elements carry the links and are owned elsewhere, so no operation allocates.
/// It trusts that a removed element is one of its own and that an added element is in no other list.
template <class T>
class DoubleLinkedList {
public:
    /// Reads the links live, so the element it stands on must stay in the list.
    class Iterator {
    public:
        using value_type = T*;
        using difference_type = std::ptrdiff_t;

        explicit Iterator(T* element = nullptr) : _element(element) {}
        T* operator*() const { return _element; }
        Iterator& operator++() { return *this = Iterator(_element->Next); }
        Iterator operator++(int) {
            const Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator&) const = default;

    private:
        T* _element;
    };

    DoubleLinkedList() = default;
    DoubleLinkedList(const DoubleLinkedList&) = delete;
    DoubleLinkedList& operator=(const DoubleLinkedList&) = delete;

    int Count() const { return _count; }
    T* PeekFirst() const { return _firstLink; }
    T* PeekLast() const { return _lastLink; }
    Iterator begin() const { return Iterator(_firstLink); }
    Iterator end() const { return Iterator(); }

    void AddFirst(T* link) { Insert(link, nullptr, _firstLink); }
    void AddLast(T* link) { Insert(link, _lastLink, nullptr); }

    /// Moves all of `other`'s elements, in their order, to the front of this list.
    void Append(DoubleLinkedList& other) {
        if (&other == this) throw std::logic_error("Cannot Append() with this list.");
        while (other._count > 0) AddFirst(other.RemoveLast());
    }

    bool Contains(const T* link) const {
        for (const T* element : *this) {
            if (element == link) return true;
        }
        return false;
    }

    T* Remove(T* link) {
        if (!link || !IsLinked(link)) throw std::logic_error("Cannot Remove() with this link.");
        (link->Previous ? link->Previous->Next : _firstLink) = link->Next;
        (link->Next ? link->Next->Previous : _lastLink) = link->Previous;
        link->Next = nullptr;
        link->Previous = nullptr;
        --_count;
        return link;
    }

    T* RemoveFirst() { return Remove(_firstLink); }
    T* RemoveLast() { return Remove(_lastLink); }

private:
    bool IsLinked(const T* link) const { return link->Next || link->Previous || link == _firstLink; }

    void Insert(T* link, T* previous, T* next) {
        if (!link || IsLinked(link)) throw std::logic_error("Cannot Add() with this link.");
        link->Previous = previous;
        link->Next = next;
        (previous ? previous->Next : _firstLink) = link;
        (next ? next->Previous : _lastLink) = link;
        ++_count;
    }

    T* _firstLink = nullptr;
    T* _lastLink = nullptr;
    int _count = 0;
};

}  // namespace Quarn::Corvane
