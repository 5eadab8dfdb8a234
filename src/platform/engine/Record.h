/*
 * Erases the type of a copyable value behind a table of copy, move and destroy functions. The
 * constructor picks the table for the decayed type and puts either the value or a pointer to a
 * heap copy in room_. Later operations go through ops_, which therefore must match what room_
 * holds.
 */
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

// A copyable value of any type, kept in place when it fits (records sent with messages mostly
// do), so that carrying one allocates nothing; a larger one lives on the heap.
class Record {
public:
    // Size limit in bytes for in-place storage: a 64-byte type can fit, a 65-byte one goes to the
    // heap.
    static constexpr std::size_t kRoom = 64;

    template <class T>
        requires(!std::is_same_v<std::decay_t<T>, Record>)
    explicit Record(T&& value) : ops_(&kOps<std::decay_t<T>>) {
        using U = std::decay_t<T>;
        // This choice must agree with the one in kOps, or the table would read a pointer as a
        // value.
        if constexpr (kInPlace<U>)
            new (room_) U(std::forward<T>(value));
        else
            new (room_) U*(new U(std::forward<T>(value)));
    }
    Record(const Record& other) : ops_(other.ops_) { ops_->copy(room_, other.room_); }
    // The source keeps its ops_ and still destroys what is left in its own room_.
    Record(Record&& other) noexcept : ops_(other.ops_) { ops_->move(room_, other.room_); }
    Record& operator=(const Record& other) {
        if (this != &other) {
            // Copying first means that an exception from the copy leaves this record unchanged.
            Record copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    Record& operator=(Record&& other) noexcept {
        if (this != &other) {
            // The old value must go while ops_ still describes it; only then is the table
            // replaced.
            ops_->destroy(room_);
            ops_ = other.ops_;
            ops_->move(room_, other.room_);
        }
        return *this;
    }
    ~Record() { ops_->destroy(room_); }

    // The value when it is a T, else null.
    template <class T>
    const T* get() const {
        // The table's address serves as the type tag, so the match is exact: a Record holding a
        // derived type does not read as its base.
        if (ops_ != &kOps<T>) return nullptr;
        if constexpr (kInPlace<T>)
            return std::launder(reinterpret_cast<const T*>(room_));
        else
            return *std::launder(reinterpret_cast<T* const*>(room_));
    }

private:
    struct Ops {
        void (*copy)(std::byte* to, const std::byte* from);
        void (*move)(std::byte* to, std::byte* from);  // leaves `from` for destroy
        void (*destroy)(std::byte* at);
    };

    // The nothrow move is required because Record's own moves are noexcept; a small type whose
    // move may throw goes to the heap.
    template <class T>
    static constexpr bool kInPlace = sizeof(T) <= kRoom && alignof(T) <= alignof(std::max_align_t) &&
                                     std::is_nothrow_move_constructible_v<T>;

    template <class T>
    static T& inPlace(std::byte* at) {
        // The storage is declared as bytes, so launder is needed to reach the object constructed
        // there.
        return *std::launder(reinterpret_cast<T*>(at));
    }
    template <class T>
    static const T& inPlace(const std::byte* at) {
        return *std::launder(reinterpret_cast<const T*>(at));
    }
    template <class T>
    static T*& onHeap(std::byte* at) {
        return *std::launder(reinterpret_cast<T**>(at));
    }
    template <class T>
    static T* onHeap(const std::byte* at) {
        return *std::launder(reinterpret_cast<T* const*>(at));
    }

    template <class T>
    static constexpr Ops kOps = kInPlace<T>
        ? Ops{[](std::byte* to, const std::byte* from) { new (to) T(inPlace<T>(from)); },
              [](std::byte* to, std::byte* from) { new (to) T(std::move(inPlace<T>(from))); },
              [](std::byte* at) { inPlace<T>(at).~T(); }}
        : Ops{[](std::byte* to, const std::byte* from) {
                  new (to) T*(new T(*onHeap<T>(from)));
              },
              [](std::byte* to, std::byte* from) {
                  // Only the pointer changes hands, so a heap value is neither moved nor
                  // reallocated.
                  new (to) T*(onHeap<T>(from));
                  // Without this both records would delete the same object; deleting null does
                  // nothing.
                  onHeap<T>(from) = nullptr;
              },
              [](std::byte* at) { delete onHeap<T>(at); }};

    alignas(std::max_align_t) std::byte room_[kRoom];
    const Ops* ops_;
};

}  // namespace engine
