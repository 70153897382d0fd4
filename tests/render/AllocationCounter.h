// Counts C++ heap allocations while armed, to check that steady-state frames allocate nothing
// in our code (the GL driver allocates with malloc and is not counted).
#pragma once

#include <cstddef>

namespace render_test {

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    [[nodiscard]] size_t Count() const;
};

}  // namespace render_test
