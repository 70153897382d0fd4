// libFuzzer driver for the save loader; the checks live in SaveLoaderEntry.cpp.
#include <cstdio>
#include <cstdlib>

#include "fuzz/SaveLoaderEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string problem = SaveSystem::CheckSaveLoaderInput(data, size);
    if (!problem.empty()) {
        std::fprintf(stderr, "save loader property broken: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
