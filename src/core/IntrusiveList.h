#pragma once

#include <cstddef>
#include <span>

#include "core/Asserts.h"
#include "core/IntrusiveListNode.h"

namespace QRT::Core {

// A doubly linked list of components that hold their own links, so joining and leaving allocate
// nothing. A node may be added only while it is in no list. Removing a node clears its links, so a
// walk that removes the node it stands on ends there: read next() before removing to go on.
template <class T>
class IntrusiveList {
public:
    class Iterator {
    public:
        explicit Iterator(T* node) : node_(node) {}
        T& operator*() const { return *node_; }
        T* operator->() const { return node_; }
        Iterator& operator++() {
            node_ = node_->next();
            return *this;
        }
        bool operator==(const Iterator&) const = default;

    private:
        T* node_;
    };

    IntrusiveList() = default;
    IntrusiveList(const IntrusiveList&) = delete;
    IntrusiveList& operator=(const IntrusiveList&) = delete;

    int Count() const { return size_; }
    T* Head() const { return head_.get(); }
    T* Tail() const { return tail_.get(); }
    Iterator begin() const { return Iterator(Head()); }
    Iterator end() const { return Iterator(nullptr); }

    // Appends at the tail.
    void Add(T& node) {
        Links& links = node;
        links.next_.reset();
        if (!Head()) {
            Asserts::Assert(size_ == 0);
            links.previous_.reset();
            head_ = &node;
        } else {
            T* last = Tail();
            if (last) static_cast<Links&>(*last).next_ = &node;
            links.previous_ = last;
        }
        tail_ = &node;
        ++size_;
    }

    // False, changing nothing, when the node is in no list.
    bool Remove(T& node) {
        Links& links = node;
        if (&node == Head()) {
            if (&node == Tail()) {
                Asserts::Assert(size_ == 1);
                head_.reset();
                tail_.reset();
            } else {
                head_ = links.next_;
                if (T* first = Head()) static_cast<Links&>(*first).previous_.reset();
            }
        } else if (&node == Tail()) {
            tail_ = links.previous_;
            if (T* last = Tail()) static_cast<Links&>(*last).next_.reset();
        } else if (!links.previous_ && !links.next_) {
            return false;
        } else {
            if (T* before = links.previous_.get()) static_cast<Links&>(*before).next_ = links.next_;
            if (T* after = links.next_.get()) static_cast<Links&>(*after).previous_ = links.previous_;
        }
        links.next_.reset();
        links.previous_.reset();
        --size_;
        return true;
    }

    void Clear() {
        for (T* node = Head(); node;) {
            Links& links = *node;
            node = links.next_.get();
            links.next_.reset();
            links.previous_.reset();
        }
        head_.reset();
        tail_.reset();
        size_ = 0;
    }

    bool Contains(const T& node) const {
        for (const T& each : *this)
            if (&each == &node) return true;
        return false;
    }

    // Writes the nodes, head first, from array[index]; copies nothing when they would not fit.
    void CopyTo(std::span<T*> array, int index) const {
        const bool fits = index >= 0 && static_cast<std::size_t>(size_) + static_cast<std::size_t>(index) <= array.size();
        Asserts::Assert(fits, "IntrusiveList.CopyTo: the array is too small");
        if (!fits) return;
        for (T& node : *this) array[static_cast<std::size_t>(index++)] = &node;
    }

    // Calls the action with each node, head first; removing the current node ends the walk.
    template <class Action>
    void ForEach(Action&& action) const {
        for (T* node = Head(); node;) {
            action(*node);
            node = node == Tail() ? nullptr : node->next();
        }
    }

private:
    using Links = IntrusiveListNode<T>;

    engine::Ref<T> head_;
    engine::Ref<T> tail_;
    int size_ = 0;
};

}  // namespace QRT::Core
