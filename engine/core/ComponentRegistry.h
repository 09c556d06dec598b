#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/HandlerBinding.h"

namespace engine {

/// A component type known to scene files: its name, its fields and its handlers.
struct ComponentType {
    std::string name;
    std::type_index id = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    Tick ticks = Tick::None;
    FieldTable<Component> fields;
    std::vector<HandlerInfo> handlers;

    const HandlerInfo* FindHandler(std::string_view handler) const;
    void StampFields(Component& c) const { fields.StampAll(c); }
};

/// Built by a component class's static Describe(TypeBuilder<T>&), next to its definition.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(&type) {}

    template <class M, class Owner>
    TypeBuilder& Field(const char* name, M Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        type_->fields.template Add<T, M>(name, static_cast<M T::*>(member));
        return *this;
    }
    /// A member of a settings struct the component holds, written as a field of the component itself.
    template <class R, class Owner, class M>
    TypeBuilder& Field(const char* name, R Owner::*record, M R::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        type_->fields.template Add<T, R, M>(name, static_cast<R T::*>(record), member);
        return *this;
    }
    template <class Owner>
    TypeBuilder& Handler(const char* name, void (Owner::*fn)()) {
        type_->handlers.push_back(
            {name, std::monostate{}, [fn](Component& c, const HandlerArg&) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <class Owner, class A>
    TypeBuilder& Handler(const char* name, void (Owner::*fn)(A)) {
        using Param = HandlerParam<std::remove_cvref_t<A>>;
        using Slot = typename Param::Slot;
        static_assert(IsAlternativeOf<Slot, HandlerArg>::value && !std::is_same_v<Slot, std::monostate>,
                      "a handler takes one of HandlerArg's kinds, or a SceneObject*");
        type_->handlers.push_back(
            {name, HandlerArg(std::in_place_type<Slot>), [fn](Component& c, const HandlerArg& arg) {
                 const Slot* given = std::get_if<Slot>(&arg);
                 (static_cast<T&>(c).*fn)(Param::From(given ? *given : Slot{}));
             }});
        return *this;
    }

private:
    ComponentType* type_;
};

/// Every component type a scene file may name.
class ComponentRegistry {
public:
    /// Registers T under its declared EC_COMPONENT name; registering a type again changes nothing.
    template <class T>
    const ComponentType& Register() {
        if (const ComponentType* known = FindByTypeId(typeid(T))) return *known;
        auto type = std::make_unique<ComponentType>();
        type->name = std::string(T::kTypeName);
        type->id = typeid(T);
        type->ticks = TicksOf<T>();
        type->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        TypeBuilder<T> builder(*type);
        if constexpr (requires { T::Describe(builder); }) T::Describe(builder);
        return Add(std::move(type));
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* FindByTypeId(std::type_index id) const;
    /// Creates a component of a registered type on the object (hooks run as for AddComponent).
    Component* Create(const ComponentType& type, SceneObject& object) const;
    /// Calls the handler on every component of the object whose type has it; false when none has.
    bool Invoke(SceneObject& object, std::string_view handler, const HandlerArg& arg = {}) const;

private:
    const ComponentType& Add(std::unique_ptr<ComponentType> type);
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string, ComponentType*> byName_;
    std::unordered_map<std::type_index, ComponentType*> byId_;
};

}  // namespace engine
