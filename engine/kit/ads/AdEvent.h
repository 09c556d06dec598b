#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine::ads {

using SubscriptionId = uint64_t;

/// One SDK event with its handlers. Handlers are keyed by their owner so a listener can drop all of
/// its handlers at once; a handler removed while the event is being delivered is not called again.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    explicit AdEvent(const char* name) : name_(name) {}
    AdEvent(const AdEvent&) = delete;
    AdEvent& operator=(const AdEvent&) = delete;

    const char* name() const { return name_; }

    SubscriptionId Subscribe(const void* owner, Handler handler) {
        const SubscriptionId id = ++nextId_;
        handlers_.push_back({id, owner, std::move(handler)});
        return id;
    }
    /// Subscribes a member function; Unsubscribe(object) removes it again.
    template <class T>
    SubscriptionId Subscribe(T* object, void (T::*method)(Args...)) {
        return Subscribe(object, [object, method](Args... args) { (object->*method)(args...); });
    }
    void Unsubscribe(SubscriptionId id) {
        for (Entry& e : handlers_)
            if (e.id == id) e.handler = nullptr;
        Compact();
    }
    void Unsubscribe(const void* owner) {
        for (Entry& e : handlers_)
            if (e.owner == owner) e.handler = nullptr;
        Compact();
    }
    size_t subscriberCount() const {
        size_t n = 0;
        for (const Entry& e : handlers_) n += e.handler ? 1 : 0;
        return n;
    }

    /// Calls every handler subscribed when delivery began. A throwing handler is logged and the
    /// others still run.
    void Emit(const Args&... args) {
        ++emitting_;
        const size_t count = handlers_.size();
        for (size_t i = 0; i < count; ++i) {
            if (!handlers_[i].handler) continue;
            Handler call = handlers_[i].handler;  // the handler may unsubscribe itself
            try {
                call(args...);
            } catch (const std::exception& e) {
                Log::Error(std::string("Ad event ") + name_ + " handler failed: " + e.what());
            }
        }
        --emitting_;
        Compact();
    }

private:
    struct Entry {
        SubscriptionId id;
        const void* owner;
        Handler handler;
    };
    void Compact() {
        if (emitting_ == 0) std::erase_if(handlers_, [](const Entry& e) { return !e.handler; });
    }

    const char* name_;
    std::vector<Entry> handlers_;
    SubscriptionId nextId_ = 0;
    int emitting_ = 0;
};

}  // namespace engine::ads
