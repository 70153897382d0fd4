// Multicast callbacks. Handlers run in subscription order. Invoke works on a snapshot: a handler
// added or removed while an invocation runs takes effect from the next invocation on (a removed
// handler is still called by the invocation in progress), so handlers may freely subscribe and
// unsubscribe themselves and others from inside a callback.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

struct EventToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(EventToken, EventToken) = default;
};

namespace detail {
inline std::uint64_t NextEventTokenId() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace detail

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Adds a handler; an empty function is ignored and gives a null token.
    EventToken Subscribe(Handler handler) {
        if (!handler) return {};
        EventToken token{detail::NextEventTokenId()};
        Mutable().push_back({token, std::move(handler)});
        return token;
    }

    // Removes the handler of `token`; unknown or null tokens are ignored.
    void Unsubscribe(EventToken token) {
        if (!token || !entries_) return;
        auto& list = Mutable();
        std::erase_if(list, [&](const Entry& e) { return e.token == token; });
    }

    void Invoke(Args... args) const {
        if (!entries_ || entries_->empty()) return;
        // Holding the snapshot keeps it alive even if a handler replaces entries_.
        const std::shared_ptr<const List> snapshot = entries_;
        for (const Entry& e : *snapshot) e.handler(args...);
    }

    [[nodiscard]] bool HasSubscribers() const { return entries_ && !entries_->empty(); }
    [[nodiscard]] std::size_t Count() const { return entries_ ? entries_->size() : 0; }
    void Clear() { entries_.reset(); }

private:
    struct Entry {
        EventToken token;
        Handler handler;
    };
    using List = std::vector<Entry>;

    // Copy on write: a list shared with a running invocation is copied before it changes.
    List& Mutable() {
        if (!entries_) {
            entries_ = std::make_shared<List>();
        } else if (entries_.use_count() > 1) {
            entries_ = std::make_shared<List>(*entries_);
        }
        return *entries_;
    }

    std::shared_ptr<List> entries_;
};

// Unsubscribes on destruction; for members of objects that listen while they live.
template <class... Args>
class ScopedSubscription {
public:
    ScopedSubscription() = default;
    ScopedSubscription(Event<Args...>& event, typename Event<Args...>::Handler handler)
        : event_(&event), token_(event.Subscribe(std::move(handler))) {}
    ScopedSubscription(ScopedSubscription&& o) noexcept
        : event_(std::exchange(o.event_, nullptr)), token_(std::exchange(o.token_, {})) {}
    ScopedSubscription& operator=(ScopedSubscription&& o) noexcept {
        if (this != &o) {
            Reset();
            event_ = std::exchange(o.event_, nullptr);
            token_ = std::exchange(o.token_, {});
        }
        return *this;
    }
    ~ScopedSubscription() { Reset(); }
    void Reset() {
        if (event_) event_->Unsubscribe(token_);
        event_ = nullptr;
        token_ = {};
    }

private:
    Event<Args...>* event_ = nullptr;
    EventToken token_;
};

// Calls an optional callback: an absent callback is skipped.
template <class F, class... A>
void SafeInvoke(const F& callback, A&&... args) {
    if (callback) callback(std::forward<A>(args)...);
}

}  // namespace engine
