#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "EngineFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/GlBackend.h"
#include "platform/render/Lightmaps.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/Window.h"

namespace {

using namespace engine::render;

struct Pixel {
    int r, g, b, a;
};

Pixel at(const engine::codec::Image& image, int x, int yFromTop) {
    auto i = static_cast<std::size_t>(yFromTop * image.width + x) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
}

// A small hidden window with an OpenGL render system. Without a display the tests skip, unless
// DURVANT_REQUIRE_GL is set (the build sets it when it runs them under xvfb-run): then no
// window is a failure.
class Gl : public testing_support::EngineTest {
protected:
    void SetUp() override {
        WindowSettings settings;
        settings.width = 64;
        settings.height = 48;
        settings.visible = false;
        settings.vsync = false;
        window = Window::open(settings);
        if (!window) {
            if (std::getenv("DURVANT_REQUIRE_GL")) FAIL() << "no window although a display was provided";
            GTEST_SKIP() << "no display to open a window on";
        }
        auto backend = GlBackend::create();
        ASSERT_TRUE(backend);
        system = std::make_unique<RenderSystem>(std::move(backend));
        engine.addSystem(*system);
    }
    void TearDown() override {
        system.reset();
        window.reset();
        setScreen({});
    }
    Camera& makeCamera(Color background) {
        auto& camera = engine.createObject("Camera").addComponent<Camera>();
        camera.projection = Projection::Orthographic;
        camera.orthographicSize = 1;  // the view spans x -4/3..4/3 and y -1..1
        camera.backgroundColor = background;
        return camera;
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<RenderSystem> system;
};

TEST_F(Gl, TheCameraClearColourIsReadBackByTheScreenshot) {
    makeCamera({1, 0, 0, 1});
    frames(1);
    auto image = system->screenshot();
    ASSERT_EQ(image.width, screenWidth());
    ASSERT_EQ(image.height, screenHeight());
    Pixel p = at(image, image.width / 2, image.height / 2);
    EXPECT_EQ(p.r, 255);
    EXPECT_EQ(p.g, 0);
    EXPECT_EQ(p.b, 0);
}

TEST_F(Gl, TexturesKeepTheirTopRowOnTopAndBlendedQuadsMix) {
    makeCamera({0, 0, 0, 1});
    // Two pixels high: red over blue.
    auto texture = std::make_shared<Texture>(engine::codec::Image{1, 2, {255, 0, 0, 255, 0, 0, 255, 255}});
    texture->filter = TextureFilter::Nearest;
    auto material = std::make_shared<Material>();
    material->texture = texture;
    auto& picture = engine.createObject("Picture");
    picture.transform().setPosition({-0.5f, 0, 5});
    picture.addComponent<MeshRenderer>(Mesh::quad(), material);

    auto glass = std::make_shared<Material>();
    glass->color = {1, 1, 1, 0.5f};
    auto& pane = engine.createObject("Pane");
    pane.transform().setPosition({0.5f, 0, 5});
    pane.addComponent<MeshRenderer>(Mesh::quad(), glass);

    auto image = system->screenshot();
    int left = image.width / 2 - image.width * 3 / 16;  // x = -0.5 in the view
    int right = image.width / 2 + image.width * 3 / 16;
    EXPECT_EQ(at(image, left, image.height / 2 - image.height / 8).r, 255);  // upper half: red
    EXPECT_EQ(at(image, left, image.height / 2 + image.height / 8).b, 255);  // lower half: blue
    EXPECT_NEAR(at(image, right, image.height / 2).g, 128, 2);
    EXPECT_EQ(at(image, 1, 1).g, 0);  // background
}

// Quads that follow each other with one blending go out in one draw whatever small pictures
// they show (the atlas holds them), blended in their order as if drawn one by one; a picture
// sampled by nearest texel draws from its own texture.
TEST_F(Gl, FollowingQuadsOfSmallPicturesAreOneDrawInTheirOrder) {
    makeCamera({0, 0, 0, 1});
    auto white = Texture::solid(4, 4, Color::white());
    auto sprite = [&](const char* name, std::shared_ptr<Texture> texture, float x, float z, Color tint) {
        auto& object = engine.createObject(name);
        object.transform().setPosition({x, 0, z});
        object.addComponent<SpriteRenderer>(Sprite::of(std::move(texture), 4)).setColor(tint);
    };
    sprite("Far", white, 0, 6, {0, 1, 0, 0.5f});
    sprite("Near", white, 0.25f, 5, {1, 0, 0, 0.5f});
    sprite("Other", Texture::solid(4, 4, Color::white()), -1, 4, {0, 0, 1, 1});
    // Two texels, red and green, drawn from their own texture.
    auto pixelated = std::make_shared<Texture>(engine::codec::Image{2, 1, {255, 0, 0, 255, 0, 255, 0, 255}});
    pixelated->filter = TextureFilter::Nearest;
    sprite("Pixelated", pixelated, 1, 3, Color::white());
    auto image = system->screenshot();
    EXPECT_EQ(dynamic_cast<GlBackend&>(system->backend()).drawCalls(), 2);
    const Pixel both = at(image, image.width / 2 + image.width * 3 / 32, image.height / 2);  // x = 0.25 in the view
    EXPECT_NEAR(both.r, 128, 2);  // the near one over the far one
    EXPECT_NEAR(both.g, 64, 2);
    EXPECT_EQ(at(image, image.width / 2 - image.width * 6 / 16, image.height / 2).b, 255);  // x = -1
    const int x = image.width / 2 + image.width * 6 / 16;  // x = 1: the middle of the pixelated sprite
    EXPECT_EQ(at(image, x - image.width / 32, image.height / 2).r, 255);
    EXPECT_EQ(at(image, x + image.width / 32, image.height / 2).g, 255);
}

// Small meshes of one look go out in one draw whatever their materials' colours and tints; a
// large mesh draws on its own, in the colours of its vertices.
TEST_F(Gl, SmallMeshesOfOneLookAreOneDrawInTheirOwnColours) {
    makeCamera({0, 0, 0, 1});
    auto quad = [&](float x, Color color, Color tint) {
        auto& object = engine.createObject("Quad");
        object.transform().setPosition({x, 0, 5});
        object.transform().setLocalScale({0.4f, 0.4f, 1});
        auto material = std::make_shared<Material>();
        material->color = color;
        object.addComponent<MeshRenderer>(Mesh::quad(), std::move(material)).setColor(tint);
    };
    quad(-1, {1, 0, 0, 1}, Color::white());
    quad(-0.5f, {0, 0, 1, 1}, Color::white());
    quad(0, Color::white(), {1, 1, 0, 1});
    // 150 green quads over one another, more vertices than a batch takes.
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    for (std::uint32_t q = 0; q < 150; ++q) {
        for (engine::Vec2 corner : {engine::Vec2{-0.2f, -0.2f}, {0.2f, -0.2f}, {0.2f, 0.2f}, {-0.2f, 0.2f}})
            vertices.push_back({{corner.x, corner.y, 0}, {0, 0, -1}, {0, 0}, {0, 1, 0, 1}});
        for (std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + corner);
    }
    auto& big = engine.createObject("Big");
    big.transform().setPosition({0.8f, 0, 5});
    big.addComponent<MeshRenderer>(std::make_shared<Mesh>(std::move(vertices), std::move(indices)),
                                   std::make_shared<Material>());
    auto image = system->screenshot();
    EXPECT_EQ(dynamic_cast<GlBackend&>(system->backend()).drawCalls(), 2);
    const auto column = [&](float x) { return static_cast<int>((x + 4.f / 3.f) / (8.f / 3.f) * static_cast<float>(image.width)); };
    const int middle = image.height / 2;
    const Pixel red = at(image, column(-1), middle), blue = at(image, column(-0.5f), middle);
    const Pixel yellow = at(image, column(0), middle), green = at(image, column(0.8f), middle);
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.b, 0);
    EXPECT_EQ(blue.b, 255);
    EXPECT_EQ(blue.r, 0);
    EXPECT_EQ(yellow.r, 255);
    EXPECT_EQ(yellow.g, 255);
    EXPECT_EQ(yellow.b, 0);
    EXPECT_EQ(green.g, 255);
    EXPECT_EQ(green.r, 0);
    EXPECT_EQ(at(image, column(-0.75f), middle).r, 0);  // between them: the background
}

// A lit surface takes its light map's colour at its coordinates; an unlit one and a renderer
// without a map are drawn as before.
TEST_F(Gl, ALightMapDarkensLitSurfacesWhereItIsDark) {
    makeCamera({0, 0, 0, 1});
    // Two pixels wide: half light on the left, full light on the right.
    auto map = std::make_shared<Texture>(engine::codec::Image{2, 1, {128, 128, 128, 255, 255, 255, 255, 255}});
    map->filter = TextureFilter::Nearest;
    Lightmaps::set({map});
    auto lit = std::make_shared<Material>();
    lit->lit = true;
    auto unlit = std::make_shared<Material>();
    auto quad = [&](const char* name, float x, float y, std::shared_ptr<Material> material, int index) {
        auto& object = engine.createObject(name);
        object.transform().setPosition({x, y, 5});
        object.transform().setLocalScale({0.8f, 0.8f, 1});
        auto& renderer = object.addComponent<MeshRenderer>(Mesh::quad(), std::move(material));
        renderer.lightmapIndex = index;
    };
    quad("LitMapped", -0.5f, 0.5f, lit, 0);
    quad("UnlitMapped", 0.5f, 0.5f, unlit, 0);
    quad("LitUnmapped", -0.5f, -0.5f, lit, Lightmaps::kNone);
    auto image = system->screenshot();
    Lightmaps::set({});
    const int left = image.width / 2 - image.width * 3 / 16, right = image.width / 2 + image.width * 3 / 16;
    const int top = image.height / 4, bottom = image.height * 3 / 4;
    const int unmapped = at(image, left, bottom).r;  // the fixed light alone
    EXPECT_GT(unmapped, 100);
    EXPECT_NEAR(at(image, left - image.width / 20, top).r, unmapped / 2, 4);  // the map's dark half
    EXPECT_NEAR(at(image, left + image.width / 20, top).r, unmapped, 4);      // its light half
    EXPECT_EQ(at(image, right, top).r, 255);  // unlit: no light, no map
}

TEST_F(Gl, TextDrawsGlyphsFromTheAtlas) {
    makeCamera({0, 0, 0, 1});
    auto& label = engine.createObject("Label");
    label.transform().setPosition({0, 0, 5});
    auto& text = label.addComponent<TextRenderer>("HH");
    text.setAnchor(TextAnchor::MiddleCenter);
    auto image = system->screenshot();
    int lit = 0;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) lit += image.rgba[i] > 128 ? 1 : 0;
    EXPECT_GT(lit, 40);  // two capital letters half the view high
}

}  // namespace
