#pragma once

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/ConfigFault.h"
#include "engine/core/EnumNames.h"
#include "engine/core/FieldTraitsFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

/// How a field type is read from scene data. Specialise for new kinds of value (asset references).
/// Read fills the value from JSON or calls ctx.Fail(); Stamp gives checked members their field name.
template <class T, class Enable>
struct FieldTraits;

template <class S>
class RecordBuilder;

/// A plain record read field by field (a struct with `static void Describe(RecordBuilder<S>&)`).
template <class S>
concept DescribedRecord = requires(RecordBuilder<S>& b) {
    S::Describe(b);
};

namespace detail {
/// True when ReadFloat would take the value without a fault: readers of many numbers check first and
/// name the element's path only for the one that is wrong.
inline bool IsFloat(const Json& j) {
    return j.is_number() && std::fabs(j.get<double>()) <= std::numeric_limits<float>::max();
}
inline float ReadFloat(const Json& j, LoadContext& ctx) {
    if (!j.is_number()) ctx.Fail(std::string("expected a number, found ") + JsonKindName(j));
    const double d = j.get<double>();
    if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
        ctx.Fail("number " + j.dump() + " is out of range");
    return static_cast<float>(d);
}
template <int N>
void ReadFloats(const Json& j, float* out, LoadContext& ctx) {
    if (!j.is_array() || j.size() != N) ctx.Fail("expected an array of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) {
        const Json& item = j[static_cast<size_t>(i)];
        if (IsFloat(item)) {
            out[i] = static_cast<float>(item.get<double>());
        } else {
            LoadContext::Scope s(ctx, static_cast<size_t>(i));
            out[i] = ReadFloat(item, ctx);
        }
    }
}
}  // namespace detail

template <>
struct FieldTraits<bool> {
    static void Read(const Json& j, bool& v, LoadContext& ctx) {
        if (!j.is_boolean()) ctx.Fail(std::string("expected true or false, found ") + JsonKindName(j));
        v = j.get<bool>();
    }
    static void Stamp(bool&, const char*) {}
};

template <>
struct FieldTraits<int> {
    static void Read(const Json& j, int& v, LoadContext& ctx) {
        if (!j.is_number_integer()) ctx.Fail(std::string("expected an integer, found ") + JsonKindName(j));
        // A number above the signed range is stored unsigned; it must not wrap round to a negative one.
        const bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)
                                                 : j.get<int64_t>() >= INT_MIN && j.get<int64_t>() <= INT_MAX;
        if (!fits)
            ctx.Fail("integer " + j.dump() + " is out of range (" + std::to_string(INT_MIN) + " to " +
                     std::to_string(INT_MAX) + ")");
        v = static_cast<int>(j.get<int64_t>());
    }
    static void Stamp(int&, const char*) {}
};

template <>
struct FieldTraits<float> {
    static void Read(const Json& j, float& v, LoadContext& ctx) { v = detail::ReadFloat(j, ctx); }
    static void Stamp(float&, const char*) {}
};

template <>
struct FieldTraits<std::string> {
    static void Read(const Json& j, std::string& v, LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail(std::string("expected a string, found ") + JsonKindName(j));
        v = j.get<std::string>();
    }
    static void Stamp(std::string&, const char*) {}
};

template <int N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
    static void Read(const Json& j, glm::vec<N, float, glm::defaultp>& v, LoadContext& ctx) {
        detail::ReadFloats<N>(j, &v[0], ctx);
    }
    static void Stamp(glm::vec<N, float, glm::defaultp>&, const char*) {}
};

/// Rotations are written as Euler angles in degrees.
template <>
struct FieldTraits<glm::quat> {
    static void Read(const Json& j, glm::quat& v, LoadContext& ctx) {
        glm::vec3 e;
        detail::ReadFloats<3>(j, &e[0], ctx);
        v = EulerToQuat(e);
    }
    static void Stamp(glm::quat&, const char*) {}
};

/// Enumerations are written by name, from the table EC_ENUM_NAMES declares next to the enum.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static_assert(NamedEnum<E>, "an enumeration read from scene files declares its names with EC_ENUM_NAMES");
    static void Read(const Json& j, E& v, LoadContext& ctx) {
        if (!j.is_string()) {
            const std::string found = j.is_number() ? j.dump() : std::string(JsonKindName(j));
            ctx.Fail("expected the name of a value (one of " + AllowedNames<E>() + "), found " + found);
        }
        const std::string name = j.get<std::string>();
        if (!ValueOf(name, v)) ctx.Fail("unknown value '" + name + "' (one of " + AllowedNames<E>() + ")");
    }
    static void Stamp(E&, const char*) {}
};

/// A reference: a scene path to an object (Ref<SceneObject>) or to the object carrying the component.
template <class T>
struct FieldTraits<Ref<T>> {
    static void Read(const Json& j, Ref<T>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v.Set(nullptr);
            return;
        }
        if (!j.is_string()) ctx.Fail(std::string("expected a scene path, found ") + JsonKindName(j));
        std::string path = j.get<std::string>();
        Ref<T>* target = &v;
        ctx.Defer([target, path](LoadContext& c) {
            SceneObject* object = c.ResolveObject(path);
            if (!object) c.Fail("dangling reference: no object at '" + path + "'");
            if constexpr (std::is_same_v<T, SceneObject>) {
                target->Set(object);
            } else {
                T* component = object->template GetComponent<T>();
                if (!component)
                    c.Fail("dangling reference: '" + path + "' has no component of the field's type");
                target->Set(component);
            }
        });
    }
    static void Stamp(Ref<T>& v, const char* name) { v.SetFieldName(name); }
};

template <class T>
struct FieldTraits<SceneArray<T>> {
    static void Read(const Json& j, SceneArray<T>& v, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail(std::string("expected an array, found ") + JsonKindName(j));
        auto& items = v.items();
        items.clear();
        items.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            LoadContext::Scope s(ctx, i);
            FieldTraits<T>::Read(j[i], items[i], ctx);
        }
    }
    static void Stamp(SceneArray<T>& v, const char* name) {
        v.SetFieldName(name);
        for (T& item : v.items()) FieldTraits<T>::Stamp(item, name);
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& v, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail(std::string("expected an array, found ") + JsonKindName(j));
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            LoadContext::Scope s(ctx, i);
            FieldTraits<T>::Read(j[i], v[i], ctx);
        }
    }
    static void Stamp(std::vector<T>& v, const char* name) {
        for (T& item : v) FieldTraits<T>::Stamp(item, name);
    }
};

/// The fields of a record or a component type: readers and stampers by name, built once per type.
template <class S>
class FieldTable {
public:
    struct Entry {
        const char* name;
        void (*read)(const Entry&, S&, const Json&, LoadContext&);
        void (*stamp)(const Entry&, S&);
        // Member pointer kept type-erased: byte offset would not survive virtual bases, so store a thunk.
        std::function<void*(S&)> address;
    };

    /// Derived is S itself for records, the component class for component types.
    template <class Derived, class M>
    void Add(const char* name, M Derived::*member) {
        Entry e{name, nullptr, nullptr,
                [member](S& s) -> void* { return &(static_cast<Derived&>(s).*member); }};
        e.read = [](const Entry& self, S& s, const Json& j, LoadContext& ctx) {
            FieldTraits<M>::Read(j, *static_cast<M*>(self.address(s)), ctx);
        };
        e.stamp = [](const Entry& self, S& s) {
            FieldTraits<M>::Stamp(*static_cast<M*>(self.address(s)), self.name);
        };
        entries_.push_back(std::move(e));
    }
    /// A member of a plain struct the type holds (its settings), written flat among the type's own fields.
    template <class Derived, class R, class M>
    void Add(const char* name, R Derived::*record, M R::*member) {
        Entry e{name, nullptr, nullptr,
                [record, member](S& s) -> void* { return &((static_cast<Derived&>(s).*record).*member); }};
        e.read = [](const Entry& self, S& s, const Json& j, LoadContext& ctx) {
            FieldTraits<M>::Read(j, *static_cast<M*>(self.address(s)), ctx);
        };
        e.stamp = [](const Entry& self, S& s) {
            FieldTraits<M>::Stamp(*static_cast<M*>(self.address(s)), self.name);
        };
        entries_.push_back(std::move(e));
    }

    const Entry* Find(std::string_view name) const {
        for (const Entry& e : entries_) {
            if (name == e.name) return &e;
        }
        return nullptr;
    }
    const std::vector<Entry>& entries() const { return entries_; }

    /// Reads every key of a JSON object; a key that is not a field is an error unless listed in `skip`.
    void ReadObject(S& s, const Json& j, LoadContext& ctx, std::string_view owner,
                    std::initializer_list<std::string_view> skip = {}) const {
        if (!j.is_object()) ctx.Fail(std::string("expected an object, found ") + JsonKindName(j));
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            bool skipped = false;
            for (std::string_view k : skip) skipped = skipped || k == key;
            if (skipped) continue;
            const Entry* e = Find(key);
            if (!e) {
                LoadContext::Scope scope(ctx, key);
                ctx.Fail("unknown field '" + key + "' of " + std::string(owner));
            }
            LoadContext::Scope scope(ctx, LoadContext::PlainKey{e->name});  // a field's name needs no escape
            e->read(*e, s, it.value(), ctx);
        }
    }
    void StampAll(S& s) const {
        for (const Entry& e : entries_) e.stamp(e, s);
    }

private:
    std::vector<Entry> entries_;
};

template <class S>
class RecordBuilder {
public:
    explicit RecordBuilder(FieldTable<S>& table) : table_(&table) {}
    template <class M>
    RecordBuilder& Field(const char* name, M S::*member) {
        table_->Add(name, member);
        return *this;
    }

private:
    FieldTable<S>* table_;
};

template <DescribedRecord S>
const FieldTable<S>& RecordFields() {
    static const FieldTable<S> table = [] {
        FieldTable<S> t;
        RecordBuilder<S> b(t);
        S::Describe(b);
        return t;
    }();
    return table;
}

template <DescribedRecord S>
struct FieldTraits<S> {
    static void Read(const Json& j, S& v, LoadContext& ctx) {
        RecordFields<S>().ReadObject(v, j, ctx, "record");
    }
    static void Stamp(S& v, const char*) { RecordFields<S>().StampAll(v); }
};

}  // namespace engine
