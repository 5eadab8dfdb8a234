/*
 * Builds a small road scene in code and counts what happens in it. The car moves itself in update
 * and broadcasts checkpoints to the gates, while the spawner places short-lived copies of an
 * inactive template ahead of it. In lateUpdate, road and camera are brought after the car and the
 * HUD text is refreshed. The spawner, the follower and demoSummary find the car by its "Player"
 * tag, and the counters shared by the components end up in demoSummary's line.
 */
#include "DemoScene.h"

#include <cmath>
#include <sstream>

#include "TextHud.h"
#include "platform/engine/Engine.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/TextRenderer.h"

namespace {

namespace render = engine::render;

constexpr int kHudLayer = 5;
constexpr float kLaneWidth = 3.5f;
constexpr float kRoadLength = 400.f;
constexpr float kDashLength = 10.f;  // one texture repeat along the road

// Counts the spawned objects that have been retired; demoSummary prints it as "retired". Nothing
// here resets the three counters, so they run on if the scene is built again.
int lapsCompleted = 0;
int checkpointsPassed = 0;
int spawned = 0;

std::shared_ptr<render::Material> litColor(render::Color color) {
    auto material = std::make_shared<render::Material>();
    material->color = color;
    material->lit = true;
    return material;
}

// Five grey lanes with dashed white lines between them; it repeats along the road.
std::shared_ptr<render::Texture> laneTexture() {
    constexpr int kLanePixels = 16, kWidth = kLanePixels * 5, kHeight = 16;
    // Filling with 255 makes every pixel opaque; the loop below then writes only red, green and
    // blue.
    engine::codec::Image image{kWidth, kHeight, engine::codec::Bytes(kWidth * kHeight * 4, 255)};
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Lines fall on pixel columns 16, 32, 48 and 64, the borders between five lanes, with
            // none at the outer left edge. Only rows 0 to 7 of 16 are painted, so each repeat is
            // half dash, half gap.
            bool line = x % kLanePixels == 0 && x > 0 && y < kHeight / 2;
            std::uint8_t shade = line ? 235 : 70;
            auto* pixel = &image.rgba[static_cast<std::size_t>(y * kWidth + x) * 4];
            pixel[0] = pixel[1] = pixel[2] = shade;
        }
    return std::make_shared<render::Texture>(std::move(image));
}

// Drives forward and announces a checkpoint every 100 m to everything under the track.
class DemoCar : public engine::Component {
public:
    void update() override {
        transform().translate(engine::Vec3::forward() * (speed * engine::time().deltaTime));
        if (transform().position().z >= nextCheckpoint_) {
            // The threshold moves by a fixed 100 rather than from the car's position, so overshoot
            // does not add up: a car that passes at 100.4 still announces next at 200.
            nextCheckpoint_ += 100.f;
            if (auto* track = engine::findObject("Track")) engine::broadcast(*track, "OnCheckpoint");
        }
    }
    float speed = 30.f;

private:
    float nextCheckpoint_ = 100.f;
};

class DemoGate : public engine::Component {
public:
    // The name here must match the string DemoCar broadcasts, or the gates no longer hear it.
    static void describe(auto& c) { c.message("OnCheckpoint", &DemoGate::OnCheckpoint); }

private:
    // Every gate under the track counts for itself, so with eight gates one checkpoint adds 8. The
    // traffic objects carry this component too, but they hang under the spawner and not the track.
    void OnCheckpoint() { ++checkpointsPassed; }
};

// Spawns a pooled-style clone of a template every half second ahead of the car and retires it two seconds later.
class DemoSpawner : public engine::Component {
public:
    void start() override { startRoutine(Spawn()); }
    engine::Ref<engine::GameObject> templateObject;

private:
    engine::Routine Spawn() {
        for (;;) {
            co_await engine::seconds(0.5);
            // Ends the spawning for good once the template is gone.
            if (!templateObject) co_return;
            auto& clone = engine::instantiate(*templateObject, &transform());
            float ahead = 0;
            // Without a car the clone is placed at z 0.
            if (auto* car = engine::findWithTag("Player")) ahead = car->transform().position().z + 70.f;
            // The remainder runs 0 to 4, so the lanes go -2 to 2 in turn: the first clone stands
            // at x = -7, the third at 0, the fifth at 7, and the sixth starts over.
            float lane = static_cast<float>(spawned % 5 - 2) * kLaneWidth;
            clone.transform().setPosition({lane, 0.75f, ahead});
            // The template is inactive, so its copy has to be switched on; this comes after the
            // placing, so the clone is never active at the template's position.
            clone.setActive(true);
            ++spawned;
            // Retiring runs as a routine of its own, so the spawn rhythm does not wait for it. At
            // one clone every 0.5 s, each living 2 s, about four exist at a time.
            startRoutine(Retire(engine::Ref<engine::GameObject>(clone)));
        }
    }
    engine::Routine Retire(engine::Ref<engine::GameObject> object) {
        co_await engine::seconds(2.0);
        // The clone may have been destroyed by something else during the wait; it still counts as
        // retired.
        if (object) engine::destroy(*object);
        ++lapsCompleted;
    }
};

// Keeps the road under the car, its lane markings scrolling, and the camera behind it.
class DemoFollow : public engine::Component {
public:
    // Runs after the updates of the frame, so it sees where the car has already moved to.
    void lateUpdate() override {
        auto* car = engine::findWithTag("Player");
        if (!car) return;
        engine::Vec3 p = car->transform().position();
        if (road) {
            road->transform().setPosition({0, 0, p.z + kRoadLength * 0.4f});
            auto& lanes = road->getComponent<render::MeshRenderer>()->material();
            // Shifts the texture with the road's position, as a fraction of one repeat. With the
            // car at z 25 the road is at 185, which is 18.5 repeats, so the offset is 0.5.
            lanes.textureOffset.y = std::fmod(road->transform().position().z / kDashLength, 1.f);
        }
        transform().setPosition(p + engine::Vec3{0, 5, -11});
        transform().lookAt(p + engine::Vec3{0, 1, 12});
    }
    engine::Ref<engine::GameObject> road;
};

// Shows the demo summary in the top-left corner, one screen pixel per unit of the HUD camera.
class DemoHud : public engine::Component {
public:
    void lateUpdate() override {
        // Half the screen height as orthographic size makes one unit one pixel. It is set every
        // frame to follow a resize, and before the corner is computed, which depends on it.
        camera->orthographicSize = static_cast<float>(render::screenHeight()) * 0.5f;
        engine::Vec3 corner = camera->viewportToWorldPoint({0, 1, 1});
        transform().setPosition(corner + engine::Vec3{12, -10, 0});
        // The text is rebuilt only on every fifteenth frame; the position above is kept up on all
        // of them.
        if (engine::time().frameCount % 15 == 1) getComponent<render::TextRenderer>()->setText(demoSummary());
    }
    engine::Ref<render::Camera> camera;
};

void buildDemo(engine::Scene&) {
    auto& car = engine::createObject("Car");
    car.setTag("Player");
    car.addComponent<DemoCar>();
    car.transform().setPosition({0, 0.6f, 0});
    car.transform().setLocalScale({1.8f, 1.2f, 4.f});
    car.addComponent<render::MeshRenderer>(render::Mesh::box(), litColor({0.85f, 0.1f, 0.1f, 1}));
    auto& exhaust = engine::createObject("Exhaust", &car.transform());
    // Local to the scaled car: -0.5 times the length of 4 is 2 units back, the rear face of the
    // box.
    exhaust.transform().setLocalPosition({0, -0.2f, -0.5f});
    exhaust.transform().setLocalEulerAngles({0, 180, 0});
    auto& smoke = exhaust.addComponent<render::ParticleSystem>();
    // At 40 particles a second, each living 0.8 s, about 32 are alive at once.
    smoke.emissionRate = 40;
    smoke.startLifetime = 0.8f;
    smoke.startSpeed = 3;
    smoke.startSize = 0.6f;
    smoke.coneAngle = 15;
    smoke.colorOverLifeStart = {0.8f, 0.8f, 0.8f, 0.6f};
    smoke.colorOverLifeEnd = {0.5f, 0.5f, 0.5f, 0};

    auto& track = engine::createObject("Track");
    for (int i = 0; i < 8; ++i) engine::createObject("Gate", &track.transform()).addComponent<DemoGate>();

    auto& traffic = engine::createObject("TrafficTemplate");
    // Switched off before the components are added, so the template itself takes no part in the
    // scene and serves only as the source of clones.
    traffic.setActive(false);
    traffic.addComponent<DemoGate>();
    traffic.transform().setLocalScale({1.8f, 1.5f, 4.f});
    traffic.addComponent<render::MeshRenderer>(render::Mesh::box(), litColor({0.15f, 0.35f, 0.9f, 1}));
    auto popIn = std::make_shared<render::AnimationClip>("popIn");
    // The last key repeats the template's scale set above; change both together, or clones end up
    // at another size.
    popIn->track(render::AnimatedProperty::LocalScale).key(0, engine::Vec3{}).key(0.3f, engine::Vec3{1.8f, 1.5f, 4.f});
    traffic.addComponent<render::Animation>().addClip(popIn);

    auto& spawner = engine::createObject("Spawner");
    spawner.addComponent<DemoSpawner>().templateObject = &traffic;

    auto& road = engine::createObject("Road");
    road.transform().setLocalScale({kLaneWidth * 5, 1, kRoadLength});
    auto asphalt = std::make_shared<render::Material>();
    asphalt->texture = laneTexture();
    // 400 over 10 gives 40 repeats along the road, the same repeat length DemoFollow uses for its
    // offset.
    asphalt->textureScale = {1, kRoadLength / kDashLength};
    road.addComponent<render::MeshRenderer>(render::Mesh::plane(), asphalt);

    auto& view = engine::createObject("MainCamera");
    view.setTag("MainCamera");
    auto& camera = view.addComponent<render::Camera>();
    // Leaves the HUD layer to the HUD's own camera, so the text is not drawn a second time in the
    // world view.
    camera.cullingMask = ~render::layerMask(kHudLayer);
    camera.backgroundColor = {0.45f, 0.7f, 0.95f, 1};
    view.addComponent<DemoFollow>().road = &road;

    auto hud = CreateTextHud(kHudLayer);
    hud.object.addComponent<DemoHud>().camera = &hud.camera;
}

}  // namespace

void registerDemoScene() { engine::registerScene("demo", buildDemo); }

std::string demoSummary() {
    auto& e = engine::Engine::current();
    auto* car = engine::findWithTag("Player");
    std::ostringstream out;
    // Keeps the decimal point and digit grouping the same whatever the global locale is.
    out.imbue(std::locale::classic());
    out << "frames=" << e.time().frameCount << " time=" << e.time().time << "s objects=" << e.objectCount()
        << " routines=" << e.routines().count() << " distance=" << (car ? car->transform().position().z : 0.f)
        << " checkpoints=" << checkpointsPassed << " spawned=" << spawned << " retired=" << lapsCompleted;
    return out.str();
}
