#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/Component.h"
#include "engine/core/FieldTraitsFwd.h"
#include "engine/core/Ref.h"

namespace engine {

/// The argument a scene binds to a handler: none, or one of the kinds a handler may take. The kinds are
/// listed here only; reading, checking and passing them follow from this list.
using HandlerArg = std::variant<std::monostate, int, float, bool, std::string, ObjectRef>;

/// How a handler's parameter type travels in a HandlerArg: as itself, or a SceneObject* as an object path.
template <class A>
struct HandlerParam {
    using Slot = A;
    static A From(const Slot& s) { return s; }
};
template <>
struct HandlerParam<SceneObject*> {
    using Slot = ObjectRef;
    static SceneObject* From(const ObjectRef& r) { return r.get(); }
};

template <class T, class V>
struct IsAlternativeOf : std::false_type {};
template <class T, class... Ts>
struct IsAlternativeOf<T, std::variant<Ts...>> : std::disjunction<std::is_same<T, Ts>...> {};

/// A public operation of a component type that scenes may bind by name.
struct HandlerInfo {
    std::string name;
    /// The kind of argument it takes, holding the value passed when the scene gives none (monostate: none).
    HandlerArg defaultArg;
    std::function<void(Component&, const HandlerArg&)> call;

    template <class A>
    bool Takes() const {
        return std::holds_alternative<typename HandlerParam<A>::Slot>(defaultArg);
    }
};

/// A handler bound in the scene (a button's click, a toggle's change, a tween's completion).
struct HandlerBinding {
    Ref<Component> target;
    const HandlerInfo* handler = nullptr;
    HandlerArg arg;
    bool argGiven = false;  ///< the scene wrote an "arg" (a toggle then passes it instead of its state)

    bool bound() const { return handler != nullptr; }
    /// Calls the handler with its bound argument, under the configuration-fault guard.
    void Invoke() const;
    /// Calls with an argument given by the caller (a toggle passes its new state).
    void Invoke(const HandlerArg& callerArg) const;
};

template <>
struct FieldTraits<HandlerBinding> {
    /// {"target": "Path/To/Object", "component": "Type", "handler": "Name", "arg": value}
    static void Read(const Json& j, HandlerBinding& v, LoadContext& ctx);
    static void Stamp(HandlerBinding& v, const char* name) { v.target.SetFieldName(name); }
};

}  // namespace engine
