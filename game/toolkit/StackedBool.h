// A boolean set by several sources at once: its value is the one set by the most recent source
// that still holds it, or the default when none does. A source that sets again moves to the top.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

class StackedBool {
public:
    explicit StackedBool(bool defaultValue = false) : default_(defaultValue) {}

    void Set(const void* source, bool value) {
        Release(source);
        stack_.emplace_back(source, value);
    }
    void Release(const void* source) {
        std::erase_if(stack_, [source](const auto& entry) { return entry.first == source; });
    }
    [[nodiscard]] bool Value() const { return stack_.empty() ? default_ : stack_.back().second; }
    explicit operator bool() const { return Value(); }

private:
    bool default_;
    std::vector<std::pair<const void*, bool>> stack_;
};
