// One fixed step of 200 boxes on a floor, through the physics components and through Bullet
// directly with the same solver, shapes, settings and allocator: the difference is what the wrapper
// costs, whichever of the two runs first.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "HeapCounter.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletAllocator.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr int kBoxes = 200;
constexpr float kStep = 0.02f;
constexpr int kSettlingSteps = 50;

// 200 unit boxes in a 10 x 10 grid, two layers high, the upper layer dropped from a little above the lower.
btVector3 boxPosition(int i) {
    return {static_cast<float>(i % 10) * 1.5f, 0.5f + static_cast<float>(i / 100) * 1.1f,
            static_cast<float>((i / 10) % 10) * 1.5f};
}

// Runs the timed steps and reports the allocations each made.
template <class Step>
void measureSteps(benchmark::State& state, Step step) {
    std::uint64_t before = HeapAllocations();
    for (auto _ : state) step();
    state.counters["allocsPerStep"] =
        benchmark::Counter(static_cast<double>(HeapAllocations() - before), benchmark::Counter::kAvgIterations);
}

void wrapper(benchmark::State& state) {
    engine::Engine e;
    engine::PhysicsWorld physics(e);
    auto& floor = e.createObject("floor");
    floor.transform().setPosition({0, -0.5f, 0});
    floor.addComponent<engine::BoxCollider>(engine::Vec3{100, 1, 100});
    for (int i = 0; i < kBoxes; ++i) {
        auto& box = e.createObject("box");
        btVector3 p = boxPosition(i);
        box.transform().setPosition({p.x(), p.y(), p.z()});
        box.addComponent<engine::BoxCollider>();
        box.addComponent<engine::Rigidbody>();
    }
    for (int i = 0; i < kSettlingSteps; ++i) physics.fixedStep(kStep);
    measureSteps(state, [&] { physics.fixedStep(kStep); });
}
BENCHMARK(wrapper)->Name("PhysicsStep/wrapper")->Unit(benchmark::kMicrosecond);

// A kinematic trigger sweeping to and fro along a row of 20 boxes, so that touches begin and end at
// nearly every step: the contact bookkeeping reuses what the first sweep needed.
void touchesBeginAndEnd(benchmark::State& state) {
    engine::Engine e;
    engine::PhysicsWorld physics(e);
    for (int i = 0; i < 20; ++i) {
        auto& box = e.createObject("box");
        box.transform().setPosition({static_cast<float>(i) * 3.f, 0, 0});
        box.addComponent<engine::BoxCollider>();
    }
    auto& sweeper = e.createObject("sweeper");
    sweeper.addComponent<engine::BoxCollider>().setTrigger(true);
    sweeper.addComponent<engine::Rigidbody>().setKinematic(true);
    int step = 0;
    auto sweep = [&] {
        const int along = step++ % 240;
        sweeper.transform().setPosition({static_cast<float>(along < 120 ? along : 240 - along) * 0.5f, 0, 0});
        physics.fixedStep(kStep);
    };
    for (int i = 0; i < 480; ++i) sweep();
    measureSteps(state, sweep);
}
BENCHMARK(touchesBeginAndEnd)->Name("PhysicsStep/touchesBeginAndEnd");

// Bullet takes its memory from the wrapper's allocator before the raw scene allocates anything.
struct WrapperAllocator {
    WrapperAllocator() { engine::bullet::installBulletAllocator(); }
};

// The same scene as the components build it: the floor a static object of its own, the boxes
// awake for good, the wrapper's broadphase groups, default angular drag and allocator.
class RawScene : WrapperAllocator {
public:
    RawScene() {
        world_.setGravity(btVector3(0, -9.81f, 0));
        world_.setForceUpdateAllAabbs(false);
        floor_.setCollisionShape(&floorShape_);
        floor_.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        floor_.setActivationState(DISABLE_DEACTIVATION);
        floor_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        world_.addCollisionObject(&floor_, kStaticGroup, kMovingGroup);
        btVector3 inertia;
        boxShape_.calculateLocalInertia(1, inertia);
        for (int i = 0; i < kBoxes; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &boxShape_, inertia);
            info.m_startWorldTransform.setOrigin(boxPosition(i));
            info.m_angularDamping = 0.05f;
            auto& body = *boxes_.emplace_back(std::make_unique<btRigidBody>(info));
            body.setActivationState(DISABLE_DEACTIVATION);
            world_.addRigidBody(&body, kMovingGroup, kMovingGroup | kStaticGroup);
        }
    }
    ~RawScene() {
        for (auto& body : boxes_) world_.removeRigidBody(body.get());
        world_.removeCollisionObject(&floor_);
    }
    RawScene(const RawScene&) = delete;
    RawScene& operator=(const RawScene&) = delete;

    void step() { world_.stepSimulation(kStep, 0); }

private:
    static constexpr int kMovingGroup = 1;
    static constexpr int kStaticGroup = 2;

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    btBoxShape floorShape_{btVector3(50, 0.5f, 50)};
    btBoxShape boxShape_{btVector3(0.5f, 0.5f, 0.5f)};
    btCollisionObject floor_;
    std::vector<std::unique_ptr<btRigidBody>> boxes_;
};

void rawBullet(benchmark::State& state) {
    RawScene scene;
    for (int i = 0; i < kSettlingSteps; ++i) scene.step();
    measureSteps(state, [&] { scene.step(); });
}
BENCHMARK(rawBullet)->Name("PhysicsStep/rawBullet")->Unit(benchmark::kMicrosecond);

}  // namespace
