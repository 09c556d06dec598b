#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// A fault in the scene's set-up met at run time: a missing reference or an index outside a scene array.
/// Thrown by the checked accessors below; the engine catches it around every hook, handler and sequence
/// step, logs one line naming the object, component and field, and ends that hook. The game goes on.
class ConfigFault : public std::runtime_error {
public:
    ConfigFault(std::string field, std::string problem)
        : std::runtime_error(field + ": " + problem),
          field_(std::move(field)),
          problem_(std::move(problem)) {}
    const std::string& field() const { return field_; }
    const std::string& problem() const { return problem_; }

private:
    std::string field_;
    std::string problem_;
};

[[noreturn]] void ThrowIndexFault(const char* field, long long index, size_t size);
[[noreturn]] void ThrowMissingFault(const char* field);

/// Checked element access for tables outside the scene (static day tables and the like).
template <class Container>
decltype(auto) CheckedAt(Container& c, long long index, const char* field) {
    if (index < 0 || static_cast<size_t>(index) >= std::size(c)) ThrowIndexFault(field, index, std::size(c));
    return c[static_cast<size_t>(index)];
}

/// An array field of a scene component: a vector whose element access is checked.
template <class T>
class SceneArray {
public:
    SceneArray() = default;
    SceneArray(std::initializer_list<T> init) : items_(init) {}
    explicit SceneArray(std::vector<T> items) : items_(std::move(items)) {}

    T& operator[](long long i) { return items_[Check(i)]; }
    const T& operator[](long long i) const { return items_[Check(i)]; }
    size_t size() const { return items_.size(); }
    int Length() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::vector<T>& items() { return items_; }
    const std::vector<T>& items() const { return items_; }

    const char* fieldName() const { return name_; }
    void SetFieldName(const char* name) { name_ = name; }

private:
    size_t Check(long long i) const {
        if (i < 0 || static_cast<size_t>(i) >= items_.size()) ThrowIndexFault(name_, i, items_.size());
        return static_cast<size_t>(i);
    }

    std::vector<T> items_;
    const char* name_ = "array";
};

}  // namespace engine
