// Whether a character is alive (its killable). Read by the alive condition of the trees.
// Sits below the gameplay so that the characters' components can implement it.
#pragma once

class ILive {
public:
    virtual ~ILive() = default;
    [[nodiscard]] virtual bool IsAlive() const = 0;
};
