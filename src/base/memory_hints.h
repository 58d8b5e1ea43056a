// The platform's memory calls the grid makes for speed, behind one name each: a hint to bring a
// cache line in ahead of its use, and zeroed pages straight from the system for large tables.
#pragma once

#include <cstddef>
#include <cstdlib>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#endif

namespace brantolo::memory {

// Asks for the cache line at the address ahead of its use; a hint only, never a fault.
inline void prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

// `bytes` of zeroed memory mapped from the system, which hands the pages over as they are first
// written; nullptr when refused. Given back with unmapPages. Tens of megabytes are asked for in
// huge pages where the system has them: one fault per 2 MB instead of one per 4 kB.
inline void* mapZeroedPages(std::size_t bytes) {
#if defined(__unix__) || defined(__APPLE__)
    void* memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return nullptr;
#ifdef MADV_HUGEPAGE
    if (bytes >= (std::size_t{8} << 20)) ::madvise(memory, bytes, MADV_HUGEPAGE);
#endif
    return memory;
#else
    return std::calloc(bytes, 1);
#endif
}

inline void unmapPages(void* memory, std::size_t bytes) {
#if defined(__unix__) || defined(__APPLE__)
    ::munmap(memory, bytes);
#else
    (void)bytes;
    std::free(memory);
#endif
}

}  // namespace brantolo::memory
