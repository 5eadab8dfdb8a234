#pragma once

#include <cstdint>

// Heap allocations made by the program so far, counted at malloc (operator new and the libraries'
// own allocators included), so that a benchmark can show what its steady state allocates. The
// address sanitizer keeps its own allocator: a sanitized build counts nothing.
std::uint64_t HeapAllocations();
