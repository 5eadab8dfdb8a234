/*
 * Checks what single renderers and their data do: sharing and copying of materials, light map
 * choice, world bounds, sprite quads, the joining of static meshes, and the handling of malformed
 * meshes and textures. Most cases build a small scene, step a frame and compare the recorded draws
 * or the renderer's bounds with values worked out by hand. The later cases create meshes and
 * textures directly, without an engine, and read the log for the expected errors.
 */
#include <gmock/gmock.h>

#include "LogCapture.h"
#include "RenderTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/StaticMeshMerge.h"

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

    // Asking for the material to change it gives the body a copy of its own, so the black never
    // reaches the shared one. The next object copied from this one then gets its own copy of that
    // copy.
    body.material().color = Color::black();
    auto& second = engine.instantiate(original);
    auto* secondBody = second.getComponent<MeshRenderer>();
    EXPECT_EQ(secondBody->sharedMaterial()->color, Color::black());
    // Written through the second object's material to show that the two no longer share: the first
    // must stay black.
    secondBody->sharedMaterial()->color = Color::white();
    EXPECT_EQ(body.sharedMaterial()->color, Color::black());
    EXPECT_EQ(shared->color, Color::white());
}

// A renderer draws with the scene's light map its index names, copies keep the index, and an index
// without a map (none, or past the list) draws without one.
TEST_F(Renderers, MeshesDrawWithTheSceneLightMapTheirIndexNames) {
    auto dark = std::make_shared<Texture>(engine::codec::Image{1, 1, {60, 60, 60, 255}});
    auto bright = std::make_shared<Texture>(engine::codec::Image{1, 1, {250, 250, 250, 255}});
    // The list of maps belongs to the program and not to a renderer, so it is emptied again at the
    // end of the test.
    engine::render::Lightmaps::set({dark, bright});
    engine.createObject("Camera").addComponent<engine::render::Camera>().transform().setPosition({0, 0, -10});
    auto& wall = engine.createObject("Wall");
    auto& renderer = wall.addComponent<MeshRenderer>(Mesh::box(), std::make_shared<Material>());
    renderer.lightmapIndex = 1;
    auto& copy = engine.instantiate(wall);
    EXPECT_EQ(copy.getComponent<MeshRenderer>()->lightmapIndex, 1);
    // The copy would add a second draw to each frame, and the checks below count on exactly one.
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
    // The parent's scale of 2 applies to everything below it: the child's height of 1 becomes 2,
    // its length of 3 becomes 6, or 3 to each side of x 10, and the box's half height becomes 1,
    // so y runs from 1 to 3.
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
    // The count is kept for all transforms together, so the checks compare it with this reading
    // and not with zero.
    const auto settled = engine::Transform::worldMatrixBuilds();
    frames(3);
    // Three frames in which nothing moves must not build a single world matrix, although both
    // boxes are looked at each time.
    EXPECT_EQ(engine::Transform::worldMatrixBuilds(), settled);

    car.transform().setPosition({0, 0, 40});
    frames(1);
    // Moving the car makes its own matrix and that of its child stale; the post has another root
    // and keeps its matrix.
    EXPECT_EQ(engine::Transform::worldMatrixBuilds(), settled + 2);  // the car and its body only
    EXPECT_NEAR(bodyBox.frameBounds().min.z, 39.5f, 1e-4f);
    EXPECT_NEAR(postBox.frameBounds().min.z, 29.5f, 1e-4f);

    // No transform changes here, so the kept bounds have to be dropped on account of the new mesh
    // alone. The plane is flat, so its height is 0 where the box had 1.
    postBox.setMesh(Mesh::plane());
    frames(1);
    EXPECT_EQ(postBox.frameBounds(), postBox.worldBounds());
    EXPECT_NEAR(postBox.frameBounds().max.y - postBox.frameBounds().min.y, 0, 1e-4f);
}

TEST_F(Renderers, SpritesCoverTheirRectangleAroundThePivotAndFlipTheirTexture) {
    engine.createObject("Camera").addComponent<engine::render::Camera>();
    auto texture = Texture::solid(64, 32, Color::white());
    // 64 x 32 pixels at 32 pixels a unit.
    Sprite sprite = Sprite::of(texture, 32);  // 2 x 1 units
    sprite.rect = {32, 0, 32, 32};             // the right half: 1 x 1
    // The pivot sits in the lower-left corner, so the quad reaches from the object's position one
    // unit right and up, not half a unit to each side.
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
    // The right half of the texture covers u from 0.5 to 1. The flip swaps these two ends and
    // leaves the positions alone, so the left corner gets 1 and the right one 0.5.
    EXPECT_EQ(lowerLeft.uv, (engine::Vec2{1, 0}));  // flipped: the right edge of the half on the left
    EXPECT_EQ(upperRight.uv, (engine::Vec2{0.5f, 1}));
    EXPECT_EQ(lowerLeft.color.a, 0.5f);
}

// Boxes of a block that never move apart from it draw as one mesh per look, covering the same
// world, each part keeping its colour in its vertices; a textured material stays shared as it is;
// whatever may move, switch or be looked up on its own keeps its renderer.
TEST_F(Renderers, StaticBoxesOfAGroupAreJoinedIntoOneMeshPerLook) {
    engine.createObject("Camera").addComponent<engine::render::Camera>();
    auto stone = std::make_shared<Material>(), wood = std::make_shared<Material>(), glass = std::make_shared<Material>();
    auto poster = std::make_shared<Material>();
    stone->color = {0.5f, 0.5f, 0.5f, 1};
    wood->color = {0.6f, 0.4f, 0.2f, 1};
    glass->color = {1, 1, 1, 0.5f};
    poster->texture = Texture::solid(2, 2, Color::white());
    poster->color = {0.9f, 0.9f, 1, 1};
    auto& block = engine.createObject("Block");
    block.transform().setPosition({0, 0, 20});
    auto box = [&](const char* name, engine::Transform& parent, Vec3 at, Vec3 size, float yaw,
                   const std::shared_ptr<Material>& material) -> engine::GameObject& {
        auto& object = engine.createObject(name, &parent);
        object.transform().setLocalPosition(at);
        object.transform().setLocalScale(size);
        object.transform().setLocalEulerAngles({0, yaw, 0});
        object.addComponent<MeshRenderer>(Mesh::box(), material);
        return object;
    };
    auto& plain = engine.createObject("Plain", &block.transform());  // a group of nothing: looked through
    // A scale on the object in between must end up in the joined vertices: the step, 1 wide, is 2
    // wide in the world.
    plain.transform().setLocalScale({2, 1, 1});
    std::vector<engine::GameObject*> joined = {
        &box("Wall", block.transform(), {-4, 1, 0}, {1, 2, 8}, 0, stone),
        &box("Wall", block.transform(), {4, 1, 0}, {1, 2, 8}, 30, stone),
        &box("Step", plain.transform(), {0, 0, 3}, {1, 0.2f, 1}, 0, stone),
        &box("Beam", block.transform(), {0, 3, 0}, {8, 0.3f, 0.3f}, 0, wood),
        &box("Beam", block.transform(), {0, 3, 2}, {8, 0.3f, 0.3f}, 0, wood)};
    // Gathers the box around all five parts before the merge, while each still has a renderer to
    // ask; the joined mesh must cover the same space.
    engine::Aabb plainWorld = joined[0]->getComponent<MeshRenderer>()->worldBounds();
    for (engine::GameObject* part : joined) {
        const engine::Aabb b = part->getComponent<MeshRenderer>()->worldBounds();
        plainWorld = {{std::min(plainWorld.min.x, b.min.x), std::min(plainWorld.min.y, b.min.y), std::min(plainWorld.min.z, b.min.z)},
                      {std::max(plainWorld.max.x, b.max.x), std::max(plainWorld.max.y, b.max.y), std::max(plainWorld.max.z, b.max.z)}};
    }
    // Two posters share one material but only one is tinted, so joining them must keep the tint
    // apart from the material.
    box("Poster", block.transform(), {-2, 1, 4}, {1, 1, 0.1f}, 0, poster).getComponent<MeshRenderer>()->setColor(
        {1, 0, 0, 1});
    box("Poster", block.transform(), {2, 1, 4}, {1, 1, 0.1f}, 0, poster);
    auto& alone = box("Pillar", block.transform(), {0, 1, -3}, {1, 2, 1}, 0, glass);  // blended: kept
    auto& tagged = box("Sign", block.transform(), {2, 1, -3}, {1, 1, 1}, 0, wood);
    // A tag lets other code look the object up, so it has to keep its own renderer even though its
    // material matches the beams.
    tagged.setTag("MainCamera");
    auto& hidden = box("Spare", block.transform(), {3, 1, -3}, {1, 1, 1}, 0, stone);
    // It may be switched on later by itself; joined with the walls it would either show at once or
    // be lost.
    hidden.setActive(false);
    auto& spinner = engine.createObject("Spinner", &block.transform());  // a component: its own group
    spinner.addComponent<SpriteRenderer>();
    box("Blade", spinner.transform(), {0, 5, 0}, {3, 0.1f, 0.2f}, 0, wood);
    box("Blade", spinner.transform(), {0, 5, 0}, {0.2f, 0.1f, 3}, 0, wood);
    frames(1);
    const std::size_t drawsBefore = backend->draws.size();

    // The five plain parts, two posters and two blades.
    EXPECT_EQ(engine::render::mergeStaticMeshes(block), 9);
    frames(1);
    // Nine draws become three.
    EXPECT_EQ(backend->draws.size(), drawsBefore - 6);  // stone and wood 5 to 1, posters 2 to 1, blades 2 to 1
    EXPECT_TRUE(alone.getComponent<MeshRenderer>());
    EXPECT_TRUE(tagged.getComponent<MeshRenderer>());
    EXPECT_TRUE(hidden.getComponent<MeshRenderer>());
    // The blades are joined beneath the spinner and not into the block, so they still turn with
    // it.
    EXPECT_EQ(spinner.transform().childCount(), 1);
    EXPECT_EQ(spinner.transform().child(0)->gameObject().name(), "Merged");
    MeshRenderer *plainMesh = nullptr, *posterMesh = nullptr;
    for (engine::Transform* child : block.transform().children()) {
        auto* r = child->gameObject().getComponent<MeshRenderer>();
        if (child->gameObject().name() != "Merged" || !r) continue;
        (r->sharedMaterial() == poster ? posterMesh : plainMesh) = r;
    }
    ASSERT_TRUE(plainMesh && posterMesh);
    EXPECT_FALSE(plainMesh->sharedMaterial()->texture);
    // The colours of stone and wood now sit in the vertices, and since vertex, material and tint
    // colours multiply, the material and the tint have to be white.
    EXPECT_EQ(plainMesh->sharedMaterial()->color, Color::white());
    EXPECT_EQ(plainMesh->color(), Color::white());
    const std::size_t perBox = Mesh::box()->vertices().size();
    // No vertices are dropped or shared between parts: five boxes give five times the vertices of
    // one.
    ASSERT_EQ(plainMesh->mesh()->vertices().size(), 5 * perBox);
    std::size_t stoneVertices = 0, woodVertices = 0;
    for (const engine::render::Vertex& v : plainMesh->mesh()->vertices()) {
        // Each comparison adds 1 when the colour matches, which counts the vertices of each kind:
        // three stone boxes and two wooden ones.
        stoneVertices += v.color == stone->color;
        woodVertices += v.color == wood->color;
    }
    EXPECT_EQ(stoneVertices, 3 * perBox);
    EXPECT_EQ(woodVertices, 2 * perBox);
    // The poster keeps its material's colour in the material, the tints go into the vertices.
    ASSERT_EQ(posterMesh->mesh()->vertices().size(), 2 * perBox);
    // Parts are appended in order, so the tinted first poster supplies the front vertex and the
    // plain second one the back.
    EXPECT_EQ(posterMesh->mesh()->vertices().front().color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(posterMesh->mesh()->vertices().back().color, Color::white());
    const engine::Aabb merged = plainMesh->worldBounds();
    EXPECT_NEAR(merged.min.x, plainWorld.min.x, 1e-4f);
    EXPECT_NEAR(merged.max.x, plainWorld.max.x, 1e-4f);
    EXPECT_NEAR(merged.min.z, plainWorld.min.z, 1e-4f);
    EXPECT_NEAR(merged.max.z, plainWorld.max.z, 1e-4f);
    EXPECT_NEAR(merged.max.y, plainWorld.max.y, 1e-4f);
}

TEST(RenderData, MalformedMeshesAndImagesAreLoggedAndReplaced) {
    // Has to exist before the mesh is made, as the error is logged during construction.
    testing_support::LogCapture log;
    Mesh mesh({{}, {}}, {0, 1, 2});  // index 2 names no vertex
    // One bad index discards the whole index list, so nothing can be drawn from vertices that do
    // not exist.
    EXPECT_TRUE(mesh.indices().empty());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "mesh:"));

    // 4 x 4 pixels need 64 bytes and only 10 are given, so a single white pixel takes the image's
    // place.
    Texture texture({4, 4, engine::codec::Bytes(10)});
    EXPECT_EQ(texture.width(), 1);
    EXPECT_EQ(texture.image().rgba, (engine::codec::Bytes{255, 255, 255, 255}));
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "texture:"));

    EXPECT_EQ(Mesh::box()->bounds(), (engine::Aabb{{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}}));
    // Six faces of two triangles, with three indices each.
    EXPECT_EQ(Mesh::box()->indices().size(), 36u);
}

TEST(RenderData, APaintedTextureIsPaintedOnceWhenItsPixelsAreFirstNeeded) {
    int paintings = 0;
    Texture texture(2, 1, [&] {
        ++paintings;
        return engine::codec::Image{2, 1, engine::codec::Bytes{1, 2, 3, 4, 5, 6, 7, 8}};
    });
    // The size comes from the constructor's arguments, so asking for it must not start the
    // painting.
    EXPECT_EQ(texture.width(), 2);
    EXPECT_EQ(texture.height(), 1);
    EXPECT_EQ(paintings, 0);
    EXPECT_EQ(texture.image().rgba, (engine::codec::Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    // A second request for the image has to reuse the first painting, which the count of 1
    // confirms.
    EXPECT_EQ(texture.image().rgba.size(), 8u);
    EXPECT_EQ(paintings, 1);

    testing_support::LogCapture log;
    // The painter delivers one pixel for a texture declared as 3 x 2. This comes to light only
    // when the image is asked for, so the error is logged then and not here.
    Texture wrong(3, 2, [] { return engine::codec::Image{1, 1, engine::codec::Bytes{0, 0, 0, 0}}; });
    // The declared size wins: 3 * 2 * 4 = 24 bytes of 255, an opaque white image in place of the
    // painted one.
    EXPECT_EQ(wrong.image().rgba, engine::codec::Bytes(3 * 2 * 4, 255));
    EXPECT_EQ(wrong.width(), 3);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "texture: a painted image of 1x1 is not of its 3x2"));
}

}  // namespace
