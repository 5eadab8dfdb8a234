#pragma once

#include <cstdint>

// Heap allocations made by the program so far (every operator new).
std::uint64_t HeapAllocations();
