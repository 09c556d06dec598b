#pragma once

#include <array>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

/// One value of an enumeration as scene files write it.
template <class E>
struct EnumName {
    std::string_view name;
    E value;
};

/// Declares the scene names of an enumeration's values, once, at namespace scope next to the enum:
///   EC_ENUM_NAMES(MeshKind, {"box", MeshKind::Box}, {"sphere", MeshKind::Sphere})
/// A scene field of that type is then written by name, and a name outside the table is refused.
#define EC_ENUM_NAMES(E, ...)                                       \
    [[maybe_unused]] constexpr auto EnumNamesOf(E) {                \
        return std::to_array<::engine::EnumName<E>>({__VA_ARGS__}); \
    }

/// An enumeration with a name table (found by argument-dependent lookup next to the enum).
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    EnumNamesOf(e);
};

/// The scene name of a value; empty when the table lacks it.
template <NamedEnum E>
constexpr std::string_view NameOf(E value) {
    for (const EnumName<E>& n : EnumNamesOf(E{})) {
        if (n.value == value) return n.name;
    }
    return {};
}

/// The value of a scene name; false when no value has it.
template <NamedEnum E>
constexpr bool ValueOf(std::string_view name, E& out) {
    for (const EnumName<E>& n : EnumNamesOf(E{})) {
        if (n.name == name) {
            out = n.value;
            return true;
        }
    }
    return false;
}

/// Every name of the table, for messages: "box, sphere, cylinder".
template <NamedEnum E>
std::string AllowedNames() {
    std::string out;
    for (const EnumName<E>& n : EnumNamesOf(E{})) {
        if (!out.empty()) out += ", ";
        out += n.name;
    }
    return out;
}

}  // namespace engine
