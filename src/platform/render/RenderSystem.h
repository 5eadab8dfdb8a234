#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/codec/Image.h"
#include "platform/engine/FrameSystem.h"
#include "platform/render/NullBackend.h"
#include "platform/render/RenderBackend.h"

namespace engine::render {

class Camera;
class Renderer;

// What the last frame drew, summed over its cameras.
struct FrameStats {
    int cameras = 0;
    int drawn = 0;   // renderers drawn
    // Renderers near a camera's view, on its layers, left out because the camera does not see them
    // (those far from it are not even looked at).
    int culled = 0;
};

// Draws the frame in the engine's render step: every enabled camera in depth order (then in the
// order they were enabled), each drawing the renderers on its layers that lie in its view, layer
// by sorting layer: opaque ones first (by look, then near to far), then the blended ones by
// sorting order and distance, far to near.
class RenderSystem : public FrameSystem {
public:
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend = std::make_unique<NullBackend>());
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The render system made last, while it exists; null otherwise.
    static RenderSystem* current();

    void render() override;
    // The scene as it stands, drawn now and read back at the screen's size (rows from the top).
    codec::Image screenshot();

    const FrameStats& lastFrame() const { return stats_; }
    RenderBackend& backend() { return *backend_; }

private:
    // One key orders the items: sorting layer, opaque before blended, then the blended by sorting
    // order and far to near, the opaque near to far; the order of registration breaks ties.
    struct DrawItem {
        std::uint64_t key = 0;
        std::uint64_t sequence = 0;
        Renderer* renderer = nullptr;
    };

    static std::uint64_t drawKey(const Renderer& r, float distance, bool& exact);
    void drawFrame();
    void drawCamera(const Camera& camera);
    // Sorts the items, starting from the order their renderers had in the last frame.
    void sortItems();

    std::unique_ptr<RenderBackend> backend_;
    std::vector<Camera*> cameras_;
    std::vector<DrawItem> items_;
    std::vector<DrawItem> seeded_, unseeded_;  // scratch of sortItems
    bool keysExact_ = true;  // no sorting layer or order this frame lies outside what a key holds
    FrameStats stats_;
};

}  // namespace engine::render
