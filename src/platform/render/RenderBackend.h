#pragma once

#include <span>

#include "platform/codec/Image.h"
#include "platform/engine/Math.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Matrix4.h"

namespace engine::render {

class Mesh;
class Texture;

enum class ClearFlags { SolidColor, DepthOnly, Nothing };

// One camera's share of the frame: where it draws on the screen and how it sees the world.
struct CameraPass {
    int x = 0, y = 0, width = 0, height = 0;  // pixels from the bottom-left corner
    ClearFlags clear = ClearFlags::SolidColor;
    Color background;
    Mat4 viewProjection;
};

// A corner of a flat quad already placed in the world (sprites, text, particles).
struct QuadVertex {
    Vec3 position;
    Vec2 uv;
    Color color;
};

// The light map a mesh is drawn with: none when the texture is null.
struct MeshLightmap {
    const Texture* texture = nullptr;
    Vec4 scaleOffset{1, 1, 0, 0};  // of the mesh's coordinates: scale in x, y, offset in z, w
};

// What draws the frame. The render system does all the bookkeeping (cameras, culling, sorting,
// layout, particles) and hands a backend only finished draw calls.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    virtual void beginFrame(int width, int height) = 0;  // clears the whole frame to opaque black
    virtual void beginCamera(const CameraPass& pass) = 0;
    // Forgets the depths drawn so far in the camera's area: what follows draws over all of it.
    virtual void clearDepth() {}
    virtual void drawMesh(const Mesh& mesh, const Material& material, const Mat4& model, Color tint,
                          const MeshLightmap& lightmap) = 0;
    // Four vertices per quad, in order around it; `texture` may be null (plain colour).
    virtual void drawQuads(std::span<const QuadVertex> vertices, const Texture* texture, BlendMode blend) = 0;
    virtual void endFrame() = 0;
    // The frame drawn last, rows from the top.
    virtual codec::Image readPixels(int width, int height) = 0;
};

}  // namespace engine::render
