#pragma once

#include <cstdint>
#include <memory>

namespace engine::render {

// What a drawing backend keeps for one mesh or texture on the graphics card.
class GpuResource {
public:
    virtual ~GpuResource() = default;
    std::uint64_t backendId = 0;  // the backend that made it
    std::uint64_t revision = 0;   // the data revision it holds (meshes can change)
};

// The slot a mesh or texture keeps its backend resource in. A copy of the mesh or texture starts
// with an empty slot, so it gets a resource of its own.
class GpuSlot {
public:
    GpuSlot() = default;
    GpuSlot(const GpuSlot&) {}
    GpuSlot& operator=(const GpuSlot&) {
        resource.reset();
        return *this;
    }

    std::unique_ptr<GpuResource> resource;
};

}  // namespace engine::render
