#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "data/identifiers/EnvironmentIdentifiers.h"
#include "game/run/AmbientController.h"
#include "game/run/NeverendingTrackModified.h"
#include "platform/render/Color.h"

// What kind of roadside an ambient shows.
enum class SceneryKind {
    Seaside,      // sand and sea on one side, palms on the other
    OldTown,      // low houses with pitched roofs
    Villas,       // houses in gardens, trees and hedges
    Tunnel,
    Bridge,       // water below, girders or towers beside the road
    Skyscrapers,
    Harbour,      // stacked containers, cranes, water
    Canyon,       // red rock walls
    Desert,       // cacti and distant mesas
    SmallTown,    // wooden houses, a water tower
    Temples,      // tiered roofs and cherry trees
    NeonCity,     // towers with bright bands
};

// The look of one ambient.
struct AmbientStyle {
    NeverendingTrackModified::AmbientName name;
    SceneryKind kind;
    engine::render::Color leftGround;
    engine::render::Color rightGround;
    std::array<engine::render::Color, 3> walls;  // buildings, rocks, tunnel walls
    engine::render::Color accent;                // roofs, girders, trims
    engine::render::Color foliage;
};

// The look and the ambient stages of one environment.
struct EnvironmentStyle {
    Environments environment;
    std::string_view suffix;
    engine::render::Color sky;
    engine::render::Color horizon;
    engine::render::Color farGround;
    engine::render::Color distant;  // hills, skyline or mountains on the horizon
    engine::render::Color asphalt;
    engine::render::Color marking;
    int yellowDivider;  // the lane divider (0 to 3, left to right) drawn as a double yellow line; -1 none
    std::array<AmbientStyle, 4> ambients;  // in the order of their values
    std::vector<AmbientController::StageConfiguration> stages;
};

const EnvironmentStyle& StyleOf(Environments environment);
