/*
 * Drives whole frames through the render system and checks what reaches the backend: which
 * renderers are drawn, in what order, with which colour, and with which pass settings for each
 * camera. The scenes give boxes and sprites telling colours, step a frame and read the recorded
 * draws back as a list of colours. The larger cases work out the expected result separately, by a
 * plain sort or by testing each box against the view, and compare it with the draws over several
 * frames while the scene changes. Two further cases test the view volume on its own and a render
 * system made without a given backend.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <array>

#include "RenderTestSupport.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace {

using engine::Vec3;
using engine::render::Camera;
using engine::render::Color;
using engine::render::Material;
using engine::render::Mesh;
using engine::render::MeshRenderer;

class Rendering : public render_test::RenderTest {
protected:
    Camera& makeCamera(float depth = 0) {
        auto& camera = engine.createObject("Camera").addComponent<Camera>();
        camera.depth = depth;
        return camera;
    }
    // A box ahead of the default camera, coloured so draws can be told apart.
    MeshRenderer& makeBox(Color color, int layer = 0, Vec3 position = {0, 0, 10}) {
        auto& object = engine.createObject("Box");
        object.setLayer(layer);
        object.transform().setPosition(position);
        // Each box gets a material of its own, so colouring one leaves the others as they are.
        auto material = std::make_shared<Material>();
        material->color = color;
        return object.addComponent<MeshRenderer>(Mesh::box(), material);
    }
    // Colours in the order of drawing, for the latest frame only, since the recorder empties its
    // list when a frame begins.
    std::vector<Color> drawnColors() const {
        std::vector<Color> colors;
        for (const auto& d : backend->draws) colors.push_back(d.color);
        return colors;
    }
};

const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};

TEST_F(Rendering, EachFrameStepDrawsWhatTheCamerasSee) {
    makeCamera();
    makeBox(red);
    frames(1);
    EXPECT_THAT(drawnColors(), testing::ElementsAre(red));
    EXPECT_EQ(backend->frameWidth, 960);
    EXPECT_EQ(backend->frameHeight, 640);
    EXPECT_EQ(system->lastFrame().cameras, 1);
}

TEST_F(Rendering, CamerasDrawOnlyTheLayersOfTheirCullingMask) {
    Camera& world = makeCamera(0);
    // All layer bits but the one for layer 5, so the two masks split the boxes between the cameras
    // without overlap.
    world.cullingMask = ~engine::render::layerMask(5);
    Camera& ui = makeCamera(1);
    ui.cullingMask = engine::render::layerMask(5);
    makeBox(red, 0);
    makeBox(blue, 5);
    frames(1);
    EXPECT_THAT(drawnColors(), testing::ElementsAre(red, blue));  // world camera first, then the UI's

    ui.cullingMask = 0;
    frames(1);
    EXPECT_THAT(drawnColors(), testing::ElementsAre(red));
    EXPECT_EQ(system->lastFrame().culled, 0);  // left out by layer, not by view
}

TEST_F(Rendering, RenderersOutsideTheViewOrSwitchedOffAreNotDrawn) {
    makeCamera();
    makeBox(red, 0, {0, 0, 10});
    makeBox(green, 0, {0, 0, -10});   // behind the camera
    makeBox(blue, 0, {0, 0, 5000});   // beyond the far plane
    auto& off = makeBox(red, 0);
    off.setEnabled(false);
    makeBox(red, 0).gameObject().setActive(false);
    frames(1);
    EXPECT_THAT(drawnColors(), testing::ElementsAre(red));
    // Only the boxes behind the camera and beyond the far plane count as culled; the disabled
    // renderer and the inactive object are never candidates.
    EXPECT_EQ(system->lastFrame().culled, 2);
}

TEST_F(Rendering, CamerasDrawInDepthOrderWithTheirOwnClearAndViewport) {
    // Made first but with the greater depth, so drawing in order of creation would put the passes
    // the wrong way round.
    Camera& overlay = makeCamera(2);
    overlay.clearFlags = engine::render::ClearFlags::DepthOnly;
    overlay.rect = {0.5f, 0, 0.5f, 0.5f};
    Camera& back = makeCamera(-1);
    back.backgroundColor = green;
    frames(1);
    ASSERT_EQ(backend->passes.size(), 2u);
    EXPECT_EQ(backend->passes[0].background, green);
    EXPECT_EQ(backend->passes[1].clear, engine::render::ClearFlags::DepthOnly);
    // Pixels of the rectangle on the 960 x 640 screen: 0.5 * 960 = 480 for both the left edge and
    // the width, 0.5 * 640 = 320 for the height.
    EXPECT_EQ(backend->passes[1].x, 480);
    EXPECT_EQ(backend->passes[1].width, 480);
    EXPECT_EQ(backend->passes[1].height, 320);
}

// Opaque surfaces go front to back, whatever order they were made in, so that hidden pixels are
// not shaded; blended ones after them, by sorting layer and order, then back to front.
TEST_F(Rendering, OpaqueFrontToBackThenBlendedBySortingLayerOrderAndDistance) {
    makeCamera();
    // An alpha below 1 is all that sets these materials apart as blended.
    const Color farGlass{1, 1, 1, 0.5f}, nearGlass{0, 0, 0, 0.5f}, topGlass{1, 0, 0, 0.5f};
    makeBox(nearGlass, 0, {0, 0, 5});
    makeBox(farGlass, 0, {0, 0, 50});
    makeBox(topGlass, 0, {0, 0, 60}).sortingOrder = 1;
    makeBox(red, 0, {0, 0, 30});
    makeBox(blue, 0, {0, 0, 80});
    makeBox(green, 0, {0, 0, 12});
    frames(1);
    // Opaque boxes come at 12, 30 and 80. The glass of sorting order 0 follows, 50 before 5, and
    // the glass at 60 comes last although it is the farthest, because its order of 1 outranks
    // distance.
    EXPECT_THAT(drawnColors(), testing::ElementsAre(green, red, blue, farGlass, nearGlass, topGlass));
}

// Opaque surfaces of one look (texture, lighting, light map) follow each other, each look near to
// far, so that the backend can draw a look's small meshes at once.
TEST_F(Rendering, OpaqueSurfacesGoByLookThenNearToFar) {
    makeCamera();
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 6; ++i) {
        MeshRenderer& box = makeBox({static_cast<float>(i) / 10.f, 0, 0, 1}, 0, {0, 0, 10.f + static_cast<float>(i)});
        // Lit and unlit boxes alternate with distance, so grouping by look and plain sorting by
        // distance give different orders.
        box.material().lit = i % 2 == 0;
        boxes.push_back(&box);
    }
    frames(1);
    std::vector<float> reds;
    for (const Color& c : drawnColors()) reds.push_back(c.r);
    const std::vector<float> litFirst{0.f, 0.2f, 0.4f, 0.1f, 0.3f, 0.5f}, unlitFirst{0.1f, 0.3f, 0.5f, 0.f, 0.2f, 0.4f};
    // Which look goes first is left open; only the grouping and the near to far order within each
    // group are fixed.
    EXPECT_TRUE(reds == litFirst || reds == unlitFirst) << testing::PrintToString(reds);
}

// Blended renderers of one sorting order at one distance draw in the order they were made, also
// when one of them has just moved in among the others from nearer.
TEST_F(Rendering, TiesGoByTheOrderOfMakingAlsoAfterAMove) {
    makeCamera();
    const auto sprite = engine::render::Sprite::of(engine::render::Texture::solid(8, 8, Color::white()));
    std::vector<engine::render::SpriteRenderer*> sprites;
    for (int i = 0; i < 4; ++i) {
        auto& object = engine.createObject("Sprite");
        // The first sprite starts nearer than the rest, so it is drawn last, behind the others in
        // the list.
        object.transform().setPosition({0, 0, i == 0 ? 5.f : 10.f});
        sprites.push_back(&object.addComponent<engine::render::SpriteRenderer>(sprite));
        sprites.back()->setColor({static_cast<float>(i) / 10.f, 0, 0, 1});
    }
    const auto reds = [&] {
        std::vector<float> r;
        for (const Color& c : drawnColors()) r.push_back(c.r);
        return r;
    };
    frames(1);
    EXPECT_EQ(reds(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.f}));  // far to near
    sprites[0]->transform().setPosition({0, 0, 10});
    frames(1);
    // All four are now at the same distance, so the first made must return from the end of the
    // list to its front. A sort that merely kept the previous frame's order among equals would
    // leave it last.
    EXPECT_EQ(reds(), (std::vector<float>{0.f, 0.1f, 0.2f, 0.3f}));
}

// The order holds frame after frame while renderers move, change their sorting order or come
// back (as the last made), with sorting layers and orders far beyond the usual and many ties.
TEST_F(Rendering, TheDrawOrderHoldsFrameAfterFrameAsRenderersMoveAndReorder) {
    makeCamera();
    struct Item {
        engine::render::Renderer* renderer;
        bool blended;
        int made;  // order of (re)registration
    };
    std::vector<Item> items;
    const auto sprite = engine::render::Sprite::of(engine::render::Texture::solid(8, 8, Color::white()));
    // -70000 and 40000 do not fit in a signed 16-bit number, so a sort key that cut orders down to
    // that width would misplace them.
    const std::array<int, 6> orders{-70000, -3, 0, 0, 2, 40000};
    const std::array<int, 3> layers{-200, 0, 1};
    // 12 stands here twice, which gives more ties by distance.
    const std::array<float, 4> depths{10, 12, 12, 20};
    for (int i = 0; i < 90; ++i) {
        const Vec3 at{static_cast<float>(i % 7) * 0.3f - 1, 0, depths[static_cast<std::size_t>(i % 4)]};
        engine::render::Renderer* r = nullptr;
        if (i % 3 == 0) {
            r = &makeBox(Color::white(), 0, at);
        } else {
            auto& object = engine.createObject("Sprite");
            object.transform().setPosition(at);
            r = &object.addComponent<engine::render::SpriteRenderer>(sprite);
            // Only sprites take a sorting order. Their indices are never multiples of 3, so here
            // they use entries 1, 2, 4 and 5; the other two come into play with the changes
            // between frames.
            r->sortingOrder = orders[static_cast<std::size_t>(i % 6)];
        }
        // The layer changes after every three items, so each layer holds both boxes and sprites.
        r->sortingLayer = layers[static_cast<std::size_t>(i / 3 % 3)];
        // The red value names the item, from 0 to 0.89, and survives to the draw because the
        // materials and the sprite are white.
        r->setColor({static_cast<float>(i) / 100.f, 0, 0, 1});
        items.push_back({r, i % 3 != 0, i});
    }
    int made = 90;
    // The reference order, sorted afresh from the current state. It reads the bounds used by the
    // last frame, so it has to be called after that frame has run.
    const auto expected = [&] {
        std::vector<Item> order = items;
        std::sort(order.begin(), order.end(), [](const Item& a, const Item& b) {
            const auto& ra = *a.renderer;
            const auto& rb = *b.renderer;
            // The camera stands at the origin and looks along z, so the middle of the box in z
            // serves as its distance.
            const float da = (ra.frameBounds().min.z + ra.frameBounds().max.z) * 0.5f;
            const float db = (rb.frameBounds().min.z + rb.frameBounds().max.z) * 0.5f;
            // The layer comes before everything else: a blended sprite in layer -200 is drawn
            // before an opaque box in layer 0.
            if (ra.sortingLayer != rb.sortingLayer) return ra.sortingLayer < rb.sortingLayer;
            if (a.blended != b.blended) return !a.blended;
            // The sorting order counts between blended items only; opaque ones skip straight to
            // distance.
            if (a.blended && ra.sortingOrder != rb.sortingOrder) return ra.sortingOrder < rb.sortingOrder;
            if (da != db) return a.blended ? da > db : da < db;
            return a.made < b.made;
        });
        std::vector<float> reds;
        for (const Item& item : order) reds.push_back(item.renderer->color().r);
        return reds;
    };
    const auto drawnReds = [&] {
        std::vector<float> reds;
        for (const Color& c : drawnColors()) reds.push_back(c.r);
        return reds;
    };
    for (int frame = 0; frame < 6; ++frame) {
        frames(1);
        ASSERT_EQ(drawnReds(), expected()) << "frame " << frame;
        // Thirteen items change after each frame, starting one further on each time, so most of
        // the order stands while some of it moves.
        for (std::size_t i = static_cast<std::size_t>(frame); i < items.size(); i += 7) {
            Item& item = items[i];
            engine::Transform& t = item.renderer->transform();
            t.setPosition({t.position().x, 0, depths[(i + static_cast<std::size_t>(frame)) % 4]});
            if (item.blended) item.renderer->sortingOrder = orders[(i + 1) % 6];
            if (i % 2 == 0) {
                // Switching a renderer off and on registers it anew, so it loses its old place
                // among ties and goes behind all others; the growing counter mirrors that.
                item.renderer->setEnabled(false);
                item.renderer->setEnabled(true);
                item.made = made++;
            }
        }
    }
}

// Cameras look only near their view, yet draw exactly what testing every renderer against their
// view would: boxes along and across the road, far laps of it, long ones, moved ones.
TEST_F(Rendering, CamerasDrawWhatABruteForceViewTestFinds) {
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 160; ++i) {
        // 37 and 160 share no factor, so each of the 160 places along z is used exactly once,
        // though not in order of creation: box 0 is at -1000, box 1 at -75.
        const float z = static_cast<float>((i * 37) % 160 - 40) * 25.f;  // -1000 to 3000, out of order
        const float x = static_cast<float>(i % 7 - 3) * 40.f;
        // The index serves as the red value, so a wrong set of draws shows which box is missing or
        // extra.
        boxes.push_back(&makeBox(Color{static_cast<float>(i), 0, 0, 1}, 0, {x, static_cast<float>(i % 3), z}));
    }
    boxes[5]->transform().setLocalScale({4, 4, 300});  // longer than a cell reaches
    boxes[6]->transform().setLocalScale({1, 1, 60});
    // One lap of 4096 away from z 20, which the first view can see, so the box must not be drawn
    // merely because it shares cells with things there.
    boxes[7]->transform().setPosition({0, 0, 4096 + 20});  // a lap of the cells ahead
    Camera& camera = makeCamera();
    struct View {
        const char* name;
        Vec3 position;
        Vec3 euler;
        engine::render::Projection projection;
        float far;
    };
    const View views[] = {
        {"down the road", {0, 2, -5}, {0, 0, 0}, engine::render::Projection::Perspective, 1000},
        {"back up the road", {0, 2, 900}, {0, 180, 0}, engine::render::Projection::Perspective, 300},
        {"across the road", {0, 2, 500}, {0, 90, 0}, engine::render::Projection::Perspective, 1000},
        {"from above", {0, 400, 1000}, {90, 0, 0}, engine::render::Projection::Perspective, 2000},
        {"short sight", boxes[20]->transform().position() + Vec3{-8, 1, -30}, {5, 15, 0},
         engine::render::Projection::Perspective, 60},
        {"flat", {0, 0, 100}, {0, 0, 0}, engine::render::Projection::Orthographic, 400},
    };
    for (int pass = 0; pass < 2; ++pass) {
        // The second pass repeats the same views after 18 boxes have moved to the middle of the
        // road, so places remembered from the first pass would give wrong draws. Box 20, which the
        // short view is aimed at, is not among them.
        if (pass == 1)  // move some: far ones into the views and near ones out of them
            for (int i = 0; i < 160; i += 9) boxes[i]->transform().setPosition({0, 1, static_cast<float>(i) * 13.f});
        for (const View& view : views) {
            camera.transform().setPosition(view.position);
            camera.transform().setLocalEulerAngles(view.euler);
            camera.projection = view.projection;
            camera.orthographicSize = 60;
            camera.farClipPlane = view.far;
            frames(1);
            // Built from the camera as it is set for this view, so it stands for the exact test
            // each renderer would get.
            const engine::render::Frustum frustum(camera.viewProjection());
            std::vector<Color> expected;
            for (MeshRenderer* box : boxes)
                if (frustum.intersects(box->worldBounds())) expected.push_back(box->sharedMaterial()->color);
            // Order is ignored here; only the set of boxes drawn matters.
            EXPECT_THAT(drawnColors(), testing::UnorderedElementsAreArray(expected)) << view.name << " pass " << pass;
            EXPECT_EQ(system->lastFrame().drawn, static_cast<int>(expected.size())) << view.name;
            // A view that saw nothing would match an empty list of draws and prove nothing.
            EXPECT_GT(expected.size(), 0u) << view.name;
        }
    }
}

// A cell's box wholly inside or outside the view decides for every box within it.
TEST_F(Rendering, ABoxWhollyInsideOrOutsideTheViewDecidesForTheBoxesWithinIt) {
    Camera& camera = makeCamera();
    camera.transform().setPosition({0, 2, -5});
    camera.farClipPlane = 500;
    const engine::render::Frustum frustum(camera.viewProjection());
    using Side = engine::render::Frustum::Side;
    struct Case {
        engine::Aabb cell;
        Side side;
    };
    // The camera is at z -5 and sees 500 ahead, so the view ends at z 495: the last cell, from 490
    // to 506, straddles that plane, and the one from -40 to -24 lies behind the camera.
    const Case cases[] = {
        {{{-2, 0, 100}, {2, 3, 116}}, Side::Inside},
        {{{-200, 0, 100}, {200, 3, 116}}, Side::Across},
        {{{300, 0, 100}, {340, 3, 116}}, Side::Outside},
        {{{-2, 0, -40}, {2, 3, -24}}, Side::Outside},
        {{{-2, 0, 490}, {2, 3, 506}}, Side::Across},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frustum.classify(c.cell), c.side) << c.cell.min.x << " " << c.cell.min.z;
        const Vec3 size = c.cell.max - c.cell.min;
        for (int i = 0; i < 64; ++i) {
            // Counts through a grid of 4 x 4 x 4 parts that together fill the cell. For i = 27 the
            // steps are 3, 2 and 1, so the part starts at 0.75, 0.5 and 0.25 of the cell's size.
            const Vec3 a{static_cast<float>(i % 4) / 4, static_cast<float>(i / 4 % 4) / 4, static_cast<float>(i / 16) / 4};
            const Vec3 lo = c.cell.min + Vec3{a.x * size.x, a.y * size.y, a.z * size.z};
            const engine::Aabb box{lo, lo + size * 0.25f};
            // A cell across the edge says nothing about its parts, which may fall either way, so
            // they are tested one by one elsewhere and not here.
            if (c.side != Side::Across) {
                EXPECT_EQ(frustum.intersects(box), c.side == Side::Inside);
            }
        }
    }
}

TEST_F(Rendering, TintAndOwnMaterialChangeOneRendererOnly) {
    makeCamera();
    auto& a = makeBox(red);
    auto& b = makeBox(green);
    // Both boxes now hold the same red material, so a change made in place would show on both.
    b.setSharedMaterial(a.sharedMaterial());
    a.material().color = green;  // copies a's material first
    b.setColor({1, 1, 1, 0.5f});
    frames(1);
    // The tint multiplies the shared red, giving (1, 0, 0, 0.5), while the material itself stays
    // red.
    EXPECT_THAT(drawnColors(), testing::UnorderedElementsAre(green, Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(b.sharedMaterial()->color, red);
}

TEST_F(Rendering, ScreenshotOfTheNullBackendIsABlackImageOfTheScreenSize) {
    // A second system beside the fixture's; the one made last becomes the current one.
    engine::render::RenderSystem headless;
    engine::render::setScreen({320, 200, 96});
    auto image = headless.screenshot();
    EXPECT_EQ(image.width, 320);
    EXPECT_EQ(image.height, 200);
    // Four bytes a pixel, 256000 in all, with alpha at 255 so that the black is opaque.
    ASSERT_EQ(image.rgba.size(), 320u * 200u * 4u);
    EXPECT_EQ(image.rgba[0], 0);
    EXPECT_EQ(image.rgba[3], 255);
    EXPECT_EQ(engine::render::RenderSystem::current(), &headless);
}

}  // namespace
