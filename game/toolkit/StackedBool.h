// A boolean set by several sources at once: its value is the one set by the most recent source
// that still holds it, or the default when none does. A source that sets again moves to the top.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

class StackedBool {
public:
    explicit StackedBool(bool defaultValue = false) : _default(defaultValue) {}

    void Set(const void* source, bool value) {
        Release(source);
        _stack.emplace_back(source, value);
    }
    void Release(const void* source) {
        std::erase_if(_stack, [source](const auto& entry) { return entry.first == source; });
    }
    [[nodiscard]] bool Value() const { return _stack.empty() ? _default : _stack.back().second; }
    explicit operator bool() const { return Value(); }

private:
    bool _default;
    std::vector<std::pair<const void*, bool>> _stack;
};
