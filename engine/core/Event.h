// Multicast callbacks. Handlers run in subscription order. Invoke works on a snapshot: a handler
// added or removed while an invocation runs takes effect from the next invocation on (a removed
// handler is still called by the invocation in progress), so handlers may freely subscribe and
// unsubscribe themselves and others from inside a callback.
//
// A ScopedSubscription may outlive its event (a screen listening to a child widget's event, and
// the child destroyed first): the event leaves an anchor that expires with it, and the
// subscription only unsubscribes while the anchor lives. Copying or assigning an event copies
// its handlers but not its anchor, so subscriptions to the old contents go inert.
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
class ScopedSubscription;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& o) : entries_(o.entries_) {}
    Event& operator=(const Event& o) {
        if (this != &o) {
            entries_ = o.entries_;
            anchor_.reset();
        }
        return *this;
    }
    Event(Event&& o) noexcept : entries_(std::move(o.entries_)) { o.anchor_.reset(); }
    Event& operator=(Event&& o) noexcept {
        if (this != &o) {
            entries_ = std::move(o.entries_);
            anchor_.reset();
            o.anchor_.reset();
        }
        return *this;
    }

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
    friend class ScopedSubscription<Args...>;
    struct Entry {
        EventToken token;
        Handler handler;
    };

    // Made on the first scoped subscription; expires when the event goes or is reassigned.
    std::weak_ptr<const char> Anchor() {
        if (!anchor_) anchor_ = std::make_shared<const char>('\0');
        return anchor_;
    }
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
    std::shared_ptr<const char> anchor_;
};

// Unsubscribes on destruction; for members of objects that listen while they live.
template <class... Args>
class ScopedSubscription {
public:
    ScopedSubscription() = default;
    ScopedSubscription(Event<Args...>& event, typename Event<Args...>::Handler handler)
        : event_(&event), anchor_(event.Anchor()), token_(event.Subscribe(std::move(handler))) {}
    ScopedSubscription(ScopedSubscription&& o) noexcept
        : event_(std::exchange(o.event_, nullptr)),
          anchor_(std::move(o.anchor_)),
          token_(std::exchange(o.token_, {})) {}
    ScopedSubscription& operator=(ScopedSubscription&& o) noexcept {
        if (this != &o) {
            Reset();
            event_ = std::exchange(o.event_, nullptr);
            anchor_ = std::move(o.anchor_);
            token_ = std::exchange(o.token_, {});
        }
        return *this;
    }
    ~ScopedSubscription() { Reset(); }
    // Unsubscribes, unless the event is already gone (or was reassigned).
    void Reset() {
        if (event_ && !anchor_.expired()) event_->Unsubscribe(token_);
        event_ = nullptr;
        anchor_.reset();
        token_ = {};
    }
    [[nodiscard]] bool IsActive() const { return event_ && !anchor_.expired(); }

private:
    Event<Args...>* event_ = nullptr;
    std::weak_ptr<const char> anchor_;
    EventToken token_;
};

// Calls an optional callback: an absent callback is skipped.
template <class F, class... A>
void SafeInvoke(const F& callback, A&&... args) {
    if (callback) callback(std::forward<A>(args)...);
}

}  // namespace engine
