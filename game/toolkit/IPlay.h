// Whether a character has started playing in the level (its navigation movement). Read by the
// playing condition of the trees. Sits below the gameplay so that the characters' components can
// implement it.
#pragma once

class IPlay {
public:
    virtual ~IPlay() = default;
    [[nodiscard]] virtual bool IsPlaying() const = 0;
};
