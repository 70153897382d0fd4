// Which font a text uses, and which extra look (a style material) it takes.
#pragma once

#include <cstdint>

enum class TypesOfText : std::int32_t { EXO_BLACK = 0, LUCKIEST = 1, EXO_MEDIUM = 2 };

enum class CustomFontStyle : std::int32_t {
    NONE = 0,
    EXO_SHADOW = 1,
    LUCKIEST_SHADOW = 2,
    LUCKIEST_OUTLINE = 3,
};
