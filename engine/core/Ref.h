#pragma once

#include <memory>

#include "engine/core/ConfigFault.h"

namespace engine {

/// Base of everything a scene can refer to. Carries a liveness token so references know when
/// their target has been destroyed.
class Object {
public:
    Object() : alive_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<const char> liveness() const { return alive_; }

private:
    std::shared_ptr<const char> alive_;
};

/// A reference field set in the scene. Reads as missing once the target is destroyed; dereferencing a
/// missing reference raises a ConfigFault naming the field.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) { Set(target); }  // NOLINT: references are assigned from plain pointers in code
    Ref& operator=(T* target) {
        Set(target);
        return *this;
    }

    void Set(T* target) {
        ptr_ = target;
        token_ = target ? target->liveness() : std::weak_ptr<const char>{};
    }
    T* get() const { return ptr_ && !token_.expired() ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    T& Checked() const {
        T* p = get();
        if (!p) ThrowMissingFault(name_);
        return *p;
    }
    bool operator==(const T* other) const { return get() == other; }

    const char* fieldName() const { return name_; }
    void SetFieldName(const char* name) { name_ = name; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<const char> token_;
    const char* name_ = "reference";
};

class SceneObject;
using ObjectRef = Ref<SceneObject>;

}  // namespace engine
