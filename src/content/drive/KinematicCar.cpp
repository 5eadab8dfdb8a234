/*
 * Moves a car along the road without forces: each update reads the track follower, may pick a new
 * lane, steps ahead along the road and sideways to the lane, then reports the distance to
 * PlayerKinematics.
 */
#include "content/drive/KinematicCar.h"

#include <algorithm>

#include "core/EngineMath.h"
#include "data/identifiers/EnvironmentIdentifiers.h"
#include "game/run/NeverendingPlayer.h"
#include "game/run/Token.h"
#include "game/vehicle/PlayerKinematics.h"
#include "platform/engine/Engine.h"

namespace {
constexpr float kSideSpeed = 8;  // metres a second across the road
}

void KinematicCar::update() {
    const auto* follower = getComponent<NeverendingPlayer>();
    if (!follower || !follower->ActiveBranch() || !follower->lastToken) return;
    const float dt = engine::time().deltaTime;

    if (laneChangeEvery > 0 && follower->SessionMeters() >= nextLaneChange_) {
        nextLaneChange_ = follower->SessionMeters() + laneChangeEvery;
        // Turns round at the outer lanes before stepping, so the index stays valid: with four
        // lanes, 2 is followed by 3, 2, 1, 0, 1.
        if (lane + laneStep_ < 0 || lane + laneStep_ >= static_cast<int>(lanes.size())) laneStep_ = -laneStep_;
        lane += laneStep_;
    }

    engine::Vec3 position = transform().position();
    const engine::Vec3 ahead = QRT::Math::ToEngine(follower->TokenTangent().normalized());
    position += ahead * (speed * dt);
    // Across the road towards the lane's offset from the centre line.
    const engine::Vec3 across = engine::cross(engine::Vec3::up(), ahead).normalized();
    const float halfRoad = follower->lastToken->width / 2;
    // Positions across run from -1 to 1, so half the width turns them into metres: 0.5 off on a 12
    // metre road is 3.
    const float offset = (follower->TokenTrasversal() - lanes[static_cast<std::size_t>(lane)]) * halfRoad;
    const float step = std::clamp(-offset, -kSideSpeed * dt, kSideSpeed * dt);
    position += across * step;
    transform().setPosition(position);
    transform().setRotation(engine::Quat::lookRotation(ahead));

    if (auto* kinematics = getComponent<PlayerKinematics>()) kinematics->SetDistance(follower->SessionMeters());
}
