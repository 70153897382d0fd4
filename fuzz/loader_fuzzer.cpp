// libFuzzer driver of one data loader, chosen at build time (BRISKO_FUZZ_ENTRY names a function
// of fuzz/LoaderEntries.h); the checks live in LoaderEntries.cpp.
#include <cstdio>
#include <cstdlib>

#include "fuzz/LoaderEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string problem = fuzzing::BRISKO_FUZZ_ENTRY(data, size);
    if (!problem.empty()) {
        std::fprintf(stderr, "loader property broken: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
