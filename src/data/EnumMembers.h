#pragma once

#include <optional>
#include <string_view>

// Member names of an enumeration, for documents that name members as text. Specialise
// EnumMembers<E> with `static constexpr std::array<std::pair<std::string_view, E>, N> members`.
template <class E>
struct EnumMembers;

// The member with exactly this (case-sensitive) name, or nothing.
template <class E>
constexpr std::optional<E> enumFromName(std::string_view name) {
    for (const auto& [memberName, value] : EnumMembers<E>::members) {
        if (memberName == name) return value;
    }
    return std::nullopt;
}

template <class E>
constexpr std::string_view enumName(E value) {
    for (const auto& [memberName, memberValue] : EnumMembers<E>::members) {
        if (memberValue == value) return memberName;
    }
    return {};
}
