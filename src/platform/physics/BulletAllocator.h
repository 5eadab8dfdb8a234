#pragma once

namespace engine::bullet {

// Has Bullet take its memory from per-size free lists kept for the thread's life, so that pairs,
// manifolds and broadphase nodes coming and going during play reuse memory in place of the heap.
// Called before Bullet allocates anything (the first physics world does); later calls do nothing.
// The address sanitizer keeps Bullet's own allocator, so that it still sees memory misused.
void installBulletAllocator();

}  // namespace engine::bullet
