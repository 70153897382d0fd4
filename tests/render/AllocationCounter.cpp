// Global operator new replacements that count while an AllocationCounter is alive.
#include "tests/render/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Counts live counters instead of being a flag, so recording goes on until the last of several
// overlapping counters is destroyed.
std::atomic<int> g_armed{0};
std::atomic<size_t> g_count{0};

void* Allocate(std::size_t n) {
    if (g_armed.load(std::memory_order_relaxed) > 0) g_count.fetch_add(1);
    // malloc(0) may return null, which would be mistaken for running out of memory, so a zero-size
    // request asks for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) {
    return Allocate(n);
}
void* operator new[](std::size_t n) {
    return Allocate(n);
}
// The nothrow form has to answer failure with null, so the bad_alloc from Allocate is caught here.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace render_test {

AllocationCounter::AllocationCounter() {
    // All counters share this total: creating one restarts it for any others still alive.
    g_count = 0;
    g_armed.fetch_add(1);
}
AllocationCounter::~AllocationCounter() {
    g_armed.fetch_sub(1);
}
size_t AllocationCounter::Count() const {
    return g_count.load();
}

}  // namespace render_test
