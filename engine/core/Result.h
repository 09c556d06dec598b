#pragma once

#include <cassert>
#include <string>
#include <utility>
#include <variant>

namespace engine {

/// What went wrong, as one line that names the file, object or device and the problem.
struct Error {
    std::string message;
};

/// The outcome of a call that can fail on data or I/O: a value, or an Error. It is returned, never
/// thrown through game code; a caller that bails out says so in one visible line.
/// (A missing scene reference met at run time is not an Error but a ConfigFault.)
template <class T = void>
class [[nodiscard]] Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}      // NOLINT: implicit on purpose
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}  // NOLINT

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() & {
        assert(ok() && "Result::value() on an error");
        return std::get<0>(state_);
    }
    const T& value() const& {
        assert(ok() && "Result::value() on an error");
        return std::get<0>(state_);
    }
    T&& value() && {
        assert(ok() && "Result::value() on an error");
        return std::get<0>(std::move(state_));
    }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    const std::string& error() const {
        assert(!ok() && "Result::error() on a value");
        return std::get<1>(state_).message;
    }

private:
    std::variant<T, Error> state_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error.message)), failed_(true) {}  // NOLINT

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const {
        assert(failed_ && "Result::error() on success");
        return error_;
    }

private:
    std::string error_;
    bool failed_ = false;
};

/// Shorthand for a failed Result of any type: `return Fail("settings.json: missing key 'store'");`.
inline Error Fail(std::string message) {
    return Error{std::move(message)};
}

}  // namespace engine
