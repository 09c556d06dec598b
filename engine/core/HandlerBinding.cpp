/*
 * Reads handler bindings from scene JSON and calls them at run time. Read checks the keys, finds
 * the component type and its handler in the registry and settles the argument at once, but leaves
 * the target to a deferred step that looks the object up by path. Until that step has run, a fresh
 * binding has a handler but no target, so Invoke would only log an error.
 */
#include "engine/core/HandlerBinding.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

void HandlerBinding::Invoke() const {
    Invoke(arg);
}

void HandlerBinding::Invoke(const HandlerArg& callerArg) const {
    // A binding without a handler does nothing, while one whose target is gone logs an error and
    // skips the call.
    if (!handler) return;
    Component* c = target.get();
    if (!c) {
        Log::Error(std::string("Handler '") + handler->name + "' has lost its target (" + target.fieldName() +
                   ")");
        return;
    }
    c->world().Guarded(c, [&] { handler->call(*c, callerArg); });
}

void FieldTraits<HandlerBinding>::Read(const Json& j, HandlerBinding& v, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail(std::string("expected a handler binding object, found ") + JsonKindName(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "target" && it.key() != "component" && it.key() != "handler" && it.key() != "arg") {
            LoadContext::Scope s(ctx, it.key());
            ctx.Fail("unknown key '" + it.key() + "' of a handler binding");
        }
    }
    auto text = [&](const char* key) {
        LoadContext::Scope s(ctx, key);
        if (!j.contains(key)) ctx.Fail("missing");
        if (!j[key].is_string()) ctx.Fail(std::string("expected a string, found ") + JsonKindName(j[key]));
        return j[key].get<std::string>();
    };
    const std::string path = text("target");
    const std::string typeName = text("component");
    const std::string handlerName = text("handler");
    const ComponentType* type = ctx.world().registry().Find(typeName);
    if (!type) {
        LoadContext::Scope s(ctx, "component");
        ctx.Fail("unknown component type '" + typeName + "'");
    }
    const HandlerInfo* info = type->FindHandler(handlerName);
    if (!info) {
        LoadContext::Scope s(ctx, "handler");
        ctx.Fail("unknown handler '" + handlerName + "' of " + typeName);
    }
    v.handler = info;
    {
        LoadContext::Scope s(ctx, "arg");
        v.argGiven = j.contains("arg");
        // The default goes in first because its alternative decides the kind read below: with a
        // default of int 0, an "arg" of 5 is read as an int and replaces it, while a monostate
        // default refuses any "arg".
        v.arg = info->defaultArg;
        if (v.argGiven) {
            const Json& given = j["arg"];
            std::visit(
                [&](auto& value) {
                    using Kind = std::decay_t<decltype(value)>;
                    if constexpr (std::is_same_v<Kind, std::monostate>) {
                        ctx.Fail("handler " + handlerName + " takes no argument");
                    } else {
                        FieldTraits<Kind>::Read(given, value, ctx);
                    }
                },
                v.arg);
        }
    }
    // The deferred step writes through this pointer, so the binding must stay at the same address
    // until it has run.
    HandlerBinding* target = &v;
    LoadContext::Scope s(ctx, "target");
    ctx.Defer([target, path, type](LoadContext& c) {
        SceneObject* object = c.ResolveObject(path);
        if (!object) c.Fail("dangling reference: no object at '" + path + "'");
        for (size_t i = 0; i < object->componentCount(); ++i) {
            Component* comp = object->component(i);
            // Compares type pointers, so the type must be exactly the one named; the first such
            // component wins when the object has several.
            if (comp->type() == type) {
                target->target.Set(comp);
                return;
            }
        }
        c.Fail("dangling reference: '" + path + "' has no " + type->name);
    });
}

}  // namespace engine
