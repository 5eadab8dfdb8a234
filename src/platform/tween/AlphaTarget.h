#pragma once

namespace engine {

// Something drawn with a colour whose alpha can be faded: sprites, text, materials.
// Components that implement it are what alpha tweens fade on their object.
class AlphaTarget {
public:
    virtual ~AlphaTarget() = default;
    virtual float alpha() const = 0;
    virtual void setAlpha(float alpha) = 0;
};

}  // namespace engine
