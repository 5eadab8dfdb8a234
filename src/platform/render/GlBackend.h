#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/GlQuadAtlas.h"
#include "platform/render/RenderBackend.h"

namespace engine::render {

class Texture;
class GlTexture;

// Draws with OpenGL 3.3 core into the context current when it was made (the window's).
// Textures are uploaded on first use, meshes on first use and again when their data changes.
// Quads draw from one atlas of small pictures (sprites, glyphs; untextured ones from a white patch
// in it): quads that follow each other with the same page or texture and blending go out as one
// draw, and so do
// small meshes that follow each other with the same textures, lighting and blending: their
// vertices are placed in the world, coloured and mapped on the CPU.
class GlBackend : public RenderBackend {
public:
    // Nothing (and a logged error) when the context is missing or the shaders do not build.
    static std::unique_ptr<GlBackend> create();
    ~GlBackend() override;
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    void beginFrame(int width, int height) override;
    void beginCamera(const CameraPass& pass) override;
    void clearDepth() override;
    void drawMesh(const Mesh& mesh, const Material& material, const Mat4& model, Color tint,
                  const MeshLightmap& lightmap) override;
    void drawQuads(std::span<const QuadVertex> vertices, const Texture* texture, BlendMode blend) override;
    void endFrame() override;
    codec::Image readPixels(int width, int height) override;

    // Draw calls made since the frame began.
    int drawCalls() const { return drawCalls_; }

private:
    struct MeshProgram {
        unsigned id = 0;
        bool viewProjectionSent = false;  // for the current camera
        int viewProjection = -1, model = -1, color = -1, texTransform = -1, lit = -1, texture = -1;
        int lightmap = -1, lightmapTransform = -1;
    };
    struct QuadProgram {
        unsigned id = 0;
        bool viewProjectionSent = false;
        int viewProjection = -1, texture = -1;
    };

    // What a draw of small meshes shares.
    struct MeshBatchState {
        const Texture* texture = nullptr;
        const Texture* lightmap = nullptr;
        bool lit = false;
        BlendMode blend = BlendMode::Opaque;
        bool operator==(const MeshBatchState&) const = default;
    };
    // A vertex of such a draw, in the world, its colour and both texture coordinates worked out.
    struct BatchedVertex {
        Vec3 position;
        Vec3 normal;
        Vec2 uv;
        Color color;
        Vec2 lightmapUv;
    };
    // Meshes up to this size are drawn in batches; larger ones on their own from their buffers.
    static constexpr std::size_t kBatchedMeshVertices = 512;

    GlBackend() = default;
    bool build();
    // This backend's resource of the texture, made when missing.
    GlTexture& resourceOf(const Texture& texture);
    // Binds to the texture unit; without a texture, a white one.
    void bindTexture(const Texture* texture, int unit = 0);
    void bindTextureId(unsigned id, int unit);
    // Where quads draw the texture from in the atlas (placed on first use); null when they draw
    // from the texture itself.
    const GlQuadAtlas::Place* atlasPlace(const Texture* texture);
    // Placing a picture bound a page on unit 0.
    void forgetBoundTexture();
    void applyBlend(BlendMode blend);
    // Binds the program unless it is bound; the camera's view-projection goes once per camera.
    template <class Program>
    void useProgram(Program& program);
    // The state the draws set is tracked from here on, so that each draw sets only what changes.
    void forgetBoundState();
    void ensureQuadIndices(std::size_t quads);
    // Draws the quads gathered so far.
    void flushQuads();
    void batchMesh(const Mesh& mesh, const Material& material, const Mat4& model, Color color, BlendMode blend,
                   const MeshLightmap& lightmap);
    // Draws the small meshes gathered so far.
    void flushMeshes();

    std::uint64_t id_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // resources free their GL objects only while it lives
    MeshProgram mesh_;
    QuadProgram quad_;
    unsigned whiteTexture_ = 0;
    unsigned quadArray_ = 0, quadVertices_ = 0, quadIndices_ = 0;
    std::size_t quadIndexCapacity_ = 0;  // quads the index buffer covers
    Mat4 viewProjection_ = Mat4::identity();
    unsigned boundProgram_ = 0;
    int boundBlend_ = -1;             // a BlendMode, -1 when unknown
    unsigned boundTextures_[2] = {};  // per unit, 0 when unknown
    int drawCalls_ = 0;
    std::shared_ptr<GlQuadAtlas> atlas_;  // resources reach it only while the context lives
    std::vector<QuadVertex> pendingQuads_;
    int pendingPage_ = -1;                    // the atlas page they draw from, -1 for a texture of its own
    const Texture* pendingTexture_ = nullptr;
    BlendMode pendingBlend_ = BlendMode::Transparent;
    unsigned meshBatchArray_ = 0, meshBatchVertices_ = 0, meshBatchIndices_ = 0;
    std::vector<BatchedVertex> pendingMeshVertices_;
    std::vector<std::uint32_t> pendingMeshIndices_;
    MeshBatchState pendingMeshState_;
};

}  // namespace engine::render
