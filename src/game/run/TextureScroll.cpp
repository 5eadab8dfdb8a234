/*
 * Computes the offset from the total time instead of adding to the last one, so no error builds up
 * and a skipped frame does no harm.
 */
#include "game/run/TextureScroll.h"

#include <cmath>

#include "core/math/QRTMath.h"

void ApplyTextureScroll(engine::render::Material& material, float totalTime, float dt, engine::Vec2 shift, bool smooth) {
    // With dt 2, time 5 and a shift of 0.25, smooth scrolling gives 2.5 steps and offset 0.625;
    // stepped scrolling gives 2 steps and 0.5.
    const float steps = smooth ? totalTime / dt : std::floor(totalTime / dt);
    const engine::Vec2 v = shift * steps;
    material.textureOffset.x = material.textureScale.x > 0 ? QRT::Math::QRTMath::Frac(v.x) : 0.0f;
    material.textureOffset.y = material.textureScale.y > 0 ? QRT::Math::QRTMath::Frac(v.y) : 0.0f;
}
