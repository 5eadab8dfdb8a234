#pragma once

#include "platform/engine/Math.h"
#include "platform/render/Material.h"

// The scroll step shared by the texture shifters: the offset of a material's main texture after
// total seconds of the master clock, scrolling by `shift` every `dt` seconds, smoothly or in
// steps. A component whose texture scale is 0 or less stays at 0.
void ApplyTextureScroll(engine::render::Material& material, float totalTime, float dt, engine::Vec2 shift, bool smooth);
