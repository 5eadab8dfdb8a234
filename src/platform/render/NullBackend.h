#pragma once

#include "platform/render/RenderBackend.h"

namespace engine::render {

// Draws nothing: for headless runs and tests. A screenshot is an opaque black image.
class NullBackend : public RenderBackend {
public:
    void beginFrame(int, int) override {}
    void beginCamera(const CameraPass&) override {}
    void drawMesh(const Mesh&, const Material&, const Mat4&, Color, const MeshLightmap&) override {}
    void drawQuads(std::span<const QuadVertex>, const Texture*, BlendMode) override {}
    void endFrame() override {}
    codec::Image readPixels(int width, int height) override;
};

}  // namespace engine::render
