// The analytics names of levels: "Level_0004" for level index 3 (numbers as players count
// them), "Level_0006_bonus" for the bonus level reached at index 6.
#pragma once

#include <cstdio>
#include <string>

namespace GameStates {

inline std::string LevelProgressionName(int levelIndex) {
    char name[40];
    std::snprintf(name, sizeof name, "Level_%04d", levelIndex + 1);
    return name;
}

inline std::string BonusProgressionName(int levelIndex) {
    char name[40];
    std::snprintf(name, sizeof name, "Level_%04d_bonus", levelIndex);
    return name;
}

}  // namespace GameStates
