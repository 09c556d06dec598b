/*
 * Keeps the component types and, through them, creates components and calls handlers by name. Both
 * indexes point into the objects types_ owns. Create marks a new component with its type; Invoke
 * goes by that mark or, without one, by the dynamic class.
 */
#include "engine/core/ComponentRegistry.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

const HandlerInfo* ComponentType::FindHandler(std::string_view handler) const {
    for (const HandlerInfo& h : handlers) {
        if (h.name == handler) return &h;
    }
    return nullptr;
}

const ComponentType& ComponentRegistry::Add(std::unique_ptr<ComponentType> type) {
    assert(!byName_.count(type->name) && "two component types share one name");
    // The pointers are taken before the move; each type stays at its heap address when types_
    // grows, so they remain valid.
    byName_[type->name] = type.get();
    byId_[type->id] = type.get();
    types_.push_back(std::move(type));
    return *types_.back();
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::FindByTypeId(std::type_index id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

Component* ComponentRegistry::Create(const ComponentType& type, SceneObject& object) const {
    std::unique_ptr<Component> c = type.create();
    // Set before AddComponent, so that hooks run there can see the type.
    c->type_ = &type;
    return &object.AddComponent(std::move(c), type.ticks);
}

bool ComponentRegistry::Invoke(SceneObject& object, std::string_view handler, const HandlerArg& arg) const {
    bool found = false;
    for (size_t i = 0; i < object.componentCount(); ++i) {
        Component* c = object.component(i);
        const ComponentType* type = c->type() ? c->type() : FindByTypeId(typeid(*c));
        const HandlerInfo* h = type ? type->FindHandler(handler) : nullptr;
        if (!h) continue;
        // Set before the call: the result tells that a handler exists, not that it finished
        // without a fault.
        found = true;
        object.world().Guarded(c, [&] { h->call(*c, arg); });
    }
    return found;
}

}  // namespace engine
