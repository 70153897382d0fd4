// Makes a character the one the others flee from (true) or one of them (false): the chase game's
// agents. Sits below the gameplay so that the characters' components can implement it.
#pragma once

class ISetAsEvadeTarget {
public:
    virtual ~ISetAsEvadeTarget() = default;
    virtual void Set(bool value) = 0;
};
