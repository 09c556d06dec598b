/*
 * Passes a component's requests on to its object and, through it, to the world, which runs the
 * sequences and holds the type registry.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return object_->transform();
}
World& Component::world() const {
    return object_->world();
}
const std::string& Component::name() const {
    return object_->name();
}

std::string_view Component::typeName() const {
    // Without type_, the dynamic class is looked up; an unregistered one reads as "Component".
    if (type_) return type_->name;
    const ComponentType* t = world().registry().FindByTypeId(typeid(*this));
    return t ? std::string_view(t->name) : std::string_view("Component");
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Changed before the world is told, so isActiveAndEnabled already gives the new answer during
    // that call.
    enabled_ = enabled;
    world().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    // object_ is null until the component is attached.
    return enabled_ && object_ && object_->activeInHierarchy();
}

SequenceId Component::StartSequence(Sequence sequence) {
    return world().sequences().Start(*this, std::move(sequence));
}
void Component::StopSequence(SequenceId id) {
    world().sequences().Stop(id);
}
void Component::StopAllSequences() {
    world().sequences().StopAll(*this);
}

}  // namespace engine
