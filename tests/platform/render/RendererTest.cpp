#include <gmock/gmock.h>

#include "LogCapture.h"
#include "RenderTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using engine::Vec3;
using engine::render::Color;
using engine::render::Material;
using engine::render::Mesh;
using engine::render::MeshRenderer;
using engine::render::Sprite;
using engine::render::SpriteRenderer;
using engine::render::Texture;

using Renderers = render_test::RenderTest;

TEST_F(Renderers, ACopiedObjectSharesSharedMaterialsButCopiesOwnOnes) {
    auto shared = std::make_shared<Material>();
    auto& original = engine.createObject("Car");
    auto& body = original.addComponent<MeshRenderer>(Mesh::box(), shared);
    auto& copy = engine.instantiate(original);
    EXPECT_EQ(copy.getComponent<MeshRenderer>()->sharedMaterial(), shared);

    body.material().color = Color::black();
    auto& second = engine.instantiate(original);
    auto* secondBody = second.getComponent<MeshRenderer>();
    EXPECT_EQ(secondBody->sharedMaterial()->color, Color::black());
    secondBody->sharedMaterial()->color = Color::white();
    EXPECT_EQ(body.sharedMaterial()->color, Color::black());
    EXPECT_EQ(shared->color, Color::white());
}

// A renderer draws with the scene's light map its index names, copies keep the index, and an index
// without a map (none, or past the list) draws without one.
TEST_F(Renderers, MeshesDrawWithTheSceneLightMapTheirIndexNames) {
    auto dark = std::make_shared<Texture>(engine::codec::Image{1, 1, {60, 60, 60, 255}});
    auto bright = std::make_shared<Texture>(engine::codec::Image{1, 1, {250, 250, 250, 255}});
    engine::render::Lightmaps::set({dark, bright});
    engine.createObject("Camera").addComponent<engine::render::Camera>().transform().setPosition({0, 0, -10});
    auto& wall = engine.createObject("Wall");
    auto& renderer = wall.addComponent<MeshRenderer>(Mesh::box(), std::make_shared<Material>());
    renderer.lightmapIndex = 1;
    auto& copy = engine.instantiate(wall);
    EXPECT_EQ(copy.getComponent<MeshRenderer>()->lightmapIndex, 1);
    engine.destroyImmediate(copy);
    const struct {
        int index;
        const Texture* drawn;
    } cases[] = {{0, dark.get()}, {1, bright.get()}, {2, nullptr}, {engine::render::Lightmaps::kNone, nullptr}};
    for (const auto& c : cases) {
        renderer.lightmapIndex = c.index;
        frames(1);
        ASSERT_EQ(backend->draws.size(), 1u);
        EXPECT_EQ(backend->draws[0].lightmap, c.drawn) << "index " << c.index;
    }
    engine::render::Lightmaps::set({});
}

TEST_F(Renderers, WorldBoundsFollowTheTransformChain) {
    auto& parent = engine.createObject("Parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setLocalScale({2, 2, 2});
    auto& child = engine.createObject("Child", &parent.transform());
    child.transform().setLocalPosition({0, 1, 0});
    child.transform().setLocalEulerAngles({0, 90, 0});
    child.transform().setLocalScale({1, 1, 3});  // 3 long in z, turned to lie along x
    auto& box = child.addComponent<MeshRenderer>(Mesh::box());
    engine::Aabb bounds = box.worldBounds();
    EXPECT_NEAR(bounds.min.x, 10 - 3, 1e-4f);
    EXPECT_NEAR(bounds.max.x, 10 + 3, 1e-4f);
    EXPECT_NEAR(bounds.min.y, 2 - 1, 1e-4f);
    EXPECT_NEAR(bounds.max.z, 1, 1e-4f);
    EXPECT_EQ(box.boundsSource(), engine::WorldBounds::Source::Renderer);
}

// The bounds drawn with are worked out again only for renderers that moved or whose mesh changed.
TEST_F(Renderers, DrawnBoundsAreKeptUntilTheRendererOrAParentMoves) {
    engine.createObject("Camera").addComponent<engine::render::Camera>();
    auto& car = engine.createObject("Car");
    car.transform().setPosition({0, 0, 20});
    auto& body = engine.createObject("Body", &car.transform());
    body.transform().setLocalPosition({1, 0, 0});
    auto& bodyBox = body.addComponent<MeshRenderer>(Mesh::box());
    auto& post = engine.createObject("Post");
    post.transform().setPosition({-3, 0, 30});
    auto& postBox = post.addComponent<MeshRenderer>(Mesh::box());
    frames(1);
    EXPECT_NEAR(bodyBox.frameBounds().min.x, 0.5f, 1e-4f);
    const auto settled = engine::Transform::worldMatrixBuilds();
    frames(3);
    EXPECT_EQ(engine::Transform::worldMatrixBuilds(), settled);

    car.transform().setPosition({0, 0, 40});
    frames(1);
    EXPECT_EQ(engine::Transform::worldMatrixBuilds(), settled + 2);  // the car and its body only
    EXPECT_NEAR(bodyBox.frameBounds().min.z, 39.5f, 1e-4f);
    EXPECT_NEAR(postBox.frameBounds().min.z, 29.5f, 1e-4f);

    postBox.setMesh(Mesh::plane());
    frames(1);
    EXPECT_EQ(postBox.frameBounds(), postBox.worldBounds());
    EXPECT_NEAR(postBox.frameBounds().max.y - postBox.frameBounds().min.y, 0, 1e-4f);
}

TEST_F(Renderers, SpritesCoverTheirRectangleAroundThePivotAndFlipTheirTexture) {
    engine.createObject("Camera").addComponent<engine::render::Camera>();
    auto texture = Texture::solid(64, 32, Color::white());
    Sprite sprite = Sprite::of(texture, 32);  // 2 x 1 units
    sprite.rect = {32, 0, 32, 32};             // the right half: 1 x 1
    sprite.pivot = {0, 0};
    auto& object = engine.createObject("Icon");
    object.transform().setPosition({0, 0, 5});
    auto& renderer = object.addComponent<SpriteRenderer>(sprite);
    renderer.flipX = true;
    renderer.setColor({1, 1, 1, 0.5f});
    frames(1);

    ASSERT_EQ(backend->lastQuads.size(), 4u);
    EXPECT_EQ(backend->draws[0].texture, texture.get());
    const auto& lowerLeft = backend->lastQuads[0];
    const auto& upperRight = backend->lastQuads[2];
    EXPECT_EQ(lowerLeft.position, (Vec3{0, 0, 5}));
    EXPECT_EQ(upperRight.position, (Vec3{1, 1, 5}));
    EXPECT_EQ(lowerLeft.uv, (engine::Vec2{1, 0}));  // flipped: the right edge of the half on the left
    EXPECT_EQ(upperRight.uv, (engine::Vec2{0.5f, 1}));
    EXPECT_EQ(lowerLeft.color.a, 0.5f);
}

TEST(RenderData, MalformedMeshesAndImagesAreLoggedAndReplaced) {
    testing_support::LogCapture log;
    Mesh mesh({{}, {}}, {0, 1, 2});  // index 2 names no vertex
    EXPECT_TRUE(mesh.indices().empty());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "mesh:"));

    Texture texture({4, 4, engine::codec::Bytes(10)});
    EXPECT_EQ(texture.width(), 1);
    EXPECT_EQ(texture.image().rgba, (engine::codec::Bytes{255, 255, 255, 255}));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "texture:"));

    EXPECT_EQ(Mesh::box()->bounds(), (engine::Aabb{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}));
    EXPECT_EQ(Mesh::box()->indices().size(), 36u);
}

}  // namespace
