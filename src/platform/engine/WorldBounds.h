#pragma once

#include "platform/engine/Math.h"

namespace engine {

// An axis-aligned box in world space.
struct Aabb {
    Vec3 min;
    Vec3 max;
    constexpr bool operator==(const Aabb&) const = default;
};

// Implemented by components that cover a box in the world: renderers and colliders. Code that
// needs an object's extent asks its components for this, without knowing the render or physics layer.
class WorldBounds {
public:
    enum class Source { Renderer, Collider };

    virtual ~WorldBounds() = default;
    virtual Source boundsSource() const = 0;
    virtual Aabb worldBounds() const = 0;
};

}  // namespace engine
