// An event that calls only one of its callbacks: the one registered last that is still
// registered. Removing it hands the event back to the one registered before it.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class GenericStackEvent {
public:
    using Callback = std::function<void(Args...)>;

    // A token for Remove; an empty callback is ignored and gives 0.
    std::uint64_t Add(Callback callback) {
        if (!callback) return 0;
        stack_.emplace_back(++next_, std::move(callback));
        return next_;
    }
    void Remove(std::uint64_t token) {
        std::erase_if(stack_, [token](const auto& entry) { return entry.first == token; });
    }
    // Calls the top callback; false when there is none.
    bool Invoke(Args... args) const {
        if (stack_.empty()) return false;
        const Callback top = stack_.back().second;  // a copy: it may remove itself
        top(args...);
        return true;
    }
    [[nodiscard]] std::size_t Count() const { return stack_.size(); }

private:
    std::uint64_t next_ = 0;
    std::vector<std::pair<std::uint64_t, Callback>> stack_;
};
