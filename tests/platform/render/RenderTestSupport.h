/*
 * Gives the render tests an engine whose drawing goes to a backend that only takes notes. The
 * render system owns that backend and calls it during a frame; the tests keep a plain pointer to
 * it and read the recorded passes, draws and quads once the frame is over.
 */
#pragma once

#include <vector>

#include "EngineFixture.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"

namespace render_test {

// A backend that writes down what it is asked to draw.
class RecordingBackend : public engine::render::RenderBackend {
public:
    struct Draw {
        const engine::render::Mesh* mesh = nullptr;  // null for quads
        const engine::render::Texture* texture = nullptr;
        engine::render::Color color;  // mesh: material times tint; quads: the first vertex's
        int quads = 0;
        const engine::render::Texture* lightmap = nullptr;
    };

    // Passes and draws start empty in each frame, so tests see the latest one only. The last quads
    // are not reset here; they stay until the next batch replaces them.
    void beginFrame(int width, int height) override {
        frameWidth = width;
        frameHeight = height;
        passes.clear();
        draws.clear();
    }
    void beginCamera(const engine::render::CameraPass& pass) override { passes.push_back(pass); }
    void drawMesh(const engine::render::Mesh& mesh, const engine::render::Material& material,
                  const engine::render::Mat4&, engine::render::Color tint,
                  const engine::render::MeshLightmap& lightmap) override {
        draws.push_back({&mesh, material.texture.get(), material.color * tint, 0, lightmap.texture});
    }
    void drawQuads(std::span<const engine::render::QuadVertex> vertices, const engine::render::Texture* texture,
                   engine::render::BlendMode) override {
        // Each quad is four vertices in a row, so 20 vertices count as 5 quads. An empty batch has
        // no first vertex to read a colour from, hence the default colour.
        draws.push_back({nullptr, texture, vertices.empty() ? engine::render::Color{} : vertices[0].color,
                         static_cast<int>(vertices.size() / 4)});
        lastQuads.assign(vertices.begin(), vertices.end());
    }
    void endFrame() override {}
    engine::codec::Image readPixels(int width, int height) override { return {width, height, {}}; }

    int frameWidth = 0, frameHeight = 0;
    std::vector<engine::render::CameraPass> passes;
    std::vector<Draw> draws;
    std::vector<engine::render::QuadVertex> lastQuads;
};

// An engine with a render system on a recording backend and a 960 x 640 screen.
class RenderTest : public testing_support::EngineTest {
protected:
    RenderTest() {
        auto recorder = std::make_unique<RecordingBackend>();
        // Taken before ownership moves into the render system, as the move leaves the unique
        // pointer null. It is valid as long as that system lives.
        backend = recorder.get();
        system = std::make_unique<engine::render::RenderSystem>(std::move(recorder));
        engine.addSystem(*system);
        engine::render::setScreen({});
    }
    // The screen is shared by the whole program, so a test that resized it must not pass its size
    // on to the next.
    ~RenderTest() override { engine::render::setScreen({}); }

    RecordingBackend* backend;
    std::unique_ptr<engine::render::RenderSystem> system;
};

}  // namespace render_test
