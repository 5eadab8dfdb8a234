#include "DemoScene.h"

#include <sstream>

#include "platform/engine/Engine.h"

namespace {

int lapsCompleted = 0;
int checkpointsPassed = 0;
int spawned = 0;

// Drives forward and announces a checkpoint every 100 m to everything under the track.
class DemoCar : public engine::Component {
public:
    void update() override {
        transform().translate(engine::Vec3::forward() * (speed * engine::time().deltaTime));
        if (transform().position().z >= nextCheckpoint_) {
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
    static void describe(auto& c) { c.message("OnCheckpoint", &DemoGate::OnCheckpoint); }

private:
    void OnCheckpoint() { ++checkpointsPassed; }
};

// Spawns a pooled-style clone of a template every half second and retires it two seconds later.
class DemoSpawner : public engine::Component {
public:
    void start() override { startRoutine(Spawn()); }
    engine::Ref<engine::GameObject> templateObject;

private:
    engine::Routine Spawn() {
        for (;;) {
            co_await engine::seconds(0.5);
            if (!templateObject) co_return;
            auto& clone = engine::instantiate(*templateObject, &transform());
            clone.setActive(true);
            ++spawned;
            startRoutine(Retire(engine::Ref<engine::GameObject>(clone)));
        }
    }
    engine::Routine Retire(engine::Ref<engine::GameObject> object) {
        co_await engine::seconds(2.0);
        if (object) engine::destroy(*object);
        ++lapsCompleted;
    }
};

void buildDemo(engine::Scene&) {
    auto& car = engine::createObject("Car");
    car.setTag("Player");
    car.addComponent<DemoCar>();

    auto& track = engine::createObject("Track");
    for (int i = 0; i < 8; ++i) engine::createObject("Gate", &track.transform()).addComponent<DemoGate>();

    auto& traffic = engine::createObject("TrafficTemplate");
    traffic.setActive(false);
    traffic.addComponent<DemoGate>();

    auto& spawner = engine::createObject("Spawner");
    spawner.addComponent<DemoSpawner>().templateObject = &traffic;
}

}  // namespace

void registerDemoScene() { engine::registerScene("demo", buildDemo); }

std::string demoSummary() {
    auto& e = engine::Engine::current();
    auto* car = engine::findWithTag("Player");
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << "frames=" << e.time().frameCount << " time=" << e.time().time << "s objects=" << e.objectCount()
        << " routines=" << e.routines().count() << " distance=" << (car ? car->transform().position().z : 0.f)
        << " checkpoints=" << checkpointsPassed << " spawned=" << spawned << " retired=" << lapsCompleted;
    return out.str();
}
