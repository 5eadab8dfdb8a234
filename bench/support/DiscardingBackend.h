#pragma once

#include "platform/render/NullBackend.h"

// Takes every draw and shows nothing. The render system draws nothing at all for the null backend
// itself, so a benchmark of what drawing costs (the list, its sort, glyph and particle vertices)
// renders through this one.
class DiscardingBackend : public engine::render::NullBackend {};
