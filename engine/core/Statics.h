// Game-wide statics that reset with the engine. Every registry, instance pointer and static event
// of the game is declared as a Static<T>; tearing down an Engine puts each back to its initial
// value, so tests start from a clean program state and one process can run many games in a row.
#pragma once

#include <functional>
#include <utility>

namespace engine {

class StaticsRegistry {
public:
    // Registers a reset function; returns nothing to keep registration cheap at static init.
    static void Register(std::function<void()> reset);
    // Runs every registered reset, in reverse order of registration.
    static void ResetAll();
};

template <class T>
class Static {
public:
    Static() : Static(T{}) {}
    explicit Static(T initial) : initial_(initial), value_(std::move(initial)) {
        StaticsRegistry::Register([this] { value_ = initial_; });
    }
    Static(const Static&) = delete;
    Static& operator=(const Static&) = delete;

    T& operator*() { return value_; }
    const T& operator*() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }
    T& Get() { return value_; }
    Static& operator=(T v) {
        value_ = std::move(v);
        return *this;
    }

private:
    T initial_;
    T value_;
};

}  // namespace engine
