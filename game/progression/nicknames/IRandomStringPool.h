// Something that hands out random strings (the nickname pools).
#pragma once

#include <string>

namespace Nicknames {

class IRandomStringPool {
public:
    virtual ~IRandomStringPool() = default;
    [[nodiscard]] virtual std::string GetRandom() = 0;
};

}  // namespace Nicknames
