/*
 * Tips a box about its forward axis, runs one step with VehicleRestore on it, and measures the
 * lean that is left.
 */
#include <cmath>

#include "VehicleFixture.h"
#include "game/vehicle/VehicleRestore.h"

using engine::Vec3;

namespace {

class VehicleRestoreTest : public testing_support::VehicleTest {
protected:
    // Lean of a weightless box tipped about its forward axis, after one step.
    float leanAfterStep(float lean) {
        auto& object = engine.createObject("Tipped");
        // Each box is placed 10 m further along x, so that boxes from earlier calls in the same
        // test do not touch it.
        object.transform().setPosition({10.0f * placed++, 10, 0});
        object.transform().setRotation(engine::Quat::angleAxis(lean, Vec3::forward()));
        object.addComponent<engine::BoxCollider>(Vec3{1.6f, 0.5f, 3.6f});
        auto& body = object.addComponent<engine::Rigidbody>();
        body.setMass(kMass);
        // Without gravity or contact, a change of lean comes from VehicleRestore.
        body.setUseGravity(false);
        object.addComponent<VehicleRestore>();
        steps(1);
        const Vec3 up = body.rotation() * Vec3::up();
        // Rounding can push the dot product just past 1, where acos gives NaN, hence the clamp.
        // The result has no sign, so -80 also reads as 80.
        return std::acos(std::clamp(engine::dot(up, Vec3::up()), -1.0f, 1.0f)) * engine::kRadToDeg;
    }

    int placed = 0;
};

TEST_F(VehicleRestoreTest, TurnsBackOnlyBeyondMaxAngle) {
    EXPECT_LT(leanAfterStep(80), 79.0f);
    EXPECT_LT(leanAfterStep(-80), 79.0f);
    EXPECT_NEAR(leanAfterStep(20), 20.0f, 1e-3f);
}

}  // namespace
