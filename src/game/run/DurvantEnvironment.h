#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Material.h"
#include "data/identifiers/EnvironmentIdentifiers.h"

// The environment and traffic layout of the current or next run. It sits beside the run
// controller on the object tagged "GameplayManagers".
class DurvantEnvironment : public engine::Component {
public:
    using Environments = ::Environments;
    using TrafficDirectionConfiguration = ::TrafficDirectionConfiguration;
    static constexpr const auto& lanes = ::lanes;

    void start() override;

    // The road material of the current environment, or none when the scene gave no such entry.
    std::shared_ptr<engine::render::Material> CurrentAsphalt() const;
    // Whether a lane runs against the traffic in the current environment.
    bool IsInWrongDirection(int currentLane) const { return ::IsInWrongDirection(currentEnvironment, currentLane); }

    // The object tagged "GameplayManagers" found on start; the run controller and the spawn
    // manager are reached through it.
    engine::GameObject* gameplayManagers() const { return gameplayManagers_.get(); }

    TrafficDirectionConfiguration currentTrafficDirection = TrafficDirectionConfiguration::AllForward;
    Environments currentEnvironment = Environments::Europe;
    std::vector<std::shared_ptr<engine::render::Material>> asphaltMaterials;  // one per environment value

private:
    engine::Ref<engine::GameObject> gameplayManagers_;
};
